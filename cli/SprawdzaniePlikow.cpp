#include "cli/SprawdzaniePlikow.h"

#include "files/PlikZwykly.h"
#include "pages/Zbieracz.h"

int SprawdzPliki(const std::vector<std::string> &pliki, std::ostream &wyjscie, std::ostream &bledy)
{
    bool czysto = true;
    for (const std::string &plik : pliki) {
        std::string tresc;
        try {
            tresc = CzytajZwyklyPlik(plik).Tresc;
        } catch (const BladPliku &) {
            // A page that was not read has not been shown to be clean.
            bledy << "zaveron-cli: " << plik << ": nie można odczytać pliku\n";
            czysto = false;
            continue;
        }
        for (const ZnalezionyAdres &adres : ZnajdzAdresy(tresc)) {
            wyjscie << plik << ":" << adres.Linia << ": " << adres.Adres << "\n";
            czysto = false;
        }
    }
    return czysto ? 0 : 1;
}
