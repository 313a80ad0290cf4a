/*
 * Decodes a page's bytes into characters the way a browser's tokenizer does. Nastepny takes one
 * character per call from the reader's position: it tries a character reference at each "&", folds
 * CR and CR LF into LF, and otherwise hands the bytes to Bajty, which decodes them by the page's
 * set with ZnakUtf8 checking UTF-8 sequences. Each call moves FPozycja past what it read, so the
 * bytes are walked once, in order.
 */
#include "pages/html/ZnakiStrony.h"

#include "coding/Cp1250.h"
#include "coding/Iso88592.h"
#include "coding/Szesnastkowe.h"
#include "pages/html/OdwolaniaNazwane.h"

namespace {

bool Cyfra(char znak) { return znak >= '0' && znak <= '9'; }

bool LiteraLubCyfra(char znak) { return Cyfra(znak) || (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z'); }

// What a numeric reference stands for: the code points 0x80..0x9F are read
// as Windows-1252 was, zero, surrogates and numbers past Unicode as U+FFFD.
char32_t PunktLiczbowy(std::uint32_t liczba)
{
    static constexpr char16_t Okno1252[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178,
    };
    // Odwolanie caps a value at 0x110000, so any longer run of digits lands in the past-Unicode
    // case here.
    if (liczba == 0 || liczba > 0x10FFFF || (liczba >= 0xD800 && liczba <= 0xDFFF))
        return 0xFFFD;
    if (liczba >= 0x80 && liczba <= 0x9F)
        return Okno1252[liczba - 0x80];
    return liczba;
}

} // namespace

bool CzytnikZnakow::Nastepny(ZnakStrony &znak)
{
    if (FPozycja >= FStrona.size())
        return false;
    znak = ZnakStrony{};
    znak.Od = FPozycja;
    const char pierwszy = FStrona[FPozycja];
    // A "&" that starts no reference (no digits after "&#", no name in the table) falls through
    // and is read as a plain byte.
    if (pierwszy == '&' && Odwolanie(znak))
        return true;
    if (pierwszy == '\r') {
        // CR LF takes two bytes and a lone CR one; both give one LF, with Od..Do covering the
        // bytes taken.
        FPozycja += FPozycja + 1 < FStrona.size() && FStrona[FPozycja + 1] == '\n' ? 2 : 1;
        znak.Punkt = '\n';
    } else if (pierwszy == '\0') {
        ++FPozycja;
        znak.Punkt = FWAtrybucie ? 0xFFFD : 0;
    } else {
        Bajty(znak);
    }
    znak.Do = FPozycja;
    return true;
}

void CzytnikZnakow::Bajty(ZnakStrony &znak)
{
    const auto pierwszy = static_cast<unsigned char>(FStrona[FPozycja]);
    // In a set decoded for its ASCII alone, each byte beyond ASCII is a character of its own,
    // U+FFFD, flagged as unread.
    if (pierwszy >= 0x80 && FZestaw == ZestawZnakow::ZgodnyZAscii) {
        ++FPozycja;
        znak.Punkt = 0xFFFD;
        znak.BledneBajty = true;
        return;
    }
    if (pierwszy < 0x80 || FZestaw != ZestawZnakow::Utf8) {
        ++FPozycja;
        znak.Punkt = pierwszy < 0x80                        ? pierwszy
                     : FZestaw == ZestawZnakow::Windows1250 ? Cp1250NaUnicode(pierwszy)
                                                            : Iso88592NaUnicode(pierwszy);
        return;
    }
    char32_t punkt = 0;
    const std::size_t dlugosc = ZnakUtf8(FStrona, FPozycja, punkt);
    // Only the first byte of a bad sequence is consumed, so the byte after it is tried afresh as
    // the start of a character.
    if (dlugosc == 0) {
        ++FPozycja;
        znak.Punkt = 0xFFFD;
        znak.BledneBajty = true;
        return;
    }
    FPozycja += dlugosc;
    znak.Punkt = punkt;
}

std::size_t ZnakUtf8(std::string_view tekst, std::size_t od, char32_t &punkt)
{
    const auto bajt = [&](std::size_t i) { return static_cast<unsigned char>(tekst[i]); };
    const unsigned char pierwszy = bajt(od);
    std::size_t dlugosc = 0;
    char32_t najmniejszy = 0;
    // The lead byte gives the length and its payload bits, and najmniejszy is the least value that
    // needs that length: for E2 82 AC the value goes 0x2, 0x82, 0x20AC, which is at least 0x800,
    // so the length is 3.
    if ((pierwszy & 0xE0) == 0xC0)
        dlugosc = 2, punkt = pierwszy & 0x1F, najmniejszy = 0x80;
    else if ((pierwszy & 0xF0) == 0xE0)
        dlugosc = 3, punkt = pierwszy & 0x0F, najmniejszy = 0x800;
    else if ((pierwszy & 0xF8) == 0xF0)
        dlugosc = 4, punkt = pierwszy & 0x07, najmniejszy = 0x10000;
    if (dlugosc == 0 || od + dlugosc > tekst.size())
        return 0;
    for (std::size_t i = 1; i < dlugosc; ++i) {
        if ((bajt(od + i) & 0xC0) != 0x80)
            return 0;
        punkt = (punkt << 6) | (bajt(od + i) & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0, below 0x80), values past 0x10FFFF and surrogates.
    return punkt >= najmniejszy && punkt <= 0x10FFFF && (punkt < 0xD800 || punkt > 0xDFFF) ? dlugosc : 0;
}

bool CzytnikZnakow::Odwolanie(ZnakStrony &znak)
{
    const std::string_view s = FStrona;
    std::size_t p = FPozycja + 1;
    if (p < s.size() && s[p] == '#') {
        ++p;
        const bool szesnastkowe = p < s.size() && (s[p] == 'x' || s[p] == 'X');
        if (szesnastkowe)
            ++p;
        const std::size_t cyfry = p;
        std::uint32_t liczba = 0;
        while (p < s.size() && (szesnastkowe ? WartoscSzesnastkowa(s[p]) >= 0 : Cyfra(s[p]))) {
            // The sum is at most 0x110000 * 16 + 15, well within 32 bits, and a capped value still
            // reads as past Unicode.
            liczba = std::min<std::uint32_t>(
                liczba * (szesnastkowe ? 16 : 10) + static_cast<std::uint32_t>(WartoscSzesnastkowa(s[p])), 0x110000);
            ++p;
        }
        if (p == cyfry)
            return false;
        if (p < s.size() && s[p] == ';')
            ++p;
        znak.Punkt = PunktLiczbowy(liczba);
    } else {
        std::size_t koniec = p;
        while (koniec < s.size() && koniec - p < NajdluzszaNazwa && LiteraLubCyfra(s[koniec]))
            ++koniec;
        // The longest name in the table that the bytes begin with: a whole
        // run with its ";", or a legacy name without one.
        const OdwolanieNazwane *odwolanie = nullptr;
        if (koniec < s.size() && s[koniec] == ';')
            odwolanie = ZnajdzOdwolanieNazwane(s.substr(p, koniec + 1 - p));
        if (odwolanie) {
            koniec += 1;
        } else {
            // Without a match, prefixes are tried from the longest, at most
            // NajdluzszaNazwaBezSrednika bytes, down to one; the loop's last decrement steps past
            // the match, hence the ++koniec below.
            for (koniec = std::min(koniec, p + NajdluzszaNazwaBezSrednika); koniec > p && !odwolanie; --koniec)
                odwolanie = ZnajdzOdwolanieNazwane(s.substr(p, koniec - p));
            if (!odwolanie)
                return false;
            ++koniec;
            // Returning false here makes Nastepny read the "&" as a plain byte, and the name's
            // bytes then follow as characters of their own.
            if (FWAtrybucie && koniec < s.size() && (s[koniec] == '=' || LiteraLubCyfra(s[koniec])))
                return false;
        }
        p = koniec;
        znak.Punkt = odwolanie->Pierwszy;
        znak.Drugi = odwolanie->Drugi;
    }
    znak.Odwolanie = true;
    FPozycja = p;
    znak.Do = p;
    return true;
}
