#!/bin/bash
# bash completes every option the program's help names, English names
# included, and the values of those that take a fixed set.
# Arguments: the completion script, zaveron-cli.
set -u
completion=$1
program=$2
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "no bash-completion (scripts/install-deps test installs it)"; exit 77; }
# shellcheck disable=SC1090
source "$framework"
# shellcheck disable=SC1090
source "$completion"

complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zaveron_cli
    printf '%s\n' "${COMPREPLY[@]}"
}

status=0
offered=$(complete_line "zaveron-cli --")
for option in $(LC_ALL=C.UTF-8 "$program" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
    grep -qx -- "$option" <<<"$offered" || { echo "not offered: $option"; status=1; }
done
for option in $(LC_ALL=pl_PL.UTF-8 "$program" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
    grep -qx -- "$option" <<<"$offered" || { echo "not offered: $option"; status=1; }
done
[ "$(complete_line "zaveron-cli --step " | tr '\n' ' ')" = "0 1 2 3 4 5 6 7 8 9 10 " ] || { echo "--step values"; status=1; }
[ "$(complete_line "zaveron-cli --format j")" = "json" ] || { echo "--format values"; status=1; }
exit $status
