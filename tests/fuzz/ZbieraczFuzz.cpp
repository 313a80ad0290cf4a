// The harvester of the check and the places it names, on a page of any
// bytes, checked by their properties: finds lie inside the page in order,
// without overlap, at the line and column they claim, and hold what the
// page holds there; every find has a place, and only a place the rewrite
// writes in can be fixable.

#include "coding/Cp1250.h"
#include "pages/SprawdzanieStron.h"
#include "pages/adresy/Zbieracz.h"
#include "pages/html/ZestawZnakow.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Blad(const char *co, std::string_view strona)
{
    std::cerr << co << " in [" << strona << "]\n";
    std::abort();
}

void SprawdzMiejsce(std::string_view strona, const ZnalezionyAdres &adres, std::size_t poprzedniKoniec)
{
    if (adres.Od < poprzedniKoniec || adres.Od >= adres.Do || adres.Do > strona.size())
        Blad("a find out of place", strona);
    // LF, CR LF and a lone CR each end a line, as editors show them.
    const std::string_view przed = strona.substr(0, adres.Od);
    std::size_t linia = 1, poczatekLinii = 0;
    for (std::size_t i = 0; i < przed.size(); ++i)
        if (przed[i] == '\n' || (przed[i] == '\r' && (i + 1 == strona.size() || strona[i + 1] != '\n'))) {
            ++linia;
            poczatekLinii = i + 1;
        }
    if (adres.Linia != linia || adres.Kolumna != adres.Od - poczatekLinii + 1)
        Blad("a wrong line or column", strona);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    const std::string_view strona(reinterpret_cast<const char *>(dane), rozmiar);

    std::size_t koniec = 0;
    for (const ZnalezionyAdres &adres : ZnajdzAdresy(strona)) {
        SprawdzMiejsce(strona, adres, koniec);
        koniec = adres.Do;
        const std::string_view bajty = strona.substr(adres.Od, adres.Do - adres.Od);
        if (adres.Adres != bajty ||
            (bajty.find('@') == std::string_view::npos && bajty.find("%40") == std::string_view::npos))
            Blad("a find that is not the page's bytes", strona);
    }

    SprawdzonyPlik plik;
    SprawdzStrone(strona, false, plik);
    const ZestawStrony zestaw = RozpoznajZestaw(strona);
    if (!plik.Blad && plik.Adresy.size() != ZnajdzAdresy(strona, zestaw.Zestaw).size())
        Blad("the check's finds are not the harvester's", strona);
    for (const AdresNaStronie &adres : plik.Adresy)
        if (adres.Miejsce.DoPrzepisania &&
            (adres.Miejsce.Gdzie == MiejsceAdresu::Styl || adres.Miejsce.Gdzie == MiejsceAdresu::Komentarz ||
             zestaw.Wynik != ZestawStrony::Rodzaj::Znany))
            Blad("fixable where the rewrite does not write", strona);

    // Windows-1250 reads every byte as a character: the find is its UTF-8.
    koniec = 0;
    for (const ZnalezionyAdres &adres : ZnajdzAdresy(strona, ZestawZnakow::Windows1250)) {
        SprawdzMiejsce(strona, adres, koniec);
        koniec = adres.Do;
        if (adres.Adres != Cp1250NaUtf8(strona.substr(adres.Od, adres.Do - adres.Od)))
            Blad("a Windows-1250 find that is not the page's characters", strona);
    }

    koniec = 0;
    for (const ZnalezionyAdres &adres : ZnajdzAdresyPoZdekodowaniu(strona, ZestawZnakow::Utf8)) {
        SprawdzMiejsce(strona, adres, koniec);
        koniec = adres.Do;
    }
    return 0;
}
