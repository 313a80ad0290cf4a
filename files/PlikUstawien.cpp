#include "files/PlikUstawien.h"

#include "files/Blad.h"
#include "files/FolderProgramu.h"
#include "files/PlikTymczasowy.h"
#include "files/PlikZwykly.h"
#include "files/ProfilIni.h"
#include "files/RegulaLiczb.h"

#include <array>

namespace {

constexpr const char *Dane = "Dane";
constexpr const char *Opcje = "Opcje";

std::string CzytajTekst(std::string_view tresc, const char *sekcja, const char *klucz, const char *domyslny)
{
    return CzytajWpisZTresci(tresc, sekcja, klucz).value_or(domyslny);
}

std::optional<std::int32_t> CzytajNumer(std::string_view tresc, const char *sekcja, const char *klucz)
{
    const auto tekst = CzytajWpisZTresci(tresc, sekcja, klucz);
    return tekst ? CzytajLiczbe(*tekst) : std::nullopt;
}

bool CzytajFlage(std::string_view tresc, const char *klucz, bool domyslna)
{
    const auto numer = CzytajNumer(tresc, Opcje, klucz);
    return numer ? *numer != 0 : domyslna;
}

const char *Flaga(bool wlaczona) { return wlaczona ? "1" : "0"; }

} // namespace

Ustawienia DomyslneUstawienia()
{
    Ustawienia u;
    u.Tekst = DomyslnyTekst;
    u.Adres = DomyslnyAdres;
    u.Temat = DomyslnyTemat;
    return u;
}

Ustawienia CzytajUstawienia(const std::string &folder)
{
    std::string tresc; // a missing or unreadable file reads as an empty one
    try {
        tresc = CzytajZwyklyPlik(folder + NazwaPlikuUstawien).Tresc;
    } catch (const BladPliku &) {
    }

    const Ustawienia domyslne = DomyslneUstawienia();
    Ustawienia u;
    u.Tekst = CzytajTekst(tresc, Dane, "Tekst", DomyslnyTekst);
    u.Adres = CzytajTekst(tresc, Dane, "Adres", DomyslnyAdres);
    u.Temat = CzytajTekst(tresc, Dane, "Temat", DomyslnyTemat);
    u.KonwertujDoISO = CzytajFlage(tresc, "KonwertujDoISO", domyslne.KonwertujDoISO);
    u.SzyfrujTresc = CzytajFlage(tresc, "SzyfrujTresc", domyslne.SzyfrujTresc);
    u.UzywajJavaScriptu = CzytajFlage(tresc, "UzywajJavaScriptu", domyslne.UzywajJavaScriptu);
    u.SzyfrujCoZnak = OgraniczKrok(CzytajNumer(tresc, Opcje, "SzyfrujCoZnak").value_or(domyslne.SzyfrujCoZnak));
    return u;
}

Ustawienia CzytajUstawienia() { return CzytajUstawienia(FolderProgramu()); }

void ZapiszUstawienia(const Ustawienia &u, const std::string &folder)
{
    const std::string sciezka = folder + NazwaPlikuUstawien;
    const std::string krok = std::to_string(u.SzyfrujCoZnak);
    const std::array<Wpis, 7> wpisy = {{
        {Dane, "Tekst", u.Tekst},
        {Dane, "Adres", u.Adres},
        {Dane, "Temat", u.Temat},
        {Opcje, "KonwertujDoISO", Flaga(u.KonwertujDoISO)},
        {Opcje, "SzyfrujTresc", Flaga(u.SzyfrujTresc)},
        {Opcje, "UzywajJavaScriptu", Flaga(u.UzywajJavaScriptu)},
        {Opcje, "SzyfrujCoZnak", krok},
    }};
    try {
        ZapiszWpisy(sciezka, wpisy);
    } catch (const BladPliku &) {
        throw Blad("Unable to write to " + sciezka);
    }
    UsunPorzuconeTymczasowe(sciezka);
}

void ZapiszUstawienia(const Ustawienia &u) { ZapiszUstawienia(u, FolderProgramu()); }
