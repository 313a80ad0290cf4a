#include "witryny/PrzepisywanieStron.h"

#include "coding/Tlumaczenie.h"
#include "files/PlikZwykly.h"
#include "files/ZamianaNazw.h"
#include "files/ZapisPliku.h"
#include "pages/PrzepisywanieXml.h"

#include "witryny/CzytanieStron.h"
#include "witryny/ListaStron.h"
#include "witryny/PoKolei.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <new>

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 here; as char8_t the standard library takes them so on Windows too.
fs::path Sciezka(const std::string &utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string Utf8(const fs::path &sciezka)
{
    const std::u8string napis = sciezka.generic_u8string();
    return std::string(napis.begin(), napis.end());
}

// Where a page's script goes (none: no file, for standard input), and
// the URL the page loads it by.
struct MiejsceSkryptu
{
    std::string Sciezka;
    std::string Adres;
};

MiejsceSkryptu SkryptStrony(const PozycjaListy &pozycja, const std::optional<std::string> &podany)
{
    const std::string nazwa(NazwaSkryptuOchrony);
    if (pozycja.WejscieStandardowe)
        return {podany.value_or(""), podany ? Utf8(Sciezka(*podany)) : nazwa};
    const std::string strona = pozycja.Drzewo ? pozycja.Drzewo->Sciezka() + pozycja.WDrzewie : pozycja.Nazwa;
    if (podany) {
        const fs::path folder = fs::absolute(Sciezka(strona)).parent_path();
        return {*podany, Utf8(fs::absolute(Sciezka(*podany)).lexically_normal().lexically_relative(folder))};
    }
    if (!pozycja.Drzewo)
        return {Utf8(Sciezka(strona).parent_path() / Sciezka(nazwa)), nazwa};
    std::string adres;
    for (const char znak : pozycja.WDrzewie)
        if (znak == '/')
            adres += "../";
    return {pozycja.Drzewo->Sciezka() + nazwa, adres + nazwa};
}

// Writes the script unless the file holds it already; a symbolic link
// in its place is refused. Whether it wrote. Throws BladPliku.
bool ZapiszSkrypt(const std::string &sciezka)
{
    try {
        if (CzytajZwyklyPlik(sciezka).Tresc == SkryptOchrony())
            return false;
    } catch (const BladPliku &blad) {
        if (blad.Kod() != ENOENT)
            throw;
    }
    ZapiszPlikBezDowiazan(sciezka, SkryptOchrony());
    return true;
}

PrzepisanyPlik PrzepiszJedna(CzytanieStron &czytanie, const PozycjaListy &pozycja, std::size_t numer,
                             const OpcjePrzepisywaniaStron &opcje, const std::string &adresSkryptu);

// A page too large to rewrite in the memory there is fails alone.
PrzepisanyPlik PrzepiszJednaWPamieci(CzytanieStron &czytanie, const PozycjaListy &pozycja, std::size_t numer,
                                     const OpcjePrzepisywaniaStron &opcje, const std::string &adresSkryptu)
{
    try {
        return PrzepiszJedna(czytanie, pozycja, numer, opcje, adresSkryptu);
    } catch (const std::bad_alloc &) {
        PrzepisanyPlik plik;
        plik.Nazwa = pozycja.Nazwa;
        plik.Blad = Tr(PowodBrakuPamieci);
        return plik;
    }
}

PrzepisanyPlik PrzepiszJedna(CzytanieStron &czytanie, const PozycjaListy &pozycja, std::size_t numer,
                             const OpcjePrzepisywaniaStron &opcje, const std::string &adresSkryptu)
{
    PrzepisanyPlik plik;
    plik.Nazwa = pozycja.Nazwa;
    CzytanaStrona strona = czytanie.Czytaj(numer);
    if (strona.Blad) {
        plik.Blad = strona.Blad;
        return plik;
    }
    WynikPrzepisania wynik;
    if (DokumentXml(pozycja.Nazwa) && !pozycja.WejscieStandardowe) {
        if (!ZaczynaSieJakXml(strona.Tresc)) {
            plik.Blad = Wstaw(Tr("%s; plik pozostawiony bez zmian"), {Tr(PowodNieXml)});
            return plik;
        }
        wynik = PrzepiszXml(strona.Tresc, opcje.Strona, opcje.Ziarno);
    } else if (opcje.Strona.Ochrona == SposobOchrony::Skrypt) {
        OpcjePrzepisywania strony = opcje.Strona;
        strony.AdresSkryptu = adresSkryptu;
        wynik = PrzepiszStrone(strona.Tresc, strony, opcje.Ziarno);
    } else {
        wynik = PrzepiszStrone(strona.Tresc, opcje.Strona, opcje.Ziarno);
    }
    plik.ZmienioneOdsylacze = wynik.ZmienioneOdsylacze;
    plik.ElementyOchrony = wynik.ElementyOchrony;
    plik.Uwagi = std::move(wynik.Uwagi);
    plik.Pozostawione = std::move(wynik.Pozostawione);
    plik.Blad = std::move(wynik.Blad);
    if (opcje.Sucho) {
        // A page of one name is replaced by a new file (one of several
        // names is written in place).
        if (wynik.Tresc && strona.Plik && strona.Plik->Dowiazania <= 1)
            plik.BezZamiany = !ZamieniaWJednymKroku(*strona.Plik);
        return plik;
    }
    if (pozycja.WejscieStandardowe) {
        plik.Wyjscie = std::move(wynik.Tresc ? *wynik.Tresc : strona.Tresc);
        return plik;
    }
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
    plik.BezZamiany = strona.Plik->PrzemianowanyBezZamiany;
    plik.BezListyAtrybutow = strona.Plik->BezListyAtrybutow;
    plik.BezDziennika = strona.Plik->BezDziennika;
    return plik;
}

} // namespace

std::vector<std::string> PrzepiszStrony(const std::vector<std::string> &argumenty, const OpcjePrzepisywaniaStron &opcje,
                                        const std::function<void(PrzepisanyPlik &&)> &oddaj,
                                        std::vector<SkryptStron> *skrypty)
{
    std::vector<std::string> bezStron;
    const std::vector<PozycjaListy> lista = ListaStron(argumenty, !opcje.Sucho, opcje.Wybor, &bezStron);
    CzytanieStron czytanie(lista, opcje.PozaFolder);
    const bool zeSkryptem = opcje.Strona.Ochrona == SposobOchrony::Skrypt;
    std::vector<MiejsceSkryptu> miejsca;
    if (zeSkryptem)
        for (const PozycjaListy &pozycja : lista)
            miejsca.push_back(SkryptStrony(pozycja, opcje.SciezkaSkryptu));
    // The files the pages with protected elements load, each once, in the order met.
    std::map<std::string, std::size_t> potrzebne;
    std::vector<const MiejsceSkryptu *> doZapisu;
    bool zapisane = false;
    std::size_t numer = 0;
    WykonajPoKolei<PrzepisanyPlik>(
        lista.size(), opcje.Watki ? opcje.Watki : LiczbaWatkow(lista.size()),
        [&](std::size_t numer) {
            return PrzepiszJednaWPamieci(czytanie, lista[numer], numer, opcje,
                                         zeSkryptem ? miejsca[numer].Adres : std::string());
        },
        [&](PrzepisanyPlik &&plik) {
            zapisane = zapisane || (!opcje.Sucho && plik.ZmienioneOdsylacze > 0);
            if (zeSkryptem && plik.ElementyOchrony > 0 && !miejsca[numer].Sciezka.empty() &&
                potrzebne.emplace(miejsca[numer].Sciezka, doZapisu.size()).second)
                doZapisu.push_back(&miejsca[numer]);
            ++numer;
            oddaj(std::move(plik));
        });
    for (const MiejsceSkryptu *miejsce : doZapisu) {
        SkryptStron skrypt{miejsce->Sciezka, false, std::nullopt};
        try {
            if (!opcje.Sucho)
                skrypt.Zapisany = ZapiszSkrypt(miejsce->Sciezka);
        } catch (const BladPliku &blad) {
            skrypt.Blad = Wstaw(Tr("nie można zapisać pliku: %s"), {blad.Powod()});
        }
        zapisane = zapisane || skrypt.Zapisany;
        if (skrypty)
            skrypty->push_back(std::move(skrypt));
    }
    // One sync for the whole run: a sync per page costs more than the rewrite.
    if (zapisane)
        SynchronizujDyski();
    return bezStron;
}
