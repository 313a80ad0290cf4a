#include "witryny/SprawdzanieWitryny.h"

#include "files/Deskryptor.h"
#include "files/MiejscePlikow.h"
#include "pages/PrzepisywanieXml.h"

#include "witryny/CzytanieStron.h"
#include "witryny/PoKolei.h"

#include <new>

namespace {

// Whether the script a page's src leads to, read against its base, is a
// file of the site: the folder named is the site's root, a page named as a
// file has its folder and no root. What leads off the site, or a page from
// standard input, is taken by the file's name alone.
WczytanieSkryptu SkryptNaDysku(const PozycjaListy &pozycja)
{
    if (pozycja.WejscieStandardowe)
        return {};
    const bool korzen = pozycja.Drzewo != nullptr;
    std::string folder = korzen ? pozycja.Drzewo->Sciezka() : FolderPliku(pozycja.Nazwa);
    std::string strona = korzen ? pozycja.WDrzewie : NazwaPliku(pozycja.Nazwa);
    return [folder = std::move(folder), strona = std::move(strona), korzen](std::optional<std::string_view> baza,
                                                                            std::string_view src) {
        const std::optional<std::string> plik = SciezkaWWitrynie(strona, baza, src, korzen);
        return !plik || JestPlikiem(folder + *plik);
    };
}

} // namespace

std::vector<std::string> SprawdzStrony(const std::vector<std::string> &argumenty, const OpcjeSprawdzania &opcje,
                                       const std::function<void(SprawdzonyPlik &&)> &oddaj)
{
    std::vector<std::string> bezStron;
    const std::vector<PozycjaListy> lista = ListaStron(argumenty, false, opcje.Wybor, &bezStron);
    CzytanieStron czytanie(lista, opcje.PozaFolder);
    WykonajPoKolei<SprawdzonyPlik>(
        lista.size(), opcje.Watki ? opcje.Watki : LiczbaWatkow(lista.size()),
        [&](std::size_t numer) {
            SprawdzonyPlik plik{lista[numer].Nazwa, std::nullopt, {}};
            const CzytanaStrona strona = czytanie.Czytaj(numer);
            if (strona.Blad)
                plik.Blad = strona.Blad;
            else
                try {
                    const bool xml = DokumentXml(lista[numer].Nazwa) && !lista[numer].WejscieStandardowe;
                    if (xml && !ZaczynaSieJakXml(strona.Tresc))
                        plik.Blad = Tr(PowodNieXml);
                    else if (xml)
                        SprawdzXml(strona.Tresc, opcje.Dekoduj, plik, &opcje.Pomin);
                    else
                        SprawdzStrone(strona.Tresc, opcje.Dekoduj, plik, &opcje.Pomin, opcje.NazwaSkryptu,
                                      SkryptNaDysku(lista[numer]), opcje.Ochrona);
                } catch (const std::bad_alloc &) {
                    plik.Adresy = {};
                    plik.Blad = Tr(PowodBrakuPamieci);
                }
            return plik;
        },
        oddaj);
    return bezStron;
}
