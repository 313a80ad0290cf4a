#include "files/PlikUstawien.h"

#include "files/Blad.h"
#include "files/PlikTymczasowy.h"
#include "files/PlikZwykly.h"
#include "files/ProfilIni.h"
#include "files/RegulaLiczb.h"

#include <array>

namespace {

constexpr const char *Dane = "Dane";
constexpr const char *Opcje = "Opcje";

// A flag or the step, by the number rule; nothing when missing or no
// number. The value as the platform's service reads it, so that a hand
// edit ("5 ", "\"6\"") reads as it does on Windows.
std::optional<std::int32_t> Numer(const std::optional<std::string> &tekst)
{
    return tekst ? CzytajLiczbe(JakUslugaSystemu(*tekst)) : std::nullopt;
}

bool CzytajFlage(const std::optional<std::string> &tekst, bool domyslna)
{
    const auto numer = Numer(tekst);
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

    // The seven entries in one pass over the file.
    const std::array<MiejsceWpisu, 7> miejsca = {{
        {Dane, "Tekst"},
        {Dane, "Adres"},
        {Dane, "Temat"},
        {Opcje, "KonwertujDoISO"},
        {Opcje, "SzyfrujTresc"},
        {Opcje, "UzywajJavaScriptu"},
        {Opcje, "SzyfrujCoZnak"},
    }};
    const auto w = CzytajWpisyZTresci(tresc, miejsca);
    const Ustawienia domyslne = DomyslneUstawienia();
    Ustawienia u;
    u.Tekst = w[0].value_or(domyslne.Tekst);
    u.Adres = w[1].value_or(domyslne.Adres);
    u.Temat = w[2].value_or(domyslne.Temat);
    u.KonwertujDoISO = CzytajFlage(w[3], domyslne.KonwertujDoISO);
    u.SzyfrujTresc = CzytajFlage(w[4], domyslne.SzyfrujTresc);
    u.UzywajJavaScriptu = CzytajFlage(w[5], domyslne.UzywajJavaScriptu);
    u.SzyfrujCoZnak = OgraniczKrok(Numer(w[6]).value_or(domyslne.SzyfrujCoZnak));
    return u;
}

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
