#include "cli/PrzepisywaniePlikow.h"

#include "pages/PrzepisywanieStron.h"

int PrzepiszPliki(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    OpcjePrzepisywaniaStron opcje;
    opcje.Strona.Krok = argumenty.Dane.SzyfrujCoZnak;
    opcje.Strona.SzyfrujTresc = argumenty.Dane.SzyfrujTresc;
    opcje.Sucho = argumenty.Sucho;
    opcje.PozaFolder = argumenty.PozaFolder;
    opcje.Ziarno = argumenty.Ziarno.value_or(0);
    opcje.Strona.Pomin = argumenty.Pomin;
    opcje.Wybor = {argumenty.Uwzglednij, argumenty.Wyklucz};

    bool bezBledow = true;
    PrzepiszStrony(argumenty.Pliki, opcje, [&](PrzepisanyPlik &&plik) {
        for (const std::string &uwaga : plik.Uwagi)
            bledy << "zaveron-cli: " << plik.Nazwa << ":" << uwaga << "\n";
        for (const std::string &pozostawiony : plik.Pozostawione)
            bledy << "zaveron-cli: " << plik.Nazwa << ":" << pozostawiony << "\n";
        if (plik.Blad)
            bledy << "zaveron-cli: " << plik.Nazwa << ": " << *plik.Blad << "\n";
        else if (argumenty.Sucho)
            wyjscie << plik.Nazwa << ": " << plik.ZmienioneOdsylacze << "\n";
        if (plik.Wyjscie)
            wyjscie << *plik.Wyjscie;
        bezBledow = bezBledow && plik.Udany();
    });
    return bezBledow ? 0 : 1;
}
