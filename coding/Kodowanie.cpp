/*
 * Turns Windows-1250 text into the pieces a mailto anchor needs: decimal references at every
 * krok-th position, "&nbsp;" for spaces, percent escapes and ISO-8859-2 bytes. References go
 * through Cp1250NaUnicode, so each one names a Unicode code point rather than a byte of the page.
 * Every function builds a new string from its arguments alone and keeps no state between calls.
 */
#include "coding/Kodowanie.h"

#include "coding/Cp1250.h"
#include "coding/Szesnastkowe.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace {

void DopiszOdwolanie(std::string &cel, char znak)
{
    // A browser reads the number as a code point, not as a byte of the page.
    const auto punkt = static_cast<std::uint32_t>(Cp1250NaUnicode(static_cast<unsigned char>(znak)));
    // Ten digits hold any 32-bit value (4294967295); to_chars writes no terminator, so the digits
    // are appended as the range up to koniec.
    char cyfry[10];
    const auto koniec = std::to_chars(cyfry, cyfry + sizeof cyfry, punkt).ptr;
    cel.append("&#").append(cyfry, koniec);
}

} // namespace

std::string KodujZnak(char znak)
{
    std::string wynik;
    // For 'A' this gives "&#65", with no ';' after it.
    DopiszOdwolanie(wynik, znak);
    return wynik;
}

std::string SzyfrujCoNty(std::string_view tekst, int krok, std::string_view zawszeKoduj)
{
    std::string wynik;
    wynik.reserve(tekst.size() * 4);
    int licznik = 1;
    for (std::size_t p = 0; p < tekst.size(); ++p) {
        // With krok 3, "abcdef" becomes "&#97;bc&#100;ef". The counter also moves on for a
        // character that zawszeKoduj forces, so such characters do not shift the pattern.
        if (licznik == 1 || zawszeKoduj.find(tekst[p]) != std::string_view::npos) {
            DopiszOdwolanie(wynik, tekst[p]);
            // The last character keeps no ';': with krok 1, "ab" gives "&#97;&#98".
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

std::string KodujProcentowo(std::string_view tekst, std::string_view znaki)
{
    std::string wynik;
    wynik.reserve(tekst.size());
    for (const char c : tekst) {
        if (znaki.find(c) == std::string_view::npos) {
            wynik += c;
            continue;
        }
        const auto bajt = static_cast<unsigned char>(c);
        wynik += '%';
        // High nibble first, so byte 0xE9 becomes '%' followed by the digits at indexes 14 and 9.
        wynik += CyfrySzesnastkowe[bajt >> 4];
        wynik += CyfrySzesnastkowe[bajt & 0xF];
    }
    return wynik;
}

std::string KonwertujNaIso(std::string_view tekst)
{
    // The six Polish letters whose bytes differ between the two code pages.
    static constexpr std::array<std::pair<unsigned char, unsigned char>, 6> Pary = {{
        {0x8C, 0xA6}, // Ś
        {0x8F, 0xAC}, // Ź
        {0x9C, 0xB6}, // ś
        {0x9F, 0xBC}, // ź
        {0xA5, 0xA1}, // Ą
        {0xB9, 0xB1}, // ą
    }};
    // Built at compile time as the identity over all 256 bytes with six entries replaced, so any
    // other byte passes through unchanged.
    static constexpr auto Tablica = [] {
        std::array<unsigned char, 256> tablica{};
        for (std::size_t b = 0; b < tablica.size(); ++b)
            tablica[b] = static_cast<unsigned char>(b);
        for (const auto &[win, iso] : Pary)
            tablica[win] = iso;
        return tablica;
    }();
    std::string wynik(tekst);
    for (char &c : wynik)
        c = static_cast<char>(Tablica[static_cast<unsigned char>(c)]);
    return wynik;
}
