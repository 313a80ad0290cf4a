#include "files/ZapisPliku.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ZapiszWszystko(int plik, std::string_view tresc)
{
    while (!tresc.empty()) {
        const ssize_t zapisane = ::write(plik, tresc.data(), tresc.size());
        if (zapisane < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        tresc.remove_prefix(static_cast<std::size_t>(zapisane));
    }
    return true;
}

std::string FolderPliku(const std::string &sciezka)
{
    const auto koniec = sciezka.find_last_of('/');
    return koniec == std::string::npos ? std::string(".") : sciezka.substr(0, koniec + 1);
}

// The mode a new file gets: rw for all, less the process's umask.
mode_t TrybNowegoPliku()
{
    const mode_t maska = ::umask(0);
    ::umask(maska);
    return 0666 & ~maska;
}

} // namespace

bool ZastapPlik(const std::string &sciezka, std::string_view tresc, Synchronizacja synchronizacja)
{
    const bool teraz = synchronizacja == Synchronizacja::Natychmiast;
    mode_t tryb = TrybNowegoPliku();
    // An existing file that may not be written is refused, although a
    // rename would replace it.
    const int stary = ::open(sciezka.c_str(), O_WRONLY | O_CLOEXEC);
    if (stary >= 0) {
        struct stat opis {};
        const bool opisany = ::fstat(stary, &opis) == 0;
        ::close(stary);
        if (!opisany || !S_ISREG(opis.st_mode))
            return false;
        tryb = opis.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    const auto koniec = sciezka.find_last_of('/');
    std::string tymczasowa = FolderPliku(sciezka) + "." +
                             (koniec == std::string::npos ? sciezka : sciezka.substr(koniec + 1)) + ".XXXXXX";
    const int nowy = ::mkstemp(tymczasowa.data());
    if (nowy < 0)
        return false;
    const bool zapisany = ZapiszWszystko(nowy, tresc) && ::fchmod(nowy, tryb) == 0 && (!teraz || ::fsync(nowy) == 0);
    const bool zamkniety = ::close(nowy) == 0;
    if (!zapisany || !zamkniety || ::rename(tymczasowa.c_str(), sciezka.c_str()) != 0) {
        ::unlink(tymczasowa.c_str());
        return false;
    }
    if (!teraz)
        return true;
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderPliku(sciezka).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void SynchronizujDyski() { ::sync(); }

WynikZapisu ZapiszNaMiejscu(const std::string &sciezka, std::string_view tresc)
{
    const int plik = ::open(sciezka.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (plik < 0)
        return WynikZapisu::NieUtworzono;
    const bool zapisany = ZapiszWszystko(plik, tresc);
    return ::close(plik) == 0 && zapisany ? WynikZapisu::Zapisano : WynikZapisu::BladZapisu;
}

bool CzytajPlik(const std::string &sciezka, std::string &tresc)
{
    const int plik = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
    if (plik < 0)
        return false;
    struct stat opis {};
    bool dobrze = ::fstat(plik, &opis) == 0 && S_ISREG(opis.st_mode);
    tresc.clear();
    char bufor[65536];
    while (dobrze) {
        const ssize_t przeczytane = ::read(plik, bufor, sizeof bufor);
        if (przeczytane < 0 && errno == EINTR)
            continue;
        if (przeczytane <= 0) {
            dobrze = przeczytane == 0;
            break;
        }
        tresc.append(bufor, static_cast<std::size_t>(przeczytane));
    }
    ::close(plik);
    return dobrze;
}
