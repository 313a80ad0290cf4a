#pragma once

#include "pages/html/ZestawZnakow.h"

#include <array>
#include <cstddef>
#include <string_view>

// The characters of an e-mail address as a harvester reads them, one
// definition for the rewrite and the check, so that what one writes again
// is what the other looks for: the name of letters, digits and "._%+-",
// the domain of letters, digits, "." and "-", where letters are [A-Za-z]
// and those beyond ASCII (addresses in IDN form).

// Whether a code point beyond ASCII counts as a letter: anything but the
// Latin-1 symbols, spaces, punctuation, symbols and the full-width forms
// of ASCII punctuation.
bool LiteraNieAsciiAdresu(char32_t punkt);

namespace ZnakiAdresuAscii {

enum Klasa : unsigned char
{
    Litera = 1,
    Nazwa = 2,
    Domena = 4,
};

// One look-up for the characters nearly every text is made of.
inline constexpr auto Klasy = [] {
    std::array<unsigned char, 128> klasy{};
    for (char32_t znak = 0; znak < 128; ++znak) {
        const bool litera = (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z');
        const bool literaLubCyfra = litera || (znak >= '0' && znak <= '9');
        klasy[znak] =
            (litera ? Litera : 0) |
            (literaLubCyfra || std::string_view("._%+-").find(static_cast<char>(znak)) != std::string_view::npos ? Nazwa
                                                                                                                 : 0) |
            (literaLubCyfra || znak == '.' || znak == '-' ? Domena : 0);
    }
    return klasy;
}();

// Beyond ASCII, every letter is of the name and the domain too.
inline bool JestKlasy(char32_t znak, unsigned char klasa)
{
    return znak < 128 ? (Klasy[znak] & klasa) != 0 : LiteraNieAsciiAdresu(znak);
}

} // namespace ZnakiAdresuAscii

inline bool LiteraAdresu(char32_t znak) { return ZnakiAdresuAscii::JestKlasy(znak, ZnakiAdresuAscii::Litera); }
inline bool ZnakNazwyAdresu(char32_t znak) { return ZnakiAdresuAscii::JestKlasy(znak, ZnakiAdresuAscii::Nazwa); }
inline bool ZnakDomenyAdresu(char32_t znak) { return ZnakiAdresuAscii::JestKlasy(znak, ZnakiAdresuAscii::Domena); }

// One character of a page's raw bytes read in its set, references not
// decoded, as a harvester of raw bytes reads it: bytes that are no UTF-8
// come as U+FFFD.
struct ZnakSurowy
{
    char32_t Punkt;
    std::size_t Dlugosc; // its bytes
};

ZnakSurowy CzytajZnakSurowy(std::string_view tresc, std::size_t pozycja, ZestawZnakow zestaw);
