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
    return {static_cast<std::uint64_t>(opis.st_dev),
            static_cast<std::uint64_t>(opis.st_ino),
            opis.st_size,
            opis.st_mtim.tv_sec,
            opis.st_mtim.tv_nsec,
            opis.st_ctim.tv_sec,
            opis.st_ctim.tv_nsec};
}

// The file to replace as it was opened.
void Opisz(PlikDoZastapienia &plik, const struct stat &opis)
{
    plik.Tozsamosc = Tozsamosc(opis);
    plik.Tryb = opis.st_mode;
    plik.Wlasciciel = opis.st_uid;
    plik.Grupa = opis.st_gid;
    plik.Dowiazania = opis.st_nlink;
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

// The effective user, asked once: it only chooses the mode a new file
// starts with, and that file's own description decides the rest.
uid_t Uzytkownik()
{
    static const uid_t uzytkownik = ::geteuid();
    return uzytkownik;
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
Przeszkoda ZastapNowym(const PlikDoZastapienia &stary, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                       bool utrwal, int &kod)
{
    const mode_t tryb = stary.Tryb & 07777;
    std::optional<PlikTymczasowy> nowy;
    try {
        // Another user's file stays closed to others until it is theirs.
        nowy.emplace(stary.Sciezka, stary.Wlasciciel == Uzytkownik() ? tryb & 0777 : 0600);
    } catch (const BladPliku &blad) {
        if (blad.Kod() != EACCES && blad.Kod() != EPERM)
            throw;
        return Przeszkoda::FolderBezZapisu;
    }
    // What the new file got from the umask, the folder (a set-group-id
    // folder's group, a default ACL) and the file system.
    const struct stat nowyOpis = Opis(**nowy);
    const bool innyWlasciciel = nowyOpis.st_uid != stary.Wlasciciel || nowyOpis.st_gid != stary.Grupa;
    if (innyWlasciciel && ::fchown(**nowy, stary.Wlasciciel, stary.Grupa) != 0) {
        if (errno != EPERM)
            throw BladSystemu(errno);
        kod = errno;
        return Przeszkoda::Wlasciciel;
    }
    // A change of owner drops the set-id bits.
    if ((nowyOpis.st_mode & 07777) != tryb || (innyWlasciciel && (tryb & (S_ISUID | S_ISGID))))
        if (::fchmod(**nowy, tryb) != 0)
            throw BladSystemu(errno);
    if ((kod = KopiujAtrybuty(*stary.Plik, **nowy)) != 0)
        return Przeszkoda::Atrybuty;
    ZapiszWszystko(**nowy, tresc);
    nowy->Zamknij(utrwal);
    if (oczekiwana)
        SprawdzSciezke(stary.Sciezka, *oczekiwana);
    nowy->ZajmijMiejsce(stary.Sciezka);
    if (utrwal)
        UtrwalFolder(FolderPliku(stary.Sciezka));
    return Przeszkoda::Brak;
}

Deskryptor OtworzDoZapisu(const std::string &sciezka)
{
    Deskryptor plik(::open(sciezka.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!plik)
        throw BladSystemu(errno);
    return plik;
}

// Whether the file open for reading may be changed, checked as opening it
// for writing would check it, without opening it: a file that may not be
// written is not replaced either.
void SprawdzPrawoZapisu(const PlikDoZastapienia &plik)
{
    if (::faccessat(*plik.Plik, "", W_OK, AT_EMPTY_PATH | AT_EACCESS) == 0)
        return;
    // Kernels before 5.8 take no AT_EMPTY_PATH here (EINVAL, ENOSYS), and
    // older container filters refuse the call (EPERM): opening tells then.
    if (errno != EINVAL && errno != ENOSYS && errno != EPERM)
        throw BladSystemu(errno);
    OtworzDoZapisu(plik.Sciezka);
}

// Writes through the file itself, so that every name and everything the
// file is stays; not atomic. It is opened for writing unless it is so.
void ZapiszWPlik(PlikDoZastapienia &stary, bool doZapisu, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                 bool utrwal)
{
    if (oczekiwana)
        SprawdzSciezke(stary.Sciezka, *oczekiwana);
    Deskryptor otwarty;
    if (!doZapisu) {
        // Opened by the path again, which must still lead to this file.
        otwarty = OtworzDoZapisu(stary.Sciezka);
        const struct stat opis = Opis(*otwarty);
        if (static_cast<std::uint64_t>(opis.st_dev) != stary.Tozsamosc.Urzadzenie ||
            static_cast<std::uint64_t>(opis.st_ino) != stary.Tozsamosc.Wezel)
            throw Zmieniony();
    }
    Deskryptor &pisany = doZapisu ? stary.Plik : otwarty;
    const auto rozmiar = static_cast<off_t>(tresc.size());
    // Space first, so that a full disk fails before a byte of the file changes.
    if (rozmiar > stary.Tozsamosc.Rozmiar && ::fallocate(*pisany, FALLOC_FL_KEEP_SIZE, 0, rozmiar) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        throw BladSystemu(errno);
    ZapiszWszystko(*pisany, tresc);
    if (::ftruncate(*pisany, rozmiar) != 0 || (utrwal && ::fsync(*pisany) != 0))
        throw BladSystemu(errno);
    pisany.Zamknij();
}

// Replaces the regular file `stary` describes, open as stary.Plik for
// writing (`doZapisu`: the open checked the right to change it) or only
// for reading.
void ZastapOtwarty(PlikDoZastapienia &stary, bool doZapisu, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                   bool utrwal, Polityka polityka)
{
    if (stary.Dowiazania <= 1) {
        if (!doZapisu)
            SprawdzPrawoZapisu(stary);
        int kod = 0;
        switch (ZastapNowym(stary, tresc, oczekiwana, utrwal, kod)) {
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
    ZapiszWPlik(stary, doZapisu, tresc, oczekiwana, utrwal);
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

// The absolute path of a link's target, all links on the way resolved.
std::string Cel(const std::string &sciezka)
{
    const std::unique_ptr<char, decltype(&std::free)> cel(::realpath(sciezka.c_str(), nullptr), &std::free);
    if (!cel)
        throw BladSystemu(errno);
    return cel.get();
}

void Zastap(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana, bool utrwal,
            Polityka polityka, bool poLinku)
{
    // Looked at before it is opened: opening a FIFO or a device for
    // writing would already act on it.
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
        Zastap(Cel(sciezka), tresc, oczekiwana, utrwal, polityka, true);
        return;
    }
    SprawdzZwykly(opis);
    PlikDoZastapienia stary;
    stary.Sciezka = sciezka;
    // Opening for writing checks the right to change the file.
    stary.Plik = OtworzDoZapisu(sciezka);
    opis = Opis(*stary.Plik); // the file opened, which may not be the one looked at
    SprawdzZwykly(opis);
    Opisz(stary, opis);
    if (oczekiwana && stary.Tozsamosc != *oczekiwana)
        throw Zmieniony();
    ZastapOtwarty(stary, true, tresc, oczekiwana, utrwal, polityka);
}

// All of an open file of the given size, or more when it grows meanwhile.
std::string CzytajCaly(int plik, std::size_t rozmiar)
{
    std::string tresc;
    // One byte more than the size, so that the common case ends with one read.
    tresc.resize(rozmiar + 1);
    std::size_t przeczytane = 0;
    for (;;) {
        if (przeczytane == tresc.size())
            tresc.resize(tresc.size() * 2); // it grew meanwhile
        const ssize_t n = ::read(plik, tresc.data() + przeczytane, tresc.size() - przeczytane);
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
    return tresc;
}

// Without O_NONBLOCK, opening a FIFO would wait for a writer.
constexpr int DoOdczytu = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

} // namespace

PrzeczytanyPlik CzytajZwyklyPlik(const std::string &sciezka)
{
    const Deskryptor plik(::open(sciezka.c_str(), DoOdczytu));
    if (!plik)
        throw BladSystemu(errno);
    const struct stat opis = Opis(*plik);
    SprawdzZwykly(opis);
    return {CzytajCaly(*plik, static_cast<std::size_t>(opis.st_size)), Tozsamosc(opis)};
}

PlikDoZastapienia OtworzDoZastapienia(const std::string &sciezka)
{
    PlikDoZastapienia plik;
    plik.Sciezka = sciezka;
    // A link (ELOOP) is told by the open itself; its target is the file,
    // and the replace renames over that.
    plik.Plik = Deskryptor(::open(sciezka.c_str(), DoOdczytu | O_NOFOLLOW));
    if (!plik.Plik && errno == ELOOP) {
        plik.Sciezka = Cel(sciezka);
        plik.Plik = Deskryptor(::open(plik.Sciezka.c_str(), DoOdczytu | O_NOFOLLOW));
    }
    if (!plik.Plik)
        throw BladSystemu(errno);
    const struct stat opis = Opis(*plik.Plik);
    SprawdzZwykly(opis);
    Opisz(plik, opis);
    return plik;
}

void WczytajTresc(PlikDoZastapienia &plik)
{
    plik.Tresc = CzytajCaly(*plik.Plik, static_cast<std::size_t>(plik.Tozsamosc.Rozmiar));
}

void ZastapZwyklyPlik(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                      Trwalosc trwalosc, GdyWlascicielaNieDaSieZachowac polityka)
{
    Zastap(sciezka, tresc, oczekiwana, trwalosc == Trwalosc::Natychmiast, polityka, false);
}

void ZastapPrzeczytanyPlik(PlikDoZastapienia &plik, std::string_view tresc, Trwalosc trwalosc,
                           GdyWlascicielaNieDaSieZachowac polityka)
{
    ZastapOtwarty(plik, false, tresc, &plik.Tozsamosc, trwalosc == Trwalosc::Natychmiast, polityka);
}
