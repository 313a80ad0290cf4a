#!/bin/sh
# The hooks of .pre-commit-hooks.yaml as pre-commit runs them
# (pre-commit try-repo) on the pages of a repository being committed:
# the check fails on a plain address and passes once the rewrite has run;
# it leaves what it is told to, as the rewrite does.
# Arguments: the source tree (the hooks' repository), the folder of zaveron-cli.
set -eu
source_tree=$1
bin=$2
command -v pre-commit >/dev/null || { echo "no pre-commit (scripts/install-deps test installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "pre-commit-hooks: $*" >&2
    exit 1
}
export PATH="$bin:$PATH" PRE_COMMIT_HOME="$work/cache" LC_ALL=C.UTF-8
git init -q "$work/site"
cd "$work/site"
git config user.email t@t.invalid
git config user.name t
mkdir public
printf '<p><a href="mailto:biuro@firma.pl">napisz</a></p>\n' >public/index.html
printf '<script>var s = "bledy@sklep.example";</script>\n' >public/sklep.html
printf 'notatki: autor@firma.pl\n' >notatki.txt
git add .

try() { pre-commit try-repo "$source_tree" "$@" --all-files >"$work/out" 2>&1; }
try zaveron-sprawdz && fail "the check passed a plain address: $(cat "$work/out")"
grep -q 'public/index.html:1: biuro@firma.pl: URL; --przepisz will encode it' "$work/out" ||
    fail "the check did not say where: $(cat "$work/out")"
grep -q 'notatki' "$work/out" && fail "the check read a file that is no page: $(cat "$work/out")"

# The rewrite changes the page, which fails the commit until added again.
try zaveron-przepisz && fail "the rewrite changed nothing: $(cat "$work/out")"
grep -q 'biuro@firma.pl' public/index.html && fail "the rewrite left the address"
git add .
try zaveron-sprawdz && fail "the shop's address passed unskipped: $(cat "$work/out")"

# The skip chosen for the shop's script, in the hook's args, as a site's
# configuration gives it (the hooks as committed).
cat >.pre-commit-config.yaml <<YAML
repos:
  - repo: $source_tree
    rev: $(git -C "$source_tree" rev-parse HEAD)
    hooks:
      - id: zaveron-sprawdz
        args: [--pomin, '*@sklep.example']
YAML
git add .pre-commit-config.yaml
pre-commit run --all-files >"$work/out" 2>&1 || fail "the check with the skip failed: $(cat "$work/out")"
echo "pre-commit-hooks: ok"
