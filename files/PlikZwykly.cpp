#include "files/PlikZwykly.h"

#include "files/Deskryptor.h"
#include "files/PlikTymczasowy.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using Polityka = GdyWlascicielaNieDaSieZachowac;

TozsamoscPliku Tozsamosc(const struct stat &opis)
{
    return {static_cast<std::uint64_t>(opis.st_dev), static_cast<std::uint64_t>(opis.st_ino), opis.st_size,
            opis.st_mtim.tv_sec, opis.st_mtim.tv_nsec};
}

BladPliku Zmieniony() { return BladPliku(0, PowodZmienionyPlik); }

// Only regular files are read or written.
void SprawdzZwykly(const struct stat &opis)
{
    if (S_ISDIR(opis.st_mode))
        throw BladSystemu(EISDIR);
    if (!S_ISREG(opis.st_mode))
        throw BladPliku(0, PowodNieZwyklyPlik);
}

struct stat Opis(int plik)
{
    struct stat opis = {};
    if (::fstat(plik, &opis) != 0)
        throw BladSystemu(errno);
    return opis;
}

// The path must still lead to the file that was read.
void SprawdzSciezke(const std::string &sciezka, const TozsamoscPliku &oczekiwana)
{
    struct stat opis = {};
    if (::lstat(sciezka.c_str(), &opis) != 0) {
        if (errno == ENOENT)
            throw Zmieniony();
        throw BladSystemu(errno);
    }
    if (!S_ISREG(opis.st_mode) || Tozsamosc(opis) != oczekiwana)
        throw Zmieniony();
}

// A growing buffer for the calls that say how much they need with ERANGE.
template <class Wywolanie> std::optional<std::string> Pobierz(Wywolanie wywolanie)
{
    std::string bufor(256, '\0');
    for (;;) {
        const ssize_t n = wywolanie(bufor.data(), bufor.size());
        if (n >= 0) {
            bufor.resize(static_cast<std::size_t>(n));
            return bufor;
        }
        if (errno == ENODATA || errno == ENOTSUP)
            return std::nullopt;
        if (errno != ERANGE)
            throw BladSystemu(errno);
        const ssize_t potrzeba = wywolanie(nullptr, 0);
        if (potrzeba < 0)
            throw BladSystemu(errno);
        bufor.resize(static_cast<std::size_t>(potrzeba) + 1);
    }
}

// Gives the new file every extended attribute of the old one (POSIX ACLs
// are two of them). Errno of the first that may not be set here, or 0.
int KopiujAtrybuty(int z, int na)
{
    const auto nazwy = Pobierz([&](char *b, std::size_t n) { return ::flistxattr(z, b, n); });
    if (!nazwy)
        return 0;
    for (std::size_t i = 0; i < nazwy->size(); i += std::strlen(nazwy->c_str() + i) + 1) {
        const char *nazwa = nazwy->c_str() + i;
        const auto wartosc = Pobierz([&](char *b, std::size_t n) { return ::fgetxattr(z, nazwa, b, n); });
        // One the new file got already (a security label) need not be set.
        if (!wartosc || Pobierz([&](char *b, std::size_t n) { return ::fgetxattr(na, nazwa, b, n); }) == wartosc)
            continue;
        if (::fsetxattr(na, nazwa, wartosc->data(), wartosc->size(), 0) != 0) {
            if (errno == EPERM || errno == EACCES || errno == ENOTSUP)
                return errno;
            throw BladSystemu(errno);
        }
    }
    return 0;
}

enum class Przeszkoda
{
    Brak,
    FolderBezZapisu,
    Wlasciciel,
    Atrybuty,
};

// Writes a new file with the old one's owner, group, mode and attributes
// and renames it over the path. What stood in the way when it could not.
Przeszkoda ZastapNowym(const std::string &sciezka, std::string_view tresc, int stary, const struct stat &opis,
                       const TozsamoscPliku *oczekiwana, bool utrwal, int &kod)
{
    const mode_t tryb = opis.st_mode & 07777;
    std::optional<PlikTymczasowy> nowy;
    try {
        // Another user's file stays closed to others until it is theirs.
        nowy.emplace(sciezka, opis.st_uid == ::geteuid() ? tryb & 0777 : 0600);
    } catch (const BladPliku &blad) {
        if (blad.Kod() != EACCES && blad.Kod() != EPERM)
            throw;
        return Przeszkoda::FolderBezZapisu;
    }
    const struct stat nowyOpis = Opis(**nowy);
    const bool innyWlasciciel = nowyOpis.st_uid != opis.st_uid || nowyOpis.st_gid != opis.st_gid;
    if (innyWlasciciel && ::fchown(**nowy, opis.st_uid, opis.st_gid) != 0) {
        if (errno != EPERM)
            throw BladSystemu(errno);
        kod = errno;
        return Przeszkoda::Wlasciciel;
    }
    // A change of owner drops the set-id bits.
    if ((nowyOpis.st_mode & 07777) != tryb || (innyWlasciciel && (tryb & (S_ISUID | S_ISGID))))
        if (::fchmod(**nowy, tryb) != 0)
            throw BladSystemu(errno);
    if ((kod = KopiujAtrybuty(stary, **nowy)) != 0)
        return Przeszkoda::Atrybuty;
    ZapiszWszystko(**nowy, tresc);
    nowy->Zamknij(utrwal);
    if (oczekiwana)
        SprawdzSciezke(sciezka, *oczekiwana);
    nowy->ZajmijMiejsce(sciezka);
    if (utrwal)
        UtrwalFolder(FolderPliku(sciezka));
    return Przeszkoda::Brak;
}

// Writes through the open file itself, so that every name and everything
// the file is stays; not atomic.
void ZapiszWPlik(Deskryptor &plik, const std::string &sciezka, std::string_view tresc, const struct stat &opis,
                 const TozsamoscPliku *oczekiwana, bool utrwal)
{
    if (oczekiwana)
        SprawdzSciezke(sciezka, *oczekiwana);
    const auto rozmiar = static_cast<off_t>(tresc.size());
    // Space first, so that a full disk fails before a byte of the file changes.
    if (rozmiar > opis.st_size && ::fallocate(*plik, FALLOC_FL_KEEP_SIZE, 0, rozmiar) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        throw BladSystemu(errno);
    ZapiszWszystko(*plik, tresc);
    if (::ftruncate(*plik, rozmiar) != 0 || (utrwal && ::fsync(*plik) != 0))
        throw BladSystemu(errno);
    plik.Zamknij();
}

void Utworz(const std::string &sciezka, std::string_view tresc, bool utrwal)
{
    PlikTymczasowy nowy(sciezka, 0666);
    ZapiszWszystko(*nowy, tresc);
    nowy.Zamknij(utrwal);
    nowy.ZajmijMiejsce(sciezka);
    if (utrwal)
        UtrwalFolder(FolderPliku(sciezka));
}

void Zastap(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana, bool utrwal,
            Polityka polityka, bool poLinku)
{
    struct stat opis = {};
    if (::lstat(sciezka.c_str(), &opis) != 0) {
        if (errno != ENOENT)
            throw BladSystemu(errno);
        if (oczekiwana)
            throw Zmieniony(); // deleted since it was read
        Utworz(sciezka, tresc, utrwal);
        return;
    }
    if (S_ISLNK(opis.st_mode)) {
        // The link stays; its target is written. A dangling link is refused
        // rather than followed to create a file wherever it points.
        if (poLinku)
            throw BladSystemu(ELOOP);
        const std::unique_ptr<char, decltype(&std::free)> cel(::realpath(sciezka.c_str(), nullptr), &std::free);
        if (!cel)
            throw BladSystemu(errno);
        Zastap(cel.get(), tresc, oczekiwana, utrwal, polityka, true);
        return;
    }
    SprawdzZwykly(opis);
    // Opening for writing checks the right to change the file.
    Deskryptor stary(::open(sciezka.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!stary)
        throw BladSystemu(errno);
    opis = Opis(*stary); // the file opened, which may not be the one looked at
    SprawdzZwykly(opis);
    if (oczekiwana && Tozsamosc(opis) != *oczekiwana)
        throw Zmieniony();
    if (opis.st_nlink <= 1) {
        int kod = 0;
        switch (ZastapNowym(sciezka, tresc, *stary, opis, oczekiwana, utrwal, kod)) {
        case Przeszkoda::Brak: return;
        case Przeszkoda::FolderBezZapisu: break;
        case Przeszkoda::Wlasciciel:
            if (polityka == Polityka::Odmow)
                throw BladPliku(kod, "nie można zachować właściciela ani grupy pliku");
            break;
        case Przeszkoda::Atrybuty:
            if (polityka == Polityka::Odmow)
                throw BladPliku(kod, "nie można zachować atrybutów rozszerzonych pliku");
            break;
        }
    }
    ZapiszWPlik(stary, sciezka, tresc, opis, oczekiwana, utrwal);
}

} // namespace

PrzeczytanyPlik CzytajZwyklyPlik(const std::string &sciezka)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const Deskryptor plik(::open(sciezka.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!plik)
        throw BladSystemu(errno);
    const struct stat opis = Opis(*plik);
    SprawdzZwykly(opis);

    PrzeczytanyPlik wynik;
    wynik.Tozsamosc = Tozsamosc(opis);
    std::string &tresc = wynik.Tresc;
    const auto rozmiar = static_cast<std::size_t>(opis.st_size);
    // One byte more than the size, so that the common case ends with one read.
    tresc.resize(rozmiar + 1);
    std::size_t przeczytane = 0;
    for (;;) {
        if (przeczytane == tresc.size())
            tresc.resize(tresc.size() * 2); // it grew meanwhile
        const ssize_t n = ::read(*plik, tresc.data() + przeczytane, tresc.size() - przeczytane);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw BladSystemu(errno);
        }
        przeczytane += static_cast<std::size_t>(n);
        if (n == 0 || (przeczytane == rozmiar && przeczytane < tresc.size()))
            break;
    }
    tresc.resize(przeczytane);
    return wynik;
}

void ZastapZwyklyPlik(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                      Trwalosc trwalosc, GdyWlascicielaNieDaSieZachowac polityka)
{
    Zastap(sciezka, tresc, oczekiwana, trwalosc == Trwalosc::Natychmiast, polityka, false);
}
