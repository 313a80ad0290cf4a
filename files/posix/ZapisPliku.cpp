/*
 * Checks before a replace what stands under the path: nothing or a symbolic link passes, a folder
 * or other non-regular file is refused, and a regular file must open for writing.
 */
#include "files/ZapisPliku.h"

#include "files/BladPliku.h"
#include "files/Deskryptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void SynchronizujDyski() { ::sync(); }

void SprawdzNazweDoZastapienia(const std::string &sciezka)
{
    struct stat opis = {};
    if (::lstat(sciezka.c_str(), &opis) != 0) {
        if (errno == ENOENT)
            return;
        throw BladSystemu(errno);
    }
    if (S_ISLNK(opis.st_mode))
        return;
    if (S_ISDIR(opis.st_mode))
        throw BladSystemu(EISDIR);
    if (!S_ISREG(opis.st_mode))
        throw BladPliku(0, PowodNieZwyklyPlik);
    // A read-only file is kept, although the folder would let a rename replace it.
    const Deskryptor plik(::open(sciezka.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // The error, such as EACCES, is thrown; the test descriptor closes at once.
    if (!plik)
        throw BladSystemu(errno);
}
