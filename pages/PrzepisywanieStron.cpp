/*
 * Rewrites each listed page on worker threads and hands each result back in list order.
 * PrzepiszStrony builds the list, shares one CzytanieStron reader among the workers and runs
 * PrzepiszJednaWPamieci for each index through WykonajPoKolei. That wrapper turns running out of
 * memory into an error for that page alone. PrzepiszJedna reads the page by its number and picks
 * the XML or the HTML rewrite. It then either returns the output for standard input or replaces
 * the file when the content changed. Disks are synced once, at the end, when a page outside a dry
 * run had changed links.
 */
#include "pages/PrzepisywanieStron.h"

#include "files/PlikZwykly.h"
#include "files/ZapisPliku.h"
#include "pages/CzytanieStron.h"
#include "pages/ListaStron.h"
#include "pages/PoKolei.h"
#include "pages/PrzepisywanieXml.h"

#include <new>

namespace {

PrzepisanyPlik PrzepiszJedna(CzytanieStron &czytanie, const PozycjaListy &pozycja, std::size_t numer,
                             const OpcjePrzepisywaniaStron &opcje);

// A page too large to rewrite in the memory there is fails alone.
PrzepisanyPlik PrzepiszJednaWPamieci(CzytanieStron &czytanie, const PozycjaListy &pozycja, std::size_t numer,
                                     const OpcjePrzepisywaniaStron &opcje)
{
    try {
        return PrzepiszJedna(czytanie, pozycja, numer, opcje);
    } catch (const std::bad_alloc &) {
        PrzepisanyPlik plik;
        plik.Nazwa = pozycja.Nazwa;
        plik.Blad = Tr(PowodBrakuPamieci);
        return plik;
    }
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
    // Standard input always takes the HTML rewrite, since only a file's name can mark it as XML.
    WynikPrzepisania wynik = DokumentXml(pozycja.Nazwa) && !pozycja.WejscieStandardowe
                                 ? PrzepiszXml(strona.Tresc, opcje.Strona, opcje.Ziarno)
                                 : PrzepiszStrone(strona.Tresc, opcje.Strona, opcje.Ziarno);
    plik.ZmienioneOdsylacze = wynik.ZmienioneOdsylacze;
    plik.Uwagi = std::move(wynik.Uwagi);
    plik.Pozostawione = std::move(wynik.Pozostawione);
    plik.Blad = std::move(wynik.Blad);
    // A dry run keeps the counts and reports but gives no output, even for standard input.
    if (opcje.Sucho)
        return plik;
    if (pozycja.WejscieStandardowe) {
        // An unchanged page still goes to standard output, as the bytes that were read.
        plik.Wyjscie = std::move(wynik.Tresc ? *wynik.Tresc : strona.Tresc);
        return plik;
    }
    // Nothing changed, so the file is not touched.
    if (!wynik.Tresc)
        return plik;
    if (opcje.PrzedZastapieniem)
        opcje.PrzedZastapieniem(pozycja.Nazwa);
    try {
        // A page whose owner cannot be kept is left whole rather than
        // written in place, where a failure would leave it torn.
        ZastapPrzeczytanyPlik(*strona.Plik, *wynik.Tresc, Trwalosc::Pozniej, GdyWlascicielaNieDaSieZachowac::Odmow);
    } catch (const BladPliku &blad) {
        plik.Blad = Wstaw(Tr("nie można zapisać pliku: %s"), {blad.Powod()});
    }
    return plik;
}

} // namespace

std::vector<std::string> PrzepiszStrony(const std::vector<std::string> &argumenty, const OpcjePrzepisywaniaStron &opcje,
                                        const std::function<void(PrzepisanyPlik &&)> &oddaj)
{
    std::vector<std::string> bezStron;
    const std::vector<PozycjaListy> lista = ListaStron(argumenty, !opcje.Sucho, opcje.Wybor, &bezStron);
    CzytanieStron czytanie(lista, opcje.PozaFolder);
    bool zapisane = false;
    // Watki 0 lets LiczbaWatkow choose a count from the number of pages.
    WykonajPoKolei<PrzepisanyPlik>(
        lista.size(), opcje.Watki ? opcje.Watki : LiczbaWatkow(lista.size()),
        [&](std::size_t numer) { return PrzepiszJednaWPamieci(czytanie, lista[numer], numer, opcje); },
        [&](PrzepisanyPlik &&plik) {
            // Once set, the flag stays true; it is read only after every page has been handed on.
            zapisane = zapisane || (!opcje.Sucho && plik.ZmienioneOdsylacze > 0);
            oddaj(std::move(plik));
        });
    // One sync for the whole run: a sync per page costs more than the rewrite.
    if (zapisane)
        SynchronizujDyski();
    return bezStron;
}
