#pragma once

#include "coding/OchronaSkryptem.h"
#include "pages/MiejscaAdresow.h"
#include "pages/OchronaNaStronie.h"
#include "pages/Przepisywanie.h"
#include "pages/adresy/Zbieracz.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AdresNaStronie
{
    ZnalezionyAdres Adres;
    OpisMiejsca Miejsce;
    // At the script level, for a decoding harvester: why the rewrite leaves
    // the address readable (Miejsce.DoPrzepisania is then false).
    std::optional<PowodZostawienia> PowodOchrony;
};

// What a harvester would take from one page of the run.
struct SprawdzonyPlik
{
    std::string Nazwa;               // the path, or "-" for standard input
    std::optional<std::string> Blad; // why it could not be read or looked at
    std::vector<AdresNaStronie> Adresy;
    std::size_t Pominiete = 0; // finds left out where the rewrite leaves them alone
    // Elements the script level protects (a valid payload), no address of
    // the page's; and whether the page has them but no script element
    // that loads zaveron.js, without which they stay dead.
    std::size_t ChronioneSkryptem = 0;
    bool BezSkryptu = false;
};

// Looks for plain addresses in one page's bytes as a harvester would: its finds in `plik.Adresy`, or why it
// cannot be looked at in `plik.Blad`. Given `pomin`, what the rewrite
// leaves alone is left out and counted (as OpcjeSprawdzania::Pomin).
// Protected elements are counted, and a page that has some without loading
// the script `nazwaSkryptu` is marked: a script element whose src names the
// file, and given `wczytuje`, leads to it (OchronaNaStronie.h).
// With `poziom` Skrypt and `dekoduj`, an address the script level's
// rewrite reports it leaves readable is not DoPrzepisania, and says why.
void SprawdzStrone(std::string_view tresc, bool dekoduj, SprawdzonyPlik &plik,
                   const std::vector<std::string> *pomin = nullptr, std::string_view nazwaSkryptu = NazwaSkryptuOchrony,
                   const WczytanieSkryptu &wczytuje = {}, SposobOchrony poziom = SposobOchrony::Odwolania);

// The same for an XML document, read in the set of its declaration, its
// places and what PrzepiszXml does with them as OpiszMiejscaXml gives them.
void SprawdzXml(std::string_view tresc, bool dekoduj, SprawdzonyPlik &plik,
                const std::vector<std::string> *pomin = nullptr);
