#pragma once

// What some tests need of the system that only POSIX gives. Where the
// platform lacks it, such a test skips and says why (WYMAGA); the calls it
// makes exist on Windows too, as stand-ins that fail with ENOSYS, so that
// one test file serves both platforms and its portable cases run on both.

#include <gtest/gtest.h>

enum class Potrzeba
{
    InnyUzytkownik,        // POSIX owners and groups, a user who is not root
    TrybyPosix,            // permission bits beyond read-only, sticky folders
    Fifo,                  // named pipes in the file system
    AtrybutyRozszerzone,   // extended attributes, POSIX ACLs
    DowiazaniaSymboliczne, // made by an unprivileged test
    LimitPamieci,          // an address-space cap on a child process
    UrzadzeniaDev,         // /dev/null, /dev/full
    NarzedziaPosix,        // sh, cat, timeout, setpriv, python3
    UkladXdg,              // XDG folders, an installed tree
    ZnakiWNazwach,         // '"', '\\' and the like in a file's name
};

// Why the platform cannot give it; nullptr where it can.
const char *CzegoBrakuje(Potrzeba potrzeba);

// Skips the rest of the test, saying why, where the platform lacks it.
#define WYMAGA(potrzeba)                                                                                               \
    if (const char *brak_ = CzegoBrakuje(potrzeba))                                                                    \
    GTEST_SKIP() << brak_

#ifdef _WIN32
#include <cstddef>

#include <io.h>
#include <sys/stat.h>

using uid_t = unsigned;
using gid_t = unsigned;

int chown(const char *sciezka, uid_t wlasciciel, gid_t grupa);
int lstat(const char *sciezka, struct stat *opis);
int mkfifo(const char *sciezka, int tryb);
int setxattr(const char *sciezka, const char *nazwa, const void *wartosc, std::size_t rozmiar, int flagi);
int symlink(const char *cel, const char *sciezka);
uid_t geteuid();
// These two work, through the C library's own _putenv_s.
int setenv(const char *nazwa, const char *wartosc, int zastap);
int unsetenv(const char *nazwa);
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif
