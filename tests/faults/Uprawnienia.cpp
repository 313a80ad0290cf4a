/*
 * Helpers for the permission tests: as root, a path is given to the unprivileged user; each probe
 * tries one write and returns empty only when it is refused with EACCES, otherwise a message
 * saying what happened.
 */
#include "Uprawnienia.h"

#include "ProcesPotomny.h"
#include "TymczasowyFolder.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

void DajNieuprzywilejowanemu(const std::string &sciezka)
{
    if (::geteuid() == 0 && ::chown(sciezka.c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik) != 0)
        throw std::runtime_error("chown " + sciezka + ": " + std::strerror(errno));
}

std::string SondaFolderuBezZapisu(const std::string &folder)
{
    const std::string sonda = folder + "sonda";
    // O_EXCL makes a leftover "sonda" file fail with EEXIST, reported as another failure rather
    // than as a successful write.
    const int plik = ::open(sonda.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (plik < 0)
        return errno == EACCES ? "" : std::string("probe failed otherwise: ") + std::strerror(errno);
    ::close(plik);
    ::unlink(sonda.c_str());
    return "the folder took a new file";
}

std::string SondaPlikuBezZapisu(const std::string &sciezka)
{
    // Without O_CREAT, a missing file fails with ENOENT and is reported as another failure.
    const int plik = ::open(sciezka.c_str(), O_WRONLY);
    if (plik < 0)
        return errno == EACCES ? "" : std::string("probe failed otherwise: ") + std::strerror(errno);
    ::close(plik);
    return "the file opened for writing";
}
