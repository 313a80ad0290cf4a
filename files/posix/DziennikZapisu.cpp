#include "files/DziennikZapisu.h"

#include "files/BladPliku.h"
#include "files/BlokadaPliku.h"
#include "files/Deskryptor.h"
#include "files/NazwyTymczasowe.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The journal: this mark, then the device, inode, old and new size of the
// file and the length of its name, each 8 bytes little-endian, the name,
// the old content, the new one, and a checksum of all that before it.
constexpr std::string_view Znak = "ZAVERON-DZIENNIK-1\n";
constexpr std::size_t Pola = 5;
constexpr std::size_t Naglowek = Znak.size() + Pola * 8;

// FNV-1a, 64 bits: a damaged journal, not an attack, is what it finds.
class Skrot
{
public:
    void Dodaj(std::string_view dane)
    {
        for (const char znak : dane)
            FWartosc = (FWartosc ^ static_cast<unsigned char>(znak)) * 0x100000001b3ULL;
    }
    std::uint64_t Wartosc() const { return FWartosc; }

private:
    std::uint64_t FWartosc = 0xcbf29ce484222325ULL;
};

std::string Liczba(std::uint64_t liczba)
{
    std::string bajty(8, '\0');
    for (std::size_t i = 0; i < 8; ++i)
        bajty[i] = static_cast<char>(liczba >> (8 * i));
    return bajty;
}

std::uint64_t Liczba(std::string_view bajty)
{
    std::uint64_t liczba = 0;
    for (std::size_t i = 0; i < 8; ++i)
        liczba |= static_cast<std::uint64_t>(static_cast<unsigned char>(bajty[i])) << (8 * i);
    return liczba;
}

// All of an open file, read from its start.
std::optional<std::string> CzytajOdPoczatku(int plik)
{
    struct stat opis = {};
    if (::fstat(plik, &opis) != 0)
        return std::nullopt;
    std::string tresc(static_cast<std::size_t>(opis.st_size), '\0');
    std::size_t przeczytane = 0;
    while (przeczytane < tresc.size()) {
        const ssize_t n =
            ::pread(plik, tresc.data() + przeczytane, tresc.size() - przeczytane, static_cast<off_t>(przeczytane));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        przeczytane += static_cast<std::size_t>(n);
    }
    return tresc;
}

// What the write in place leaves at some moment: it writes the new content
// from the first byte on and then cuts the file to its length, so a kill
// leaves the new content up to some byte and the old one after it, as long
// as the longer of the two, or the new content.
bool StanZapisu(std::string_view plik, std::string_view stara, std::string_view nowa)
{
    std::size_t wspolne = 0;
    while (wspolne < plik.size() && wspolne < nowa.size() && plik[wspolne] == nowa[wspolne])
        ++wspolne;
    if (plik.size() > stara.size())
        return wspolne == plik.size();
    return plik.size() == stara.size() && plik.substr(wspolne) == stara.substr(wspolne);
}

// The journal read and checked: the file's name, device and inode, its old
// and new content.
struct Odczytany
{
    std::uint64_t Urzadzenie = 0, Wezel = 0;
    std::string_view Nazwa, Stara, Nowa;
};

enum class Wynik
{
    Obcy,       // not a journal of ours: it stays
    Uszkodzony, // ours, but incomplete or damaged: it goes
    Dobry,
};

Wynik Rozbierz(std::string_view tresc, Odczytany &dziennik)
{
    if (!tresc.starts_with(Znak))
        return Wynik::Obcy;
    if (tresc.size() < Naglowek + 8)
        return Wynik::Uszkodzony;
    std::array<std::uint64_t, Pola> pola = {};
    for (std::size_t i = 0; i < Pola; ++i)
        pola[i] = Liczba(tresc.substr(Znak.size() + i * 8, 8));
    const std::uint64_t dane = tresc.size() - Naglowek - 8;
    if (pola[2] > dane || pola[3] > dane || pola[4] > dane || pola[2] + pola[3] + pola[4] != dane)
        return Wynik::Uszkodzony;
    Skrot skrot;
    skrot.Dodaj(tresc.substr(0, tresc.size() - 8));
    if (skrot.Wartosc() != Liczba(tresc.substr(tresc.size() - 8)))
        return Wynik::Uszkodzony;
    dziennik.Urzadzenie = pola[0];
    dziennik.Wezel = pola[1];
    std::string_view reszta = tresc.substr(Naglowek);
    dziennik.Nazwa = reszta.substr(0, pola[4]);
    dziennik.Stara = reszta.substr(pola[4], pola[2]);
    dziennik.Nowa = reszta.substr(pola[4] + pola[2], pola[3]);
    return Wynik::Dobry;
}

// Writes the new content over the file and cuts it, on disk when it returns.
bool ZapiszNowa(int plik, std::string_view nowa)
{
    try {
        ZapiszWszystko(plik, nowa);
    } catch (const BladPliku &) {
        return false;
    }
    return ::ftruncate(plik, static_cast<off_t>(nowa.size())) == 0 && ::fsync(plik) == 0;
}

} // namespace

DziennikZapisu::DziennikZapisu(std::shared_ptr<const OtwartyFolder> folder, std::string nazwa,
                               std::unique_ptr<PlikTymczasowy> plik, const struct stat &opis)
    : FFolder(std::move(folder)), FNazwa(std::move(nazwa)), FPlik(std::move(plik)), FUrzadzenie(opis.st_dev),
      FWezel(opis.st_ino)
{
}

std::optional<DziennikZapisu> DziennikZapisu::Zapisz(std::shared_ptr<const OtwartyFolder> folder,
                                                     const std::string &nazwa, const struct stat &opis,
                                                     std::string_view stara, std::string_view nowa, bool utrwal)
{
    std::unique_ptr<PlikTymczasowy> plik;
    try {
        // Open to its owner alone: it holds the file's content.
        plik = std::make_unique<PlikTymczasowy>(folder, nazwa, 0600);
    } catch (const BladPliku &blad) {
        if (blad.Kod() != EACCES && blad.Kod() != EPERM && blad.Kod() != EROFS)
            throw;
        return std::nullopt;
    }
    std::string naglowek(Znak);
    for (const std::uint64_t pole : {static_cast<std::uint64_t>(opis.st_dev), static_cast<std::uint64_t>(opis.st_ino),
                                     static_cast<std::uint64_t>(stara.size()), static_cast<std::uint64_t>(nowa.size()),
                                     static_cast<std::uint64_t>(nazwa.size())})
        naglowek += Liczba(pole);
    naglowek += nazwa;
    Skrot skrot;
    long long od = 0;
    for (const std::string_view czesc : {std::string_view(naglowek), stara, nowa}) {
        ZapiszWszystko(**plik, czesc, od);
        skrot.Dodaj(czesc);
        od += static_cast<long long>(czesc.size());
    }
    ZapiszWszystko(**plik, Liczba(skrot.Wartosc()), od);
    const struct stat dziennik = [&] {
        struct stat opisDziennika = {};
        if (::fstat(**plik, &opisDziennika) != 0)
            throw BladSystemu(errno);
        return opisDziennika;
    }();
    // Whole before it bears its name: a journal under its name is complete
    // (the checksum finds one that a power loss cut).
    plik->Zamknij(utrwal);
    plik->ZajmijMiejsce(NazwaDziennika(nazwa));
    if (utrwal && ::fsync(**folder) != 0)
        throw BladSystemu(errno);
    return DziennikZapisu(std::move(folder), NazwaDziennika(nazwa), std::move(plik), dziennik);
}

void DziennikZapisu::Usun()
{
    struct stat opis = {};
    if (::fstatat(**FFolder, FNazwa.c_str(), &opis, AT_SYMLINK_NOFOLLOW) == 0 && opis.st_dev == FUrzadzenie &&
        opis.st_ino == FWezel)
        ::unlinkat(**FFolder, FNazwa.c_str(), 0);
    FPlik.reset();
}

void DokonczZapisWMiejscu(int folder, const std::string &nazwa)
{
    const Deskryptor plikDziennika(
        ::openat(folder, nazwa.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opis = {};
    // Only a journal nobody but its writer could have written: it writes
    // through every name of the file, and an open folder must not let
    // someone else change, by one, a file whose other names are in folders
    // closed to them.
    if (!plikDziennika || ::fstat(*plikDziennika, &opis) != 0 || !S_ISREG(opis.st_mode) || opis.st_nlink != 1 ||
        (opis.st_mode & (S_IWGRP | S_IWOTH)) != 0 || Zajety(*plikDziennika) != false ||
        !TenSamPlik(folder, nazwa, *plikDziennika))
        return;
    const uid_t pisarz = opis.st_uid;
    const std::optional<std::string> tresc = CzytajOdPoczatku(*plikDziennika);
    if (!tresc)
        return;
    Odczytany dziennik;
    const auto usun = [&] { ::unlinkat(folder, nazwa.c_str(), 0); };
    switch (Rozbierz(*tresc, dziennik)) {
    case Wynik::Obcy: return;
    case Wynik::Uszkodzony: usun(); return;
    case Wynik::Dobry: break;
    }
    if (NazwaDziennika(dziennik.Nazwa) != nazwa) {
        usun();
        return;
    }
    const std::string nazwaPliku(dziennik.Nazwa);
    const Deskryptor plik(
        ::openat(folder, nazwaPliku.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!plik) {
        // Gone, or a link now: not the file the journal was made for.
        if (errno == ENOENT || errno == ELOOP)
            usun();
        return;
    }
    if (::fstat(*plik, &opis) != 0)
        return;
    if (!S_ISREG(opis.st_mode) || static_cast<std::uint64_t>(opis.st_dev) != dziennik.Urzadzenie ||
        static_cast<std::uint64_t>(opis.st_ino) != dziennik.Wezel) {
        usun();
        return;
    }
    // Made by this user, the file's owner or root: one who may write the
    // file anyway (another user's journal stays for its writer).
    if (pisarz != ::geteuid() && pisarz != opis.st_uid && pisarz != 0)
        return;
    // A run at work on the file now decides for itself.
    if (::flock(*plik, LOCK_EX | LOCK_NB) != 0)
        return;
    const std::optional<std::string> jest = CzytajOdPoczatku(*plik);
    if (!jest)
        return;
    if (*jest != dziennik.Nowa && StanZapisu(*jest, dziennik.Stara, dziennik.Nowa) && !ZapiszNowa(*plik, dziennik.Nowa))
        return;
    usun();
}
