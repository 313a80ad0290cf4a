/*
 * Gives Windows the reason why each Potrzeba cannot be met, and the POSIX functions the portable
 * tests call. The file-system calls fail with ENOSYS through BrakFunkcji, geteuid reports a user
 * who is not root, and setenv and unsetenv wrap _putenv_s.
 */
#include "TylkoPosix.h"

#include <cerrno>
#include <cstdlib>

const char *CzegoBrakuje(Potrzeba potrzeba)
{
    switch (potrzeba) {
    case Potrzeba::InnyUzytkownik: return "needs POSIX owners and an unprivileged user, which Windows lacks";
    case Potrzeba::TrybyPosix: return "needs POSIX permission bits; Windows has only the read-only attribute";
    case Potrzeba::Fifo: return "needs a FIFO in the file system, which Windows lacks";
    case Potrzeba::AtrybutyRozszerzone: return "needs extended attributes and POSIX ACLs, which Windows lacks";
    case Potrzeba::DowiazaniaSymboliczne: return "needs symlinks, which Windows gives only to a privileged user";
    case Potrzeba::LimitPamieci: return "needs an address-space limit on a forked child, which Windows lacks";
    case Potrzeba::UrzadzeniaDev: return "needs /dev/null and /dev/full, which Windows lacks";
    case Potrzeba::NarzedziaPosix:
        return "needs POSIX tools (sh, cat, timeout, setpriv, python3), which Windows lacks here";
    case Potrzeba::ZnakiWNazwach: return "needs a file name with '\"' or '\\', which Windows does not allow";
    case Potrzeba::UkladXdg:
        return "the XDG folders and the installed tree are Linux's; on Windows every file "
               "lies beside the program";
    }
    // Every enumerator has its own case above, so this is reached only by a value outside them.
    return "not on Windows";
}

namespace {

int BrakFunkcji()
{
    // errno is set before -1 is returned, as the POSIX calls do, so a test that checks errno sees
    // ENOSYS.
    errno = ENOSYS;
    return -1;
}

} // namespace

int chown(const char *, uid_t, gid_t) { return BrakFunkcji(); }
int lstat(const char *, struct stat *) { return BrakFunkcji(); }
int mkfifo(const char *, int) { return BrakFunkcji(); }
int setxattr(const char *, const char *, const void *, std::size_t, int) { return BrakFunkcji(); }
int symlink(const char *, const char *) { return BrakFunkcji(); }
// Never root: nothing on Windows gives files away as root does.
uid_t geteuid() { return 1000; }

int setenv(const char *nazwa, const char *wartosc, int zastap)
{
    // With zastap 0, a variable that already exists is kept and the call still reports success, as
    // POSIX setenv does.
    if (!zastap && std::getenv(nazwa))
        return 0;
    // _putenv_s returns 0 on success; any error code becomes -1.
    return ::_putenv_s(nazwa, wartosc) == 0 ? 0 : -1;
}

// An empty value removes the variable.
int unsetenv(const char *nazwa) { return ::_putenv_s(nazwa, "") == 0 ? 0 : -1; }
