#include "cli/SprawdzaniePlikow.h"

#include "pages/SprawdzanieStron.h"

int SprawdzPliki(const std::vector<std::string> &pliki, std::ostream &wyjscie, std::ostream &bledy)
{
    bool czysto = true;
    SprawdzStrony(pliki, 0, [&](SprawdzonyPlik &&plik) {
        // A page that was not read has not been shown to be clean.
        if (plik.Blad)
            bledy << "zaveron-cli: " << plik.Nazwa << ": " << *plik.Blad << "\n";
        for (const ZnalezionyAdres &adres : plik.Adresy)
            wyjscie << plik.Nazwa << ":" << adres.Linia << ": " << adres.Adres << "\n";
        czysto = czysto && !plik.Blad && plik.Adresy.empty();
    });
    return czysto ? 0 : 1;
}
