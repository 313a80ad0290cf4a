#include "pages/Zbieracz.h"

#include "coding/Cp1250.h"
#include "coding/Szesnastkowe.h"
#include "coding/TekstAscii.h"
#include "pages/LicznikLinii.h"
#include "pages/ZnakiAdresu.h"
#include "pages/ZnakiStrony.h"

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
    CzytnikZnakow czytnik(tresc, 0, tresc.size(), zestaw, false);
    ZnakStrony znak;
    while (czytnik.Nastepny(znak)) {
        DopiszUtf8(wynik.Tekst, znak.Punkt);
        if (znak.Drugi)
            DopiszUtf8(wynik.Tekst, znak.Drugi);
        wynik.Zrodlo.resize(wynik.Tekst.size(), znak.Od);
    }
    wynik.Zrodlo.push_back(tresc.size());
    return wynik;
}

TekstZeZrodlem BezProcentow(const TekstZeZrodlem &tekst)
{
    TekstZeZrodlem wynik;
    const std::string &t = tekst.Tekst;
    for (std::size_t pos = 0; pos < t.size();) {
        const int starsza = t[pos] == '%' && pos + 2 < t.size() ? WartoscSzesnastkowa(t[pos + 1]) : -1;
        const int mlodsza = starsza >= 0 ? WartoscSzesnastkowa(t[pos + 2]) : -1;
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
