#include "pages/adresy/Zbieracz.h"

#include "coding/Cp1250.h"
#include "coding/Szesnastkowe.h"
#include "coding/TekstAscii.h"
#include "pages/adresy/ZnakiAdresu.h"
#include "pages/html/LicznikLinii.h"
#include "pages/html/ZnakiStrony.h"

#include <algorithm>
#include <array>

namespace {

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
        const ZnakSurowy znak = CzytajZnakSurowy(tresc, koniecCiagu, zestaw);
        if (!ZnakDomenyAdresu(znak.Punkt))
            break;
        koniecCiagu += znak.Dlugosc;
    }
    // The dots from the last one back; each count of letters stops at the
    // next dot at the latest.
    const std::string_view ciag = tresc.substr(od, koniecCiagu - od);
    for (std::size_t kropka = ciag.rfind('.'); kropka != std::string_view::npos && kropka > 0;
         kropka = ciag.rfind('.', kropka - 1)) {
        std::size_t koniec = od + kropka + 1;
        unsigned litery = 0;
        while (koniec < koniecCiagu) {
            const ZnakSurowy znak = CzytajZnakSurowy(tresc, koniec, zestaw);
            if (!LiteraAdresu(znak.Punkt))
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
        DopiszUtf8(utf8, CzytajZnakSurowy(tekst, pos, zestaw).Punkt);
    return utf8;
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
    wynik.Tekst.reserve(tresc.size());
    wynik.Zrodlo.reserve(tresc.size() + 1);
    CzytnikZnakow czytnik(tresc, 0, tresc.size(), zestaw, false);
    ZnakStrony znak;
    while (czytnik.Nastepny(znak)) {
        if (znak.Punkt < 0x80 && !znak.Drugi) {
            wynik.Tekst.push_back(static_cast<char>(znak.Punkt));
            wynik.Zrodlo.push_back(znak.Od);
            continue;
        }
        DopiszUtf8(wynik.Tekst, znak.Punkt);
        if (znak.Drugi)
            DopiszUtf8(wynik.Tekst, znak.Drugi);
        wynik.Zrodlo.resize(wynik.Tekst.size(), znak.Od);
    }
    wynik.Zrodlo.push_back(tresc.size());
    return wynik;
}

// The value of the hex digits t[od, od + ile), or -1 when one is none.
long long LiczbaSzesnastkowa(std::string_view t, std::size_t od, std::size_t ile)
{
    if (od + ile > t.size())
        return -1;
    long long wartosc = 0;
    for (std::size_t i = od; i < od + ile; ++i) {
        const int cyfra = WartoscSzesnastkowa(t[i]);
        if (cyfra < 0)
            return -1;
        wartosc = wartosc * 16 + cyfra;
    }
    return wartosc;
}

bool Surogat(long long punkt) { return punkt >= 0xD800 && punkt <= 0xDFFF; }

// One escape of a string at t[pos] ("\"): the character it stands for
// (none for a line continuation) and its length, or length 0 when it is
// none and its "\" stays as it is, as a forgiving decoder leaves it.
struct Ucieczka
{
    long long Punkt = -1;
    std::size_t Dlugosc = 0;
};

Ucieczka CzytajUcieczke(std::string_view t, std::size_t pos)
{
    if (pos + 1 >= t.size())
        return {};
    const char c = t[pos + 1];
    const auto osemkowa = [](char znak) { return znak >= '0' && znak <= '7'; };
    switch (c) {
    case 'x': {
        const long long punkt = LiczbaSzesnastkowa(t, pos + 2, 2);
        return punkt < 0 ? Ucieczka{} : Ucieczka{punkt, 4};
    }
    case 'U': { // Python's
        const long long punkt = LiczbaSzesnastkowa(t, pos + 2, 8);
        return punkt < 0 || punkt > 0x10FFFF ? Ucieczka{} : Ucieczka{Surogat(punkt) ? 0xFFFD : punkt, 10};
    }
    case 'u': {
        if (t.substr(pos + 2, 1) == "{") {
            // A script's code point of any number of digits, leading zeros aside.
            const std::size_t koniec = t.find_first_not_of("0123456789abcdefABCDEF", pos + 3);
            if (koniec == std::string_view::npos || t[koniec] != '}' || koniec == pos + 3)
                return {};
            const std::size_t cyfry = std::min(t.find_first_not_of('0', pos + 3), koniec);
            const long long punkt = koniec - cyfry > 6 ? -1
                                    : cyfry == koniec  ? 0
                                                       : LiczbaSzesnastkowa(t, cyfry, koniec - cyfry);
            if (punkt < 0 || punkt > 0x10FFFF)
                return {};
            return {Surogat(punkt) ? 0xFFFD : punkt, koniec + 1 - pos};
        }
        const long long punkt = LiczbaSzesnastkowa(t, pos + 2, 4);
        if (punkt < 0)
            return {};
        // JSON writes a character beyond the first plane as a pair of surrogates.
        if (punkt >= 0xD800 && punkt <= 0xDBFF && t.substr(pos + 6, 2) == "\\u") {
            const long long drugi = LiczbaSzesnastkowa(t, pos + 8, 4);
            if (drugi >= 0xDC00 && drugi <= 0xDFFF)
                return {0x10000 + ((punkt - 0xD800) << 10) + (drugi - 0xDC00), 12};
        }
        return {Surogat(punkt) ? 0xFFFD : punkt, 6};
    }
    case 'b': return {'\b', 2};
    case 'f': return {'\f', 2};
    case 'n': return {'\n', 2};
    case 'r': return {'\r', 2};
    case 't': return {'\t', 2};
    case 'v': return {'\v', 2};
    case '\n': return {-1, 2};
    case '\r': return {-1, t.substr(pos + 2, 1) == "\n" ? 3u : 2u};
    default: break;
    }
    if (osemkowa(c)) {
        // A script's legacy octal escape: up to three digits while the value stays a byte.
        std::size_t dlugosc = 2;
        long long punkt = c - '0';
        while (dlugosc < 4 && pos + dlugosc < t.size() && osemkowa(t[pos + dlugosc]) && punkt * 8 < 0x100) {
            punkt = punkt * 8 + (t[pos + dlugosc] - '0');
            ++dlugosc;
        }
        return {punkt, dlugosc};
    }
    // A line or paragraph separator continues the line too.
    if (t.substr(pos + 1, 3) == "\u2028" || t.substr(pos + 1, 3) == "\u2029")
        return {-1, 4};
    // Any other character stands for itself: "\"", "\\", "\/", "\@".
    std::size_t dalej = pos + 1;
    const char32_t znak = CzytajUtf8(t, dalej);
    return {static_cast<long long>(znak), dalej - pos};
}

// The escapes of JSON and script strings decoded, read once from left to
// right, so that an escaped "\" starts no escape, over the whole text:
// a harvester that decodes runs its decoders over the page it fetched,
// as it runs html.unescape and unquote, rather than parsing out scripts
// and JSON-LD first, and so finds an address escaped in a script, in
// JSON-LD (what json.loads gives) or anywhere else. Escapes are read as a
// script reads them, the forgiving way where it would fail (a "\x" with
// no two hex digits stays as it is), with Python's \U too.
void RozwinUcieczki(TekstZeZrodlem &tekst)
{
    std::string &t = tekst.Tekst;
    if (t.find('\\') == std::string::npos)
        return;
    // No escape is shorter than what it stands for: the text is decoded
    // in place, each byte written after it was read.
    std::size_t zapis = 0;
    for (std::size_t pos = 0; pos < t.size();) {
        const Ucieczka ucieczka = t[pos] == '\\' ? CzytajUcieczke(t, pos) : Ucieczka{};
        if (!ucieczka.Dlugosc) {
            t[zapis] = t[pos];
            tekst.Zrodlo[zapis++] = tekst.Zrodlo[pos++];
            continue;
        }
        std::string znak;
        if (ucieczka.Punkt >= 0)
            DopiszUtf8(znak, static_cast<char32_t>(ucieczka.Punkt));
        const std::size_t zrodlo = tekst.Zrodlo[pos];
        for (const char bajt : znak) {
            t[zapis] = bajt;
            tekst.Zrodlo[zapis++] = zrodlo;
        }
        pos += ucieczka.Dlugosc;
    }
    tekst.Zrodlo[zapis] = tekst.Zrodlo.back();
    t.resize(zapis);
    tekst.Zrodlo.resize(zapis + 1);
}

// The percent-escapes decoded, in place likewise.
void RozwinProcenty(TekstZeZrodlem &tekst)
{
    std::string &t = tekst.Tekst;
    // The bytes before the first "%" stay where they are.
    std::size_t zapis = t.find('%');
    if (zapis == std::string::npos)
        return;
    for (std::size_t pos = zapis; pos < t.size();) {
        const int starsza = t[pos] == '%' && pos + 2 < t.size() ? WartoscSzesnastkowa(t[pos + 1]) : -1;
        const int mlodsza = starsza >= 0 ? WartoscSzesnastkowa(t[pos + 2]) : -1;
        tekst.Zrodlo[zapis] = tekst.Zrodlo[pos];
        if (mlodsza >= 0) {
            t[zapis++] = static_cast<char>(starsza * 16 + mlodsza);
            pos += 3;
        } else {
            t[zapis++] = t[pos++];
        }
    }
    tekst.Zrodlo[zapis] = tekst.Zrodlo.back();
    t.resize(zapis);
    tekst.Zrodlo.resize(zapis + 1);
}

} // namespace

std::vector<ZnalezionyAdres> ZnajdzAdresyPoZdekodowaniu(std::string_view tresc, ZestawZnakow zestaw)
{
    TekstZeZrodlem tekst = BezOdwolan(tresc, zestaw);
    RozwinUcieczki(tekst);
    RozwinProcenty(tekst);
    std::vector<ZnalezionyAdres> adresy = ZnajdzAdresy(tekst.Tekst);
    LicznikLinii linie(tresc);
    for (ZnalezionyAdres &adres : adresy) {
        adres.Od = tekst.Zrodlo[adres.Od];
        adres.Do = tekst.Zrodlo[adres.Do];
        adres.Linia = linie.Linia(adres.Od);
        adres.Kolumna = static_cast<unsigned>(adres.Od - linie.PoczatekLinii() + 1);
        adres.Zdekodowany = NaUtf8(tresc.substr(adres.Od, adres.Do - adres.Od), zestaw) != adres.Adres;
    }
    return adresy;
}

std::vector<ZnalezionyAdres> ZnajdzAdresy(std::string_view tresc, ZestawZnakow zestaw)
{
    std::vector<ZnalezionyAdres> adresy;
    std::size_t bieg = 0; // where the run of name characters before pos began; matches do not overlap
    LicznikLinii linie(tresc);
    for (std::size_t pos = 0; pos < tresc.size();) {
        const ZnakSurowy znak = CzytajZnakSurowy(tresc, pos, zestaw);
        const std::size_t malpa = znak.Punkt == '@' ? 1 : tresc.substr(pos, 3) == "%40" ? 3 : 0;
        if (malpa && bieg < pos) {
            const Domena domena = ZnajdzDomene(tresc, pos + malpa, zestaw);
            if (domena.Koniec && !RodzajPliku(tresc.substr(domena.Etykieta, domena.Koniec - domena.Etykieta))) {
                const unsigned linia = linie.Linia(bieg);
                adresy.push_back({bieg, domena.Koniec, linia, static_cast<unsigned>(bieg - linie.PoczatekLinii() + 1),
                                  NaUtf8(tresc.substr(bieg, domena.Koniec - bieg), zestaw)});
                pos = bieg = domena.Koniec;
                continue;
            }
        }
        pos += znak.Dlugosc;
        if (!ZnakNazwyAdresu(znak.Punkt))
            bieg = pos;
    }
    return adresy;
}
