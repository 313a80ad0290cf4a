#include "pages/PrzepisywanieStron.h"

#include "coding/Losowanie.h"
#include "files/ZapisPliku.h"
#include "pages/CzytanieStron.h"
#include "pages/ListaStron.h"
#include "pages/PoKolei.h"

#include <filesystem>

namespace {

// The file a path ends in, so that rewriting a symbolic link rewrites the
// page it points to and keeps the link.
std::string PlikDocelowy(const std::string &sciezka)
{
    std::error_code blad;
    const std::filesystem::path docelowy = std::filesystem::canonical(sciezka, blad);
    return blad ? sciezka : docelowy.string();
}

PrzepisanyPlik PrzepiszJedna(CzytanieStron &czytanie, const PozycjaListy &pozycja, std::size_t numer,
                             const OpcjePrzepisywaniaStron &opcje)
{
    PrzepisanyPlik plik;
    plik.Nazwa = pozycja.Nazwa;
    CzytanaStrona strona = czytanie.Czytaj(numer);
    if (strona.Blad) {
        plik.Blad = strona.Blad;
        return plik;
    }
    const std::optional<std::uint32_t> ziarno =
        opcje.Ziarno ? std::optional<std::uint32_t>(*opcje.Ziarno + static_cast<std::uint32_t>(numer)) : std::nullopt;
    WynikPrzepisania wynik = PrzepiszStrone(strona.Tresc, opcje.Strona, ZrodloKrokow(ziarno));
    plik.ZmienioneOdsylacze = wynik.ZmienioneOdsylacze;
    plik.Uwagi = std::move(wynik.Uwagi);
    plik.Blad = std::move(wynik.Blad);
    const bool zmieniona = !plik.Blad && wynik.ZmienioneOdsylacze > 0;
    if (opcje.Sucho)
        return plik;
    if (pozycja.WejscieStandardowe) {
        plik.Wyjscie = zmieniona ? std::move(wynik.Tresc) : std::move(strona.Tresc);
        return plik;
    }
    if (!zmieniona)
        return plik;
    if (opcje.PrzedZastapieniem)
        opcje.PrzedZastapieniem(pozycja.Nazwa);
    if (!ZastapPlik(PlikDocelowy(pozycja.Nazwa), wynik.Tresc, Synchronizacja::Pozniej))
        plik.Blad = "nie można zapisać pliku";
    return plik;
}

} // namespace

void PrzepiszStrony(const std::vector<std::string> &argumenty, const OpcjePrzepisywaniaStron &opcje,
                    const std::function<void(PrzepisanyPlik &&)> &oddaj)
{
    const std::vector<PozycjaListy> lista = ListaStron(argumenty);
    CzytanieStron czytanie(lista);
    bool zapisane = false;
    WykonajPoKolei<PrzepisanyPlik>(
        lista.size(), opcje.Watki ? opcje.Watki : LiczbaWatkow(lista.size()),
        [&](std::size_t numer) { return PrzepiszJedna(czytanie, lista[numer], numer, opcje); },
        [&](PrzepisanyPlik &&plik) {
            zapisane = zapisane || (!opcje.Sucho && plik.ZmienioneOdsylacze > 0);
            oddaj(std::move(plik));
        });
    // One sync for the whole run: a sync per page costs more than the rewrite.
    if (zapisane)
        SynchronizujDyski();
}
