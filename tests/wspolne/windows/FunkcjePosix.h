#pragma once

// Windows' stand-ins for the POSIX calls of TylkoPosix.h's tests: they fail
// with ENOSYS (windows/TylkoPosix.cpp).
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
