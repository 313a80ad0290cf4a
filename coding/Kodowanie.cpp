#include "coding/Kodowanie.h"

#include "coding/Cp1250.h"

#include <array>
#include <cstdint>
#include <utility>

std::string KodujZnak(char znak)
{
    // A browser reads the number as a code point, not as a byte of the page.
    return "&#" + std::to_string(static_cast<std::uint32_t>(Cp1250NaUnicode(static_cast<unsigned char>(znak))));
}

std::string SzyfrujCoNty(std::string_view tekst, int krok)
{
    std::string wynik;
    wynik.reserve(tekst.size() * 4);
    int licznik = 1;
    for (std::size_t p = 0; p < tekst.size(); ++p) {
        if (licznik == 1) {
            wynik += KodujZnak(tekst[p]);
            if (p + 1 != tekst.size())
                wynik += ';';
        } else {
            wynik += tekst[p];
        }
        if (++licznik > krok)
            licznik = 1;
    }
    return wynik;
}

std::string ZamienSpacje(std::string_view tekst)
{
    std::string wynik;
    wynik.reserve(tekst.size());
    for (const char c : tekst) {
        if (c == ' ')
            wynik += "&nbsp;";
        else
            wynik += c;
    }
    return wynik;
}

std::string KodujZnakiAdresuUrl(std::string_view tekst)
{
    std::string wynik;
    wynik.reserve(tekst.size());
    for (const char c : tekst) {
        switch (c) {
        case '%': wynik += "%25"; break;
        case '&': wynik += "%26"; break;
        case '#': wynik += "%23"; break;
        default: wynik += c;
        }
    }
    return wynik;
}

std::string KonwertujNaIso(std::string_view tekst)
{
    // The six Polish letters whose bytes differ between the two code pages.
    constexpr std::array<std::pair<unsigned char, unsigned char>, 6> Pary = {{
        {0x8C, 0xA6}, // Ś
        {0x8F, 0xAC}, // Ź
        {0x9C, 0xB6}, // ś
        {0x9F, 0xBC}, // ź
        {0xA5, 0xA1}, // Ą
        {0xB9, 0xB1}, // ą
    }};
    std::string wynik(tekst);
    for (char &c : wynik) {
        for (const auto &[win, iso] : Pary) {
            if (static_cast<unsigned char>(c) == win) {
                c = static_cast<char>(iso);
                break;
            }
        }
    }
    return wynik;
}
