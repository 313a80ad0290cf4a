#include "pages/SprawdzanieStron.h"

#include "coding/OchronaSkryptem.h"
#include "coding/Tlumaczenie.h"
#include "pages/OchronaNaStronie.h"
#include "pages/PrzepisywanieXml.h"
#include "pages/adresy/WzorzecAdresu.h"
#include "pages/html/ZestawZnakow.h"

#include <algorithm>
#include <new>

namespace {

// A document's finds in the set `zestaw` says, placed by `opisz`.
// `opisz` places the finds, and says which are switched off.
template <typename Opisz>
void Sprawdz(std::string_view tresc, const ZestawStrony &zestaw, bool dekoduj, SprawdzonyPlik &plik,
             const std::vector<std::string> *pomin, Opisz opisz)
{
    // Its addresses cannot be seen in its bytes; the rewrite leaves it too.
    if (zestaw.Wynik == ZestawStrony::Rodzaj::Utf16) {
        plik.Blad = PowodNieczytelnosci(zestaw);
        return;
    }
    // A set the rewrite does not know is looked at as bytes, as a harvester does.
    const ZestawZnakow znaki = zestaw.Wynik == ZestawStrony::Rodzaj::Znany ? zestaw.Zestaw : ZestawZnakow::Utf8;
    std::vector<ZnalezionyAdres> adresy =
        dekoduj ? ZnajdzAdresyPoZdekodowaniu(tresc, znaki) : ZnajdzAdresy(tresc, znaki);
    const std::vector<OpisMiejsca> opisy = opisz(tresc, zestaw, adresy);
    plik.Adresy.reserve(adresy.size());
    for (std::size_t i = 0; i < adresy.size(); ++i) {
        if (pomin && (opisy[i].Wylaczony || PasujeDoKtoregos(*pomin, adresy[i].Adres))) {
            ++plik.Pominiete;
            continue;
        }
        plik.Adresy.push_back({std::move(adresy[i]), opisy[i], {}});
    }
}

// The verdicts of the script level's rewrite for a decoding harvester: an
// address it reports left with references (an element in the link's
// content, an attribute, a JSON-LD string) is not hidden from one. The
// rewrite names the line and the address of each such place; of the finds
// of that address on that line, attributes and scripts are taken first,
// then texts, then the link's URL, as the rewrite protects a link before
// what stands beside it.
void OznaczCzytelnePoOchronie(std::string_view tresc, SprawdzonyPlik &plik, const std::vector<std::string> *pomin)
{
    OpcjePrzepisywania opcje;
    opcje.Ochrona = SposobOchrony::Skrypt;
    if (pomin)
        opcje.Pomin = *pomin;
    const WynikPrzepisania wynik = PrzepiszStrone(tresc, opcje, 0);
    const auto malymi = [](std::string tekst) {
        for (char &znak : tekst)
            if (znak >= 'A' && znak <= 'Z')
                znak = static_cast<char>(znak - 'A' + 'a');
        return tekst;
    };
    const auto kolejnosc = [](const AdresNaStronie &a) {
        switch (a.Miejsce.Gdzie) {
        case MiejsceAdresu::Atrybut:
        case MiejsceAdresu::Skrypt: return 0;
        case MiejsceAdresu::Tekst: return 1;
        default: return 2;
        }
    };
    for (const PozostawionyAdres &pozostawiony : wynik.Pozostawione) {
        const std::string adres = malymi(pozostawiony.Adres);
        AdresNaStronie *wybrany = nullptr;
        for (AdresNaStronie &a : plik.Adresy)
            if (a.Miejsce.DoPrzepisania && a.Adres.Linia == pozostawiony.Linia && malymi(a.Adres.Adres) == adres &&
                (!wybrany || kolejnosc(a) < kolejnosc(*wybrany)))
                wybrany = &a;
        if (!wybrany)
            continue;
        wybrany->Miejsce.DoPrzepisania = false;
        wybrany->PowodOchrony = pozostawiony.Powod;
    }
}

} // namespace

void SprawdzStrone(std::string_view tresc, bool dekoduj, SprawdzonyPlik &plik, const std::vector<std::string> *pomin,
                   std::string_view nazwaSkryptu, const WczytanieSkryptu &wczytuje, SposobOchrony poziom)
{
    Sprawdz(tresc, RozpoznajZestaw(tresc), dekoduj, plik, pomin, OpiszMiejsca);
    if (plik.Blad)
        return;
    if (dekoduj && poziom == SposobOchrony::Skrypt)
        OznaczCzytelnePoOchronie(tresc, plik, pomin);
    const OchronaStrony ochrona = ZbadajOchrone(tresc, nazwaSkryptu, wczytuje);
    plik.ChronioneSkryptem = ochrona.Elementy;
    plik.BezSkryptu = ochrona.Elementy > 0 && !ochrona.Skrypt;
}

void SprawdzXml(std::string_view tresc, bool dekoduj, SprawdzonyPlik &plik, const std::vector<std::string> *pomin)
{
    Sprawdz(tresc, RozpoznajZestawXml(tresc), dekoduj, plik, pomin, OpiszMiejscaXml);
}
