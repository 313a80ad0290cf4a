/*
 * Converts between code page 1250 and UTF-8 through code points. StronaKodowa maps single bytes,
 * using the table from 0x80 up. CzytajUtf8 and DopiszUtf8 read and write UTF-8 one character at a
 * time. Utf8NaCp1250 stops at the first character the code page cannot hold.
 */
#include "coding/Cp1250.h"

#include "coding/StronaKodowa.h"

#include <array>

namespace {

// Code points of the bytes 0x80..0xFF. The five bytes the code page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) stand for themselves.
constexpr std::array<char16_t, 128> GornaPolowa = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// The table covers bytes from 0x80 on.
constexpr StronaKodowa Strona(0x80, GornaPolowa);

} // namespace

// Requires pos < tekst.size(). Any failure returns U+FFFD and moves pos by at least one byte, so a
// loop over the text always progresses.
char32_t CzytajUtf8(std::string_view tekst, std::size_t &pos)
{
    constexpr char32_t Bledny = 0xFFFD;
    const auto bajt = [&](std::size_t i) { return static_cast<unsigned char>(tekst[i]); };
    const unsigned char pierwszy = bajt(pos);
    std::size_t dlugosc = 0;
    char32_t znak = 0;
    char32_t najmniejszy = 0;
    // The lead byte gives the length and its payload bits: 110xxxxx, 1110xxxx or 11110xxx; a lone
    // continuation byte or 0xF8 and above fails.
    if (pierwszy < 0x80) {
        ++pos;
        return pierwszy;
    } else if ((pierwszy & 0xE0) == 0xC0) {
        dlugosc = 2, znak = pierwszy & 0x1F, najmniejszy = 0x80;
    } else if ((pierwszy & 0xF0) == 0xE0) {
        dlugosc = 3, znak = pierwszy & 0x0F, najmniejszy = 0x800;
    } else if ((pierwszy & 0xF8) == 0xF0) {
        dlugosc = 4, znak = pierwszy & 0x07, najmniejszy = 0x10000;
    } else {
        ++pos;
        return Bledny;
    }
    // A sequence cut off by the end of the text fails after one byte.
    if (pos + dlugosc > tekst.size()) {
        ++pos;
        return Bledny;
    }
    for (std::size_t i = 1; i < dlugosc; ++i) {
        // A non-continuation byte fails the lead byte alone, so the following byte is read afresh
        // on the next call.
        if ((bajt(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return Bledny;
        }
        znak = (znak << 6) | (bajt(pos + i) & 0x3F);
    }
    // pos moves past the whole sequence even when the value is rejected below.
    pos += dlugosc;
    // Overlong forms (C0 80 decodes to 0, below 0x80), values above 0x10FFFF and surrogates are
    // rejected.
    if (znak < najmniejszy || znak > 0x10FFFF || (znak >= 0xD800 && znak <= 0xDFFF))
        return Bledny;
    return znak;
}

char32_t Cp1250NaUnicode(unsigned char bajt) { return Strona.NaUnicode(bajt); }

std::optional<unsigned char> UnicodeNaCp1250(char32_t znak) { return Strona.ZUnicode(znak); }

// Writes 1 to 4 bytes by range without checking the value; for example, U+0105 becomes 0xC4 0x85.
void DopiszUtf8(std::string &cel, char32_t znak)
{
    const auto dopisz = [&](char32_t bajt) { cel.push_back(static_cast<char>(bajt)); };
    if (znak < 0x80) {
        dopisz(znak);
    } else if (znak < 0x800) {
        dopisz(0xC0 | (znak >> 6));
        dopisz(0x80 | (znak & 0x3F));
    } else if (znak < 0x10000) {
        dopisz(0xE0 | (znak >> 12));
        dopisz(0x80 | ((znak >> 6) & 0x3F));
        dopisz(0x80 | (znak & 0x3F));
    } else {
        dopisz(0xF0 | (znak >> 18));
        dopisz(0x80 | ((znak >> 12) & 0x3F));
        dopisz(0x80 | ((znak >> 6) & 0x3F));
        dopisz(0x80 | (znak & 0x3F));
    }
}

std::string Cp1250NaUtf8(std::string_view tekst)
{
    std::string wynik;
    // Leaves room for some bytes to grow to two or three UTF-8 bytes.
    wynik.reserve(tekst.size() + tekst.size() / 4);
    for (const char c : tekst)
        DopiszUtf8(wynik, Cp1250NaUnicode(static_cast<unsigned char>(c)));
    return wynik;
}

WynikKonwersji Utf8NaCp1250(std::string_view utf8)
{
    WynikKonwersji wynik;
    wynik.Tekst.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t znak = CzytajUtf8(utf8, pos);
        // U+FFFD counts as a failure, so both a malformed sequence and a literal U+FFFD stop the
        // conversion.
        const auto bajt = znak == 0xFFFD ? std::nullopt : UnicodeNaCp1250(znak);
        if (!bajt) {
            wynik.NiedozwolonyZnak = znak;
            // The text is cleared so no partial result is left; NiedozwolonyZnak names the
            // character that stopped it.
            wynik.Tekst.clear();
            return wynik;
        }
        wynik.Tekst.push_back(static_cast<char>(*bajt));
    }
    return wynik;
}
