#include "files/ZapisPliku.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>

#include <dirent.h>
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
    return koniec == std::string::npos ? std::string("./") : sciezka.substr(0, koniec + 1);
}

std::string NazwaPliku(const std::string &sciezka)
{
    const auto koniec = sciezka.find_last_of('/');
    return koniec == std::string::npos ? sciezka : sciezka.substr(koniec + 1);
}

// Writes the content into the open file; true when all of it is there.
bool Wypelnij(int plik, std::string_view tresc, mode_t tryb, bool synchronizuj)
{
    return ZapiszWszystko(plik, tresc) && ::fchmod(plik, tryb) == 0 && (!synchronizuj || ::fsync(plik) == 0);
}

// Gives an unnamed file a free name starting with the pattern.
std::optional<std::string> Nazwij(int plik, const std::string &wzor)
{
    static unsigned licznik = 0;
    const std::string uchwyt = "/proc/self/fd/" + std::to_string(plik);
    for (int proba = 0; proba < 100; ++proba) {
        const std::string nazwa = wzor + std::to_string(::getpid()) + "." + std::to_string(licznik++);
        if (::linkat(AT_FDCWD, uchwyt.c_str(), AT_FDCWD, nazwa.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return nazwa;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// Writes the content into a new file in the folder and returns its name.
// The file starts unnamed where the system allows it, so that a process
// killed while writing leaves nothing behind; it gets its name only when
// it is whole, right before the rename.
std::optional<std::string> ZapiszObok(const std::string &folder, const std::string &wzor, std::string_view tresc,
                                      mode_t tryb, bool synchronizuj)
{
    const int nienazwany = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, tryb);
    if (nienazwany >= 0) {
        std::optional<std::string> nazwa;
        if (Wypelnij(nienazwany, tresc, tryb, synchronizuj))
            nazwa = Nazwij(nienazwany, wzor);
        if (::close(nienazwany) == 0 && nazwa)
            return nazwa;
        if (nazwa)
            ::unlink(nazwa->c_str());
        // Otherwise (no /proc to name it through, say) a named file is tried.
    }
    std::string nazwa = wzor + "XXXXXX";
    const int plik = ::mkstemp(nazwa.data());
    if (plik < 0)
        return std::nullopt;
    const bool zapisany = Wypelnij(plik, tresc, tryb, synchronizuj);
    if (::close(plik) == 0 && zapisany)
        return nazwa;
    ::unlink(nazwa.c_str());
    return std::nullopt;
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
        struct stat opis = {};
        const bool opisany = ::fstat(stary, &opis) == 0;
        ::close(stary);
        if (!opisany || !S_ISREG(opis.st_mode))
            return false;
        tryb = opis.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    const std::string folder = FolderPliku(sciezka);
    const auto tymczasowa = ZapiszObok(folder, folder + "." + NazwaPliku(sciezka) + ".", tresc, tryb, teraz);
    if (!tymczasowa)
        return false;
    if (::rename(tymczasowa->c_str(), sciezka.c_str()) != 0) {
        ::unlink(tymczasowa->c_str());
        return false;
    }
    if (!teraz)
        return true;
    // The rename itself reaches the disk with the folder.
    const int katalog = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (katalog >= 0) {
        ::fsync(katalog);
        ::close(katalog);
    }
    return true;
}

void UsunPorzuconeTymczasowe(const std::string &sciezka)
{
    const std::string folder = FolderPliku(sciezka);
    const std::string poczatek = "." + NazwaPliku(sciezka) + ".";
    DIR *katalog = ::opendir(folder.c_str());
    if (!katalog)
        return;
    while (const dirent *wpis = ::readdir(katalog)) {
        // Names are poczatek + pid + "." + counter; see Nazwij.
        const std::string_view nazwa = wpis->d_name;
        if (!nazwa.starts_with(poczatek))
            continue;
        const std::string_view reszta = nazwa.substr(poczatek.size());
        pid_t pid = 0;
        const auto [koniec, blad] = std::from_chars(reszta.data(), reszta.data() + reszta.size(), pid);
        if (blad != std::errc() || pid <= 0 || koniec == reszta.data() + reszta.size() || *koniec != '.')
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink((folder + std::string(nazwa)).c_str());
    }
    ::closedir(katalog);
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
    struct stat opis = {};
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
