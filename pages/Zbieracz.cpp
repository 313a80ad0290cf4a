/*
 * Finds address-like strings in a page's bytes the way a pattern-based harvester does, reading
 * each byte or UTF-8 sequence as a character of the page's set. ZnajdzAdresy scans for a run of
 * name characters, then an "@" or "%40", then a domain from ZnajdzDomene, and skips domains that
 * end in a file type. ZnajdzAdresyPoZdekodowaniu first decodes character references and then
 * percent escapes into a text that keeps, for each byte, the page offset it came from. It then
 * runs ZnajdzAdresy on that text and maps each find back to page offsets, line and column.
 */
#include "pages/Zbieracz.h"

#include "coding/Cp1250.h"
#include "coding/Iso88592.h"
#include "coding/TekstAscii.h"
#include "pages/ZnakiStrony.h"

#include <algorithm>
#include <array>

namespace {

// One character of the page in its set.
struct Znak
{
    char32_t Punkt;
    std::size_t Dlugosc;
};

Znak CzytajZnak(std::string_view tresc, std::size_t pos, ZestawZnakow zestaw)
{
    const auto bajt = static_cast<unsigned char>(tresc[pos]);
    // Bytes below 0x80 are ASCII in every set, and Cp1250NaUnicode reads them too; in the
    // single-byte sets each character is one byte.
    if (bajt < 0x80 || zestaw == ZestawZnakow::Windows1250)
        return {Cp1250NaUnicode(bajt), 1};
    if (zestaw == ZestawZnakow::Iso88592)
        return {Iso88592NaUnicode(bajt), 1};
    // A high byte in a set known only to be ASCII-compatible becomes U+FFFD, which LiteraAdresu
    // rejects, so it ends any run.
    if (zestaw == ZestawZnakow::ZgodnyZAscii)
        return {0xFFFD, 1};
    // Only UTF-8 reads more than one byte; CzytajUtf8 advances dalej, and the distance it moves
    // gives the length.
    std::size_t dalej = pos;
    const char32_t punkt = CzytajUtf8(tresc, dalej);
    return {punkt, dalej - pos};
}

bool LiteraAscii(char32_t znak) { return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z'); }

bool Litera(char32_t znak) { return LiteraAscii(znak) || (znak >= 0x80 && LiteraAdresu(znak)); }

bool LiteraLubCyfra(char32_t znak) { return Litera(znak) || (znak >= '0' && znak <= '9'); }

bool ZnakNazwy(char32_t znak)
{
    return LiteraLubCyfra(znak) || znak == '.' || znak == '_' || znak == '%' || znak == '+' || znak == '-';
}

bool ZnakDomeny(char32_t znak) { return LiteraLubCyfra(znak) || znak == '.' || znak == '-'; }

// Image, font, script and style file types: "name@2x.png" is a file.
bool RodzajPliku(std::string_view etykieta)
{
    static constexpr std::array<std::string_view, 22> Rodzaje = {
        "apng", "avif", "bmp", "cjs", "css",  "eot", "gif", "heic", "ico", "jpeg", "jpg",
        "js",   "mjs",  "otf", "png", "scss", "svg", "tif", "tiff", "ttf", "webp", "woff",
    };
    return std::any_of(Rodzaje.begin(), Rodzaje.end(),
                       [&](std::string_view rodzaj) { return RowneBezWielkosci(etykieta, rodzaj); });
}

struct Domena
{
    std::size_t Koniec = 0;   // 0 when there is none
    std::size_t Etykieta = 0; // the first byte of the last label
};

// The longest beginning of the domain characters at `od` that ends in "."
// and two or more letters, with something before the ".". Reads only the
// run of domain characters, which no "@" or "%" continues.
Domena ZnajdzDomene(std::string_view tresc, std::size_t od, ZestawZnakow zestaw)
{
    std::size_t koniecCiagu = od;
    while (koniecCiagu < tresc.size()) {
        const Znak znak = CzytajZnak(tresc, koniecCiagu, zestaw);
        if (!ZnakDomeny(znak.Punkt))
            break;
        koniecCiagu += znak.Dlugosc;
    }
    // The dots from the last one back; each count of letters stops at the
    // next dot at the latest.
    const std::string_view ciag = tresc.substr(od, koniecCiagu - od);
    // Trace "mail.example.com.1x": after the last dot "1" is no letter, so the dot before it is
    // tried, and "com" counts three letters, ending the domain at "mail.example.com". The loop
    // stops at kropka 0, since a leading dot has nothing before it.
    for (std::size_t kropka = ciag.rfind('.'); kropka != std::string_view::npos && kropka > 0;
         kropka = ciag.rfind('.', kropka - 1)) {
        std::size_t koniec = od + kropka + 1;
        unsigned litery = 0;
        while (koniec < koniecCiagu) {
            const Znak znak = CzytajZnak(tresc, koniec, zestaw);
            if (!Litera(znak.Punkt))
                break;
            koniec += znak.Dlugosc;
            ++litery;
        }
        if (litery >= 2)
            return {koniec, od + kropka + 1};
    }
    return {};
}

std::string NaUtf8(std::string_view tekst, ZestawZnakow zestaw)
{
    if (zestaw == ZestawZnakow::Utf8)
        return std::string(tekst);
    std::string utf8;
    for (std::size_t pos = 0; pos < tekst.size(); ++pos)
        DopiszUtf8(utf8, CzytajZnak(tekst, pos, zestaw).Punkt);
    return utf8;
}

int Szesnastkowa(char znak)
{
    if (znak >= '0' && znak <= '9')
        return znak - '0';
    if ((znak >= 'a' && znak <= 'f') || (znak >= 'A' && znak <= 'F'))
        return (znak | 0x20) - 'a' + 10;
    return -1;
}

// A text with, for each of its bytes and one past its end, the page byte it
// came from.
struct TekstZeZrodlem
{
    std::string Tekst;
    std::vector<std::size_t> Zrodlo;
};

TekstZeZrodlem BezOdwolan(std::string_view tresc, ZestawZnakow zestaw)
{
    TekstZeZrodlem wynik;
    CzytnikZnakow czytnik(tresc, 0, tresc.size(), zestaw, false);
    ZnakStrony znak;
    while (czytnik.Nastepny(znak)) {
        DopiszUtf8(wynik.Tekst, znak.Punkt);
        if (znak.Drugi)
            DopiszUtf8(wynik.Tekst, znak.Drugi);
        // Every byte the character adds maps to the page offset where the character or its
        // reference begins.
        wynik.Zrodlo.resize(wynik.Tekst.size(), znak.Od);
    }
    // This end entry lets a find that runs to the text's end map its Do to the page's end.
    wynik.Zrodlo.push_back(tresc.size());
    return wynik;
}

TekstZeZrodlem BezProcentow(const TekstZeZrodlem &tekst)
{
    TekstZeZrodlem wynik;
    const std::string &t = tekst.Tekst;
    for (std::size_t pos = 0; pos < t.size();) {
        // Only a "%" with two hex digits after it is decoded, in a single pass: "%2540" becomes
        // "%40", not "@".
        const int starsza = t[pos] == '%' && pos + 2 < t.size() ? Szesnastkowa(t[pos + 1]) : -1;
        const int mlodsza = starsza >= 0 ? Szesnastkowa(t[pos + 2]) : -1;
        // The decoded byte maps to the source of its "%", so in "a%40b" the "@" maps back to the
        // "%".
        wynik.Zrodlo.push_back(tekst.Zrodlo[pos]);
        if (mlodsza >= 0) {
            wynik.Tekst.push_back(static_cast<char>(starsza * 16 + mlodsza));
            pos += 3;
        } else {
            wynik.Tekst.push_back(t[pos++]);
        }
    }
    wynik.Zrodlo.push_back(tekst.Zrodlo.back());
    return wynik;
}

} // namespace

std::vector<ZnalezionyAdres> ZnajdzAdresyPoZdekodowaniu(std::string_view tresc, ZestawZnakow zestaw)
{
    const TekstZeZrodlem tekst = BezProcentow(BezOdwolan(tresc, zestaw));
    std::vector<ZnalezionyAdres> adresy = ZnajdzAdresy(tekst.Tekst);
    unsigned linia = 1;
    std::size_t policzoneDo = 0, poczatekLinii = 0;
    for (ZnalezionyAdres &adres : adresy) {
        // Do is one past the find, and its source is where the next character begins, so a find
        // that ends in a reference covers the whole reference.
        adres.Od = tekst.Zrodlo[adres.Od];
        adres.Do = tekst.Zrodlo[adres.Do];
        // Finds come in order, so lines are counted once, moving forward over the page bytes; the
        // column counts bytes from the line's start, starting at 1.
        for (; policzoneDo < adres.Od; ++policzoneDo)
            if (tresc[policzoneDo] == '\n')
                ++linia, poczatekLinii = policzoneDo + 1;
        adres.Linia = linia;
        adres.Kolumna = static_cast<unsigned>(adres.Od - poczatekLinii + 1);
        // True when the page's own bytes at the find, once converted, differ from the decoded
        // address, as when a reference or an escape stands for one of its characters.
        adres.Zdekodowany = NaUtf8(tresc.substr(adres.Od, adres.Do - adres.Od), zestaw) != adres.Adres;
    }
    return adresy;
}

bool LiteraAdresu(char32_t punkt)
{
    if (punkt < 0xC0)
        return punkt == 0xAA || punkt == 0xB5 || punkt == 0xBA;
    // Below 0xC0 only these three count; the ranges below, together with ×, ÷, U+FEFF, U+FFFD and
    // anything past U+10FFFF, are rejected.
    if (punkt == 0xD7 || punkt == 0xF7 || punkt == 0xFEFF || punkt == 0xFFFD || punkt > 0x10FFFF)
        return false;
    const auto miedzy = [&](char32_t od, char32_t do_) { return punkt >= od && punkt <= do_; };
    return !miedzy(0x2000, 0x2BFF) && !miedzy(0x3000, 0x303F) && !miedzy(0xD800, 0xDFFF) && !miedzy(0xFE00, 0xFE6F) &&
           !miedzy(0xFF00, 0xFF20) && !miedzy(0xFFF0, 0xFFFF);
}

std::vector<ZnalezionyAdres> ZnajdzAdresy(std::string_view tresc, ZestawZnakow zestaw)
{
    std::vector<ZnalezionyAdres> adresy;
    std::size_t bieg = 0; // where the run of name characters before pos began; matches do not overlap
    unsigned linia = 1;
    std::size_t policzoneDo = 0, poczatekLinii = 0;
    for (std::size_t pos = 0; pos < tresc.size();) {
        const Znak znak = CzytajZnak(tresc, pos, zestaw);
        const std::size_t malpa = znak.Punkt == '@' ? 1 : tresc.substr(pos, 3) == "%40" ? 3 : 0;
        // An "@" or "%40" with no name characters before it starts no find.
        if (malpa && bieg < pos) {
            const Domena domena = ZnajdzDomene(tresc, pos + malpa, zestaw);
            if (domena.Koniec && !RodzajPliku(tresc.substr(domena.Etykieta, domena.Koniec - domena.Etykieta))) {
                for (; policzoneDo < bieg; ++policzoneDo)
                    if (tresc[policzoneDo] == '\n')
                        ++linia, poczatekLinii = policzoneDo + 1;
                adresy.push_back({bieg, domena.Koniec, linia, static_cast<unsigned>(bieg - poczatekLinii + 1),
                                  NaUtf8(tresc.substr(bieg, domena.Koniec - bieg), zestaw)});
                // Scanning resumes at the domain's end and a new run starts there, so finds never
                // overlap.
                pos = bieg = domena.Koniec;
                continue;
            }
        }
        pos += znak.Dlugosc;
        // A failed "@" is no name character and resets the run; a failed "%40" keeps it, because
        // "%" is one.
        if (!ZnakNazwy(znak.Punkt))
            bieg = pos;
    }
    return adresy;
}
