#include "files/ProfilIni.h"

#include "coding/TekstAscii.h"
#include "files/Linie.h"
#include "files/PlikZwykly.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

bool Odstep(char znak) { return znak == ' ' || znak == '\t'; }

// Blanks around names and keys: space and tab.
std::string_view Przytnij(std::string_view tekst)
{
    while (!tekst.empty() && Odstep(tekst.front()))
        tekst.remove_prefix(1);
    while (!tekst.empty() && Odstep(tekst.back()))
        tekst.remove_suffix(1);
    return tekst;
}

// What a line is. A section line starts with "[" after blanks, its name
// ending at the first "]"; a comment with ";"; an entry holds "=", its key
// before it. Blank lines and other text are neither.
struct RodzajLinii
{
    enum
    {
        Pusta,
        Sekcja,
        Komentarz,
        Wpis,
        Inna,
    } Rodzaj;
    std::string_view Nazwa; // of the section, or the key of the entry
};

RodzajLinii Rozpoznaj(std::string_view linia)
{
    const std::string_view przycieta = Przytnij(linia);
    if (przycieta.empty())
        return {RodzajLinii::Pusta, {}};
    if (przycieta.front() == '[')
        return {RodzajLinii::Sekcja, Przytnij(przycieta.substr(1, przycieta.find(']', 1) - 1))};
    if (przycieta.front() == ';')
        return {RodzajLinii::Komentarz, {}};
    const auto rowna = linia.find('=');
    if (rowna == std::string_view::npos)
        return {RodzajLinii::Inna, {}};
    return {RodzajLinii::Wpis, Przytnij(linia.substr(0, rowna))};
}

constexpr std::string_view KoniecLinii = "\r\n";

// The entries to write grouped by section, in the order they first come;
// a key written twice keeps its first place and takes its last value, as
// writing them one by one would give.
struct KluczDoZapisu
{
    std::string_view Nazwa;
    std::string_view Wartosc;
    bool Zapisany = false;
};

struct SekcjaDoZapisu
{
    std::string_view Nazwa;
    std::vector<KluczDoZapisu> Klucze;
    bool Znaleziona = false; // its first section line was passed
};

std::vector<SekcjaDoZapisu> Pogrupuj(std::span<const Wpis> wpisy)
{
    std::vector<SekcjaDoZapisu> sekcje;
    for (const Wpis &wpis : wpisy) {
        auto sekcja = std::find_if(sekcje.begin(), sekcje.end(),
                                   [&](const SekcjaDoZapisu &s) { return RowneBezWielkosci(s.Nazwa, wpis.Sekcja); });
        if (sekcja == sekcje.end())
            sekcja = sekcje.insert(sekcje.end(), SekcjaDoZapisu{wpis.Sekcja, {}});
        auto klucz = std::find_if(sekcja->Klucze.begin(), sekcja->Klucze.end(),
                                  [&](const KluczDoZapisu &k) { return RowneBezWielkosci(k.Nazwa, wpis.Klucz); });
        if (klucz == sekcja->Klucze.end())
            sekcja->Klucze.push_back({wpis.Klucz, wpis.Wartosc});
        else
            klucz->Wartosc = wpis.Wartosc;
    }
    return sekcje;
}

void DopiszWpis(std::string &wynik, const KluczDoZapisu &klucz)
{
    wynik.append(klucz.Nazwa).append("=").append(klucz.Wartosc).append(KoniecLinii);
}

// A change of the old content: the bytes from Od to Do give way to Tekst.
struct Zmiana
{
    std::size_t Od;
    std::size_t Do;
    std::string Tekst;
};

} // namespace

std::string_view JakUslugaSystemu(std::string_view wartosc)
{
    wartosc = Przytnij(wartosc);
    if (wartosc.size() >= 2 && (wartosc.front() == '"' || wartosc.front() == '\'') && wartosc.back() == wartosc.front())
        wartosc = wartosc.substr(1, wartosc.size() - 2);
    return wartosc;
}

std::vector<std::optional<std::string>> CzytajWpisyZTresci(std::string_view tresc,
                                                           std::span<const MiejsceWpisu> miejsca)
{
    std::vector<std::optional<std::string>> wartosci(miejsca.size());
    // Only the first section of a name is searched, and in it the first key.
    std::vector<char> sekcjaMinieta(miejsca.size(), false);
    std::vector<char> wBiezacej(miejsca.size(), false);
    KazdaLinia(tresc, [&](const Linia &, std::string_view tekst) {
        const RodzajLinii linia = Rozpoznaj(tekst);
        if (linia.Rodzaj == RodzajLinii::Sekcja) {
            for (std::size_t i = 0; i < miejsca.size(); ++i) {
                wBiezacej[i] = !sekcjaMinieta[i] && RowneBezWielkosci(linia.Nazwa, miejsca[i].Sekcja);
                sekcjaMinieta[i] = sekcjaMinieta[i] || wBiezacej[i];
            }
        } else if (linia.Rodzaj == RodzajLinii::Wpis) {
            for (std::size_t i = 0; i < miejsca.size(); ++i)
                if (wBiezacej[i] && !wartosci[i] && RowneBezWielkosci(linia.Nazwa, miejsca[i].Klucz))
                    wartosci[i] = std::string(tekst.substr(tekst.find('=') + 1).substr(0, NajdluzszaWartosc));
        }
    });
    return wartosci;
}

std::optional<std::string> CzytajWpisZTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz)
{
    const MiejsceWpisu miejsce{sekcja, klucz};
    return CzytajWpisyZTresci(tresc, std::span(&miejsce, 1)).front();
}

std::string WpiszDoTresci(std::string_view tresc, std::span<const Wpis> wpisy)
{
    std::vector<SekcjaDoZapisu> sekcje = Pogrupuj(wpisy);
    std::vector<Zmiana> zmiany; // in the order of the content

    // The section being passed when it is one to write into, and where its
    // new keys go: after its last line that is neither blank nor a comment,
    // so that comments following it stay after them.
    SekcjaDoZapisu *biezaca = nullptr;
    std::size_t miejsceNowych = 0;
    bool bezKoncaLinii = false; // that line ends the file without a line end
    const auto DopiszBrakujace = [&] {
        if (!biezaca)
            return;
        std::string nowe(bezKoncaLinii ? KoniecLinii : std::string_view());
        for (const KluczDoZapisu &klucz : biezaca->Klucze)
            if (!klucz.Zapisany)
                DopiszWpis(nowe, klucz);
        if (nowe.size() > (bezKoncaLinii ? KoniecLinii.size() : 0))
            zmiany.push_back({miejsceNowych, miejsceNowych, std::move(nowe)});
        biezaca = nullptr;
    };

    KazdaLinia(tresc, [&](const Linia &linia, std::string_view tekst) {
        const RodzajLinii rodzaj = Rozpoznaj(tekst);
        const bool bezKonca = linia.KoniecZKoncem == linia.Koniec;
        if (rodzaj.Rodzaj == RodzajLinii::Sekcja) {
            DopiszBrakujace();
            for (SekcjaDoZapisu &sekcja : sekcje)
                if (!sekcja.Znaleziona && RowneBezWielkosci(rodzaj.Nazwa, sekcja.Nazwa)) {
                    sekcja.Znaleziona = true;
                    biezaca = &sekcja;
                    break;
                }
            miejsceNowych = linia.KoniecZKoncem;
            bezKoncaLinii = bezKonca;
            return;
        }
        if (!biezaca || rodzaj.Rodzaj == RodzajLinii::Pusta || rodzaj.Rodzaj == RodzajLinii::Komentarz)
            return;
        miejsceNowych = linia.KoniecZKoncem;
        bezKoncaLinii = bezKonca;
        if (rodzaj.Rodzaj != RodzajLinii::Wpis)
            return;
        for (KluczDoZapisu &klucz : biezaca->Klucze)
            if (!klucz.Zapisany && RowneBezWielkosci(rodzaj.Nazwa, klucz.Nazwa)) {
                // The entry is rewritten where it stands; its key keeps its spelling.
                klucz.Zapisany = true;
                std::string wartosc(klucz.Wartosc);
                if (bezKonca)
                    wartosc += KoniecLinii;
                zmiany.push_back({linia.Poczatek + tekst.find('=') + 1, linia.Koniec, std::move(wartosc)});
                bezKoncaLinii = false;
                break;
            }
    });
    DopiszBrakujace();

    std::size_t rozmiar = tresc.size();
    for (const Zmiana &zmiana : zmiany)
        rozmiar += zmiana.Tekst.size();
    for (const Wpis &wpis : wpisy)
        rozmiar += wpis.Sekcja.size() + wpis.Klucz.size() + wpis.Wartosc.size() + 8;
    std::string wynik;
    wynik.reserve(rozmiar);
    std::size_t skopiowane = 0;
    for (const Zmiana &zmiana : zmiany) {
        wynik.append(tresc.substr(skopiowane, zmiana.Od - skopiowane)).append(zmiana.Tekst);
        skopiowane = zmiana.Do;
    }
    wynik.append(tresc.substr(skopiowane));

    // Sections the file lacks go at its end.
    for (const SekcjaDoZapisu &sekcja : sekcje) {
        if (sekcja.Znaleziona)
            continue;
        if (!wynik.empty() && wynik.back() != '\n' && wynik.back() != '\r')
            wynik.append(KoniecLinii);
        wynik.append("[").append(sekcja.Nazwa).append("]").append(KoniecLinii);
        for (const KluczDoZapisu &klucz : sekcja.Klucze)
            DopiszWpis(wynik, klucz);
    }
    return wynik;
}

std::string WpiszDoTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz,
                          std::string_view wartosc)
{
    const Wpis wpis{sekcja, klucz, wartosc};
    return WpiszDoTresci(tresc, std::span(&wpis, 1));
}

void ZapiszWpisy(const std::string &plik, std::span<const Wpis> wpisy, const std::function<void()> &przedZastapieniem)
{
    // When another program changes the file between the read and the
    // replacement, the entries are written again into what it left.
    for (int proba = 1;; ++proba) {
        std::optional<TozsamoscPliku> tozsamosc; // none: the file was missing
        std::string tresc;
        {
            // The old content need not stay while the new one is written.
            std::optional<PrzeczytanyPlik> stary;
            try {
                stary = CzytajZwyklyPlik(plik);
                tozsamosc = stary->Tozsamosc;
            } catch (const BladPliku &blad) {
                if (blad.Kod() != ENOENT)
                    throw; // there, but unreadable: never overwrite what we cannot keep
            }
            tresc = WpiszDoTresci(stary ? std::string_view(stary->Tresc) : std::string_view(), wpisy);
        }
        if (przedZastapieniem)
            przedZastapieniem();
        try {
            // The profile service writes in place, so a file whose owner
            // cannot be kept is still written.
            ZastapZwyklyPlik(plik, tresc, tozsamosc ? &*tozsamosc : nullptr, Trwalosc::Natychmiast,
                             GdyWlascicielaNieDaSieZachowac::ZapiszNaMiejscu);
            return;
        } catch (const BladPliku &blad) {
            if (proba == 3 || blad.Powod() != Tr(PowodZmienionyPlik))
                throw;
        }
    }
}
