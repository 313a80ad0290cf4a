#pragma once

#include "pages/adresy/ZnakiAdresu.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// The addresses a harvester would take from a text once it has read it as
// characters: name@domain.tld, of the characters ZnakiAdresu.h defines,
// the domain ending in "." and two or more letters. Found left to right without overlap.
//
// The characters are given one by one, each with its place [od, do) (an
// index, a byte of the page: places of consecutive characters follow one
// another), and each address comes as the place of its first character's
// od to its last character's do. Only the places of one address are kept,
// so that a text of any length, however long its runs of address
// characters, is read in constant memory.
class SzukaczAdresow final
{
public:
    using Adres = std::pair<std::size_t, std::size_t>;

    // The next character; true when it ends an address, then in Znaleziony.
    bool Dodaj(char32_t znak, std::size_t od, std::size_t do_);
    // The text ends; true when its last address waited for that.
    bool Zakoncz();
    const Adres &Znaleziony() const { return FZnaleziony; }

private:
    bool KoniecDomeny();

    // The run of name characters before the next "@": from FNazwaOd when FNazwa.
    bool FNazwa = false;
    std::size_t FNazwaOd = 0;
    // After an "@" with a name: the run of domain characters read so far.
    bool FDomena = false;
    std::size_t FAdresOd = 0;      // the name's first character
    std::size_t FDomenaOd = 0;     // the run's first character
    std::size_t FKoniec = 0;       // the place after the last character read
    bool FPoKropce = false;        // letters since a "." that has something before it in the run
    std::size_t FLitery = 0;       // how many
    bool FJestDomena = false;      // a ".LL" (two or more letters) found
    std::size_t FKoniecDomeny = 0; // after the last
    Adres FZnaleziony;
};

// The same addresses in a text of code points, each as the indexes
// [od, do) of its first and past its last character.
std::vector<std::pair<std::size_t, std::size_t>> AdresyWZnakach(std::u32string_view znaki);

// The addresses of the bytes [od, do) of a page where references do not
// work (scripts, JSON-LD), read as raw characters in the page's set as a
// harvester of raw bytes reads them, each given to zglos as its bytes
// [od, do).
template <typename Zglos>
void AdresyWBajtach(std::string_view strona, std::size_t od, std::size_t do_, ZestawZnakow zestaw, Zglos zglos)
{
    const std::string_view bajty = strona.substr(0, do_);
    SzukaczAdresow szukacz;
    for (std::size_t p = od; p < do_;) {
        const ZnakSurowy znak = CzytajZnakSurowy(bajty, p, zestaw);
        if (szukacz.Dodaj(znak.Punkt, p, p + znak.Dlugosc))
            zglos(szukacz.Znaleziony());
        p += znak.Dlugosc;
    }
    if (szukacz.Zakoncz())
        zglos(szukacz.Znaleziony());
}

// The addresses of the characters of a page that a CzytnikZnakow gives
// (a reference that names two characters is no part of one), each given
// to zglos as its bytes [od, do).
template <typename Czytnik, typename Zglos> void AdresyZnakowStrony(Czytnik &czytnik, Zglos zglos)
{
    SzukaczAdresow szukacz;
    for (typename Czytnik::Znak znak; czytnik.Nastepny(znak);)
        if (szukacz.Dodaj(znak.Drugi ? U' ' : znak.Punkt, znak.Od, znak.Do))
            zglos(szukacz.Znaleziony());
    if (szukacz.Zakoncz())
        zglos(szukacz.Znaleziony());
}

// Whether the bytes of JSON-LD stand inside its strings, but for their
// escapes, asked in the order of the page: an escape is no character of an
// address, and one that would start with its second byte cannot be written
// again.
class NapisyJson final
{
public:
    // The JSON-LD starts at od.
    NapisyJson(std::string_view strona, std::size_t od) : FStrona(strona), FPozycja(od) {}
    // Whether all the bytes [od, do) do; od not before the last do.
    bool WNapisie(std::size_t od, std::size_t do_);

private:
    bool WNapisie(std::size_t pozycja);

    std::string_view FStrona;
    std::size_t FPozycja;
    bool FNapis = false;
    bool FUcieczka = false; // the byte at FPozycja is escaped
};

// Whether a character can belong to an address: a character of its name or
// domain, or its "@". The addresses of a text cut after a character that
// cannot are those of its pieces.
bool ZnakAdresu(char32_t znak);
