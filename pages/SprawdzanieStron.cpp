#include "pages/SprawdzanieStron.h"

#include "pages/CzytanieStron.h"
#include "pages/ListaStron.h"
#include "pages/PoKolei.h"

void SprawdzStrony(const std::vector<std::string> &argumenty, unsigned watki,
                   const std::function<void(SprawdzonyPlik &&)> &oddaj)
{
    const std::vector<PozycjaListy> lista = ListaStron(argumenty);
    CzytanieStron czytanie(lista);
    WykonajPoKolei<SprawdzonyPlik>(
        lista.size(), watki ? watki : LiczbaWatkow(lista.size()),
        [&](std::size_t numer) {
            SprawdzonyPlik plik{lista[numer].Nazwa, std::nullopt, {}};
            const CzytanaStrona strona = czytanie.Czytaj(numer);
            if (strona.Blad)
                plik.Blad = strona.Blad;
            else
                plik.Adresy = ZnajdzAdresy(strona.Tresc);
            return plik;
        },
        oddaj);
}
