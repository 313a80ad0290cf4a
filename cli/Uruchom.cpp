#include "cli/Uruchom.h"

#include "cli/Argumenty.h"
#include "cli/BladUzycia.h"
#include "cli/Jezyk.h"
#include "cli/Pomoc.h"
#include "cli/PrzepisywaniePlikow.h"
#include "cli/SprawdzaniePlikow.h"
#include "coding/Losowanie.h"
#include "coding/OchronaSkryptem.h"
#include "coding/Odsylacz.h"
#include "coding/OdsylaczUnicode.h"
#include "files/Deskryptor.h"
#include "files/PlikZwykly.h"
#include "pages/adresy/Zbieracz.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <random>

namespace {

constexpr int StatusBleduUzycia = 2;
constexpr int StatusBledu = 1;

// The code in UTF-8, or its bytes as the window's Copy gives them.
std::string KodOdsylacza(const Argumenty &argumenty)
{
    if (argumenty.Unicode)
        return ZlozOdsylaczUnicode(argumenty.DaneUnicode, ZrodloKrokow(argumenty.Ziarno)).Kod + "\n";
    return ZlozOdsylacz(argumenty.Dane, ZrodloKrokow(argumenty.Ziarno)).Kod + "\n";
}

// Whether a text would give a harvester an address: one it finds, or the
// link's own address in any case.
bool MaAdres(std::string_view tekst, std::string_view adres)
{
    const auto male = [](std::string_view napis) {
        std::string wynik(napis);
        std::transform(wynik.begin(), wynik.end(), wynik.begin(),
                       [](unsigned char znak) { return static_cast<char>(std::tolower(znak)); });
        return wynik;
    };
    return !ZnajdzAdresy(tekst).empty() || male(tekst).find(male(adres)) != std::string::npos;
}

// The protected element of --ochrona skrypt: the script is written first
// (when asked), so that a failed write leaves no element to paste; the tag
// that loads it goes to standard error, once.
int ElementZeSkryptem(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    const UstawieniaUnicode &dane = argumenty.DaneUnicode;
    ElementOchrony element;
    element.Href = HrefMailto(dane);
    element.StronaKontaktu = argumenty.StronaKontaktu;
    if (MaAdres(dane.Tekst, dane.Adres)) {
        element.TekstUkryty = dane.Tekst;
        element.TrescHtml = TekstDoHtml(argumenty.TekstZastepczy.empty() ? std::string(DomyslnyTekstZastepczy)
                                                                         : argumenty.TekstZastepczy);
    } else {
        element.TrescHtml = TekstDoHtml(dane.Tekst);
    }
    const std::uint16_t klucz = argumenty.Ziarno ? KluczOchrony(*argumenty.Ziarno, dane.Adres, 0)
                                                 : static_cast<std::uint16_t>(std::random_device{}());
    const std::string_view skrypt = SkryptOchrony();
    if (argumenty.SciezkaSkryptu) {
        try {
            ZapiszPlikBezDowiazan(*argumenty.SciezkaSkryptu, skrypt);
        } catch (const BladPliku &blad) {
            bledy << "zaveron-cli: " << *argumenty.SciezkaSkryptu << ": " << blad.what() << "\n";
            return StatusBledu;
        }
    }
    wyjscie << ZlozElementOchrony(element, klucz) << "\n";
    if (argumenty.Cicho)
        return 0;
    const std::string nazwa =
        argumenty.SciezkaSkryptu ? NazwaPliku(*argumenty.SciezkaSkryptu) : std::string(NazwaSkryptuOchrony);
    bledy << "zaveron-cli: "
          << Wstaw(Tr("raz na każdej stronie z odsyłaczem (src względem strony): %s"),
                   {"<script src=\"" + TekstDoHtml(nazwa) + "\" integrity=\"" + SkrotSri(skrypt) +
                    "\" crossorigin=\"anonymous\" defer></script>"})
          << "\n";
    if (argumenty.SciezkaSkryptu)
        bledy << "zaveron-cli: " << Wstaw(Tr("skrypt zapisany w %s"), {*argumenty.SciezkaSkryptu}) << "\n";
    else
        bledy << "zaveron-cli: " << Tr("skryptu nie zapisano; zapisze go --skrypt ŚCIEŻKA") << "\n";
    return 0;
}

int Wykonaj(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    switch (argumenty.TrybPracy) {
    case Tryb::Pomoc: wyjscie << TekstPomocy(); return 0;
    case Tryb::Wersja: wyjscie << TekstWersji(); return 0;
    case Tryb::Przepisz: return PrzepiszPliki(argumenty, wyjscie, bledy);
    case Tryb::Sprawdz: return SprawdzPliki(argumenty, wyjscie, bledy);
    case Tryb::Odsylacz: break;
    }
    if (argumenty.Ochrona == SposobOchrony::Skrypt)
        return ElementZeSkryptem(argumenty, wyjscie, bledy);
    wyjscie << KodOdsylacza(argumenty);
    return 0;
}

} // namespace

int Uruchom(const std::vector<std::string> &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    // For the check, 1 means "addresses found"; its failures have a status of their own.
    int statusBledu = StatusBledu;
    try {
        const Argumenty czytane = CzytajArgumenty(argumenty);
        if (czytane.TrybPracy == Tryb::Sprawdz)
            statusBledu = StatusNieczytelne;
        const int status = Wykonaj(czytane, wyjscie, bledy);
        // A script must not take a cut-off output for a whole one.
        if (!(wyjscie << std::flush)) {
            bledy << "zaveron-cli: " << Tr("nie udało się zapisać na standardowe wyjście") << "\n";
            return statusBledu;
        }
        return status;
    } catch (const BladUzycia &blad) {
        bledy << "zaveron-cli: " << blad.what() << "\n";
        return StatusBleduUzycia;
    } catch (const std::exception &blad) {
        bledy << "zaveron-cli: " << blad.what() << "\n";
        return statusBledu;
    }
}
