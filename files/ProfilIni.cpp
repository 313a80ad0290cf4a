#include "files/ProfilIni.h"

#include "coding/TekstAscii.h"
#include "files/PlikZwykly.h"

#include <cerrno>
#include <vector>

namespace {

// One line of the file: its bytes without the line end, and where the
// line end stops.
struct Linia
{
    std::size_t Poczatek = 0;
    std::size_t Koniec = 0;        // end of the content
    std::size_t KoniecZKoncem = 0; // after CR LF, LF or CR
};

std::vector<Linia> Linie(std::string_view tresc)
{
    std::vector<Linia> linie;
    std::size_t pos = 0;
    while (pos < tresc.size()) {
        Linia linia;
        linia.Poczatek = pos;
        while (pos < tresc.size() && tresc[pos] != '\r' && tresc[pos] != '\n')
            ++pos;
        linia.Koniec = pos;
        if (pos < tresc.size() && tresc[pos] == '\r')
            ++pos;
        if (pos < tresc.size() && tresc[pos] == '\n')
            ++pos;
        linia.KoniecZKoncem = pos;
        linie.push_back(linia);
    }
    return linie;
}

// Blanks around names and keys: space and tab.
std::string_view Przytnij(std::string_view tekst) { return BezOdstepow(tekst, " \t"); }

// The section's name when the line is a section line.
std::optional<std::string_view> NazwaSekcji(std::string_view linia)
{
    linia = Przytnij(linia);
    if (!linia.starts_with('['))
        return std::nullopt;
    linia.remove_prefix(1);
    return Przytnij(linia.substr(0, linia.find(']')));
}

bool JestKomentarzem(std::string_view linia) { return Przytnij(linia).starts_with(';'); }

// The key of an entry line, or nothing for comments and lines without "=".
std::optional<std::string_view> KluczWpisu(std::string_view linia)
{
    const auto rowna = linia.find('=');
    if (rowna == std::string_view::npos || JestKomentarzem(linia))
        return std::nullopt;
    return Przytnij(linia.substr(0, rowna));
}

// Where the first section of that name and its lines lie.
struct Sekcja
{
    std::size_t Naglowek = 0; // index of the section line
    std::size_t Koniec = 0;   // index of the first line after the section
};

std::optional<Sekcja> ZnajdzSekcje(std::string_view tresc, const std::vector<Linia> &linie, std::string_view nazwa)
{
    const auto tekst = [&](const Linia &l) { return tresc.substr(l.Poczatek, l.Koniec - l.Poczatek); };
    for (std::size_t i = 0; i < linie.size(); ++i) {
        const auto naglowek = NazwaSekcji(tekst(linie[i]));
        if (!naglowek || !RowneBezWielkosci(*naglowek, nazwa))
            continue;
        std::size_t koniec = i + 1;
        while (koniec < linie.size() && !NazwaSekcji(tekst(linie[koniec])))
            ++koniec;
        return Sekcja{i, koniec};
    }
    return std::nullopt;
}

std::optional<std::size_t> ZnajdzWpis(std::string_view tresc, const std::vector<Linia> &linie, const Sekcja &sekcja,
                                      std::string_view klucz)
{
    for (std::size_t i = sekcja.Naglowek + 1; i < sekcja.Koniec; ++i) {
        const auto tekst = tresc.substr(linie[i].Poczatek, linie[i].Koniec - linie[i].Poczatek);
        const auto znaleziony = KluczWpisu(tekst);
        if (znaleziony && RowneBezWielkosci(*znaleziony, klucz))
            return i;
    }
    return std::nullopt;
}

constexpr std::string_view KoniecLinii = "\r\n";

} // namespace

std::optional<std::string> CzytajWpisZTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz)
{
    const auto linie = Linie(tresc);
    const auto znaleziona = ZnajdzSekcje(tresc, linie, sekcja);
    if (!znaleziona)
        return std::nullopt;
    const auto wpis = ZnajdzWpis(tresc, linie, *znaleziona, klucz);
    if (!wpis)
        return std::nullopt;
    const Linia &linia = linie[*wpis];
    const auto tekst = tresc.substr(linia.Poczatek, linia.Koniec - linia.Poczatek);
    return std::string(tekst.substr(tekst.find('=') + 1).substr(0, NajdluzszaWartosc));
}

std::string WpiszDoTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz,
                          std::string_view wartosc)
{
    const auto linie = Linie(tresc);
    const auto znaleziona = ZnajdzSekcje(tresc, linie, sekcja);
    std::string wynik;
    wynik.reserve(tresc.size() + sekcja.size() + klucz.size() + wartosc.size() + 8);

    if (!znaleziona) {
        wynik = tresc;
        if (!wynik.empty() && wynik.back() != '\n' && wynik.back() != '\r')
            wynik += KoniecLinii;
        wynik.append("[").append(sekcja).append("]").append(KoniecLinii);
        wynik.append(klucz).append("=").append(wartosc).append(KoniecLinii);
        return wynik;
    }

    if (const auto wpis = ZnajdzWpis(tresc, linie, *znaleziona, klucz)) {
        // The entry is rewritten where it stands; its key keeps its spelling.
        const Linia &linia = linie[*wpis];
        const std::size_t rowna = tresc.find('=', linia.Poczatek);
        wynik.append(tresc.substr(0, rowna + 1)).append(wartosc);
        const auto koniec = tresc.substr(linia.Koniec, linia.KoniecZKoncem - linia.Koniec);
        wynik.append(koniec.empty() ? KoniecLinii : koniec);
        wynik.append(tresc.substr(linia.KoniecZKoncem));
        return wynik;
    }

    // A new key goes after the section's last line that is neither blank nor
    // a comment, so that comments following it stay after it.
    std::size_t po = znaleziona->Naglowek;
    for (std::size_t i = znaleziona->Naglowek + 1; i < znaleziona->Koniec; ++i) {
        const auto tekst = tresc.substr(linie[i].Poczatek, linie[i].Koniec - linie[i].Poczatek);
        if (!Przytnij(tekst).empty() && !JestKomentarzem(tekst))
            po = i;
    }
    const Linia &linia = linie[po];
    wynik.append(tresc.substr(0, linia.KoniecZKoncem));
    if (linia.KoniecZKoncem == linia.Koniec)
        wynik.append(KoniecLinii);
    wynik.append(klucz).append("=").append(wartosc).append(KoniecLinii);
    wynik.append(tresc.substr(linia.KoniecZKoncem));
    return wynik;
}

void ZapiszWpisy(const std::string &plik, std::span<const Wpis> wpisy)
{
    // When another program changes the file between the read and the
    // replacement, the entries are written again into what it left.
    for (int proba = 1;; ++proba) {
        std::optional<PrzeczytanyPlik> stary;
        try {
            stary = CzytajZwyklyPlik(plik);
        } catch (const BladPliku &blad) {
            if (blad.Kod() != ENOENT)
                throw; // there, but unreadable: never overwrite what we cannot keep
        }
        std::string tresc = stary ? std::move(stary->Tresc) : std::string();
        for (const Wpis &wpis : wpisy)
            tresc = WpiszDoTresci(tresc, wpis.Sekcja, wpis.Klucz, wpis.Wartosc);
        try {
            // The profile service writes in place, so a file whose owner
            // cannot be kept is still written.
            ZastapZwyklyPlik(plik, tresc, stary ? &stary->Tozsamosc : nullptr, Trwalosc::Natychmiast,
                             GdyWlascicielaNieDaSieZachowac::ZapiszNaMiejscu);
            return;
        } catch (const BladPliku &blad) {
            if (proba == 3 || blad.Powod() != PowodZmienionyPlik)
                throw;
        }
    }
}
