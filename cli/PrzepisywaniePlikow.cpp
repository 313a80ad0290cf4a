#include "cli/PrzepisywaniePlikow.h"

#include "coding/Losowanie.h"
#include "files/ZapisPliku.h"
#include "pages/Przepisywanie.h"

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

} // namespace

int PrzepiszPliki(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    const ZrodloLosowe losuj = ZrodloKrokow(argumenty.Ziarno);
    OpcjePrzepisywania opcje;
    opcje.Krok = argumenty.Dane.SzyfrujCoZnak;
    opcje.SzyfrujTresc = argumenty.Dane.SzyfrujTresc;

    bool bezBledow = true;
    for (const std::string &plik : argumenty.Pliki) {
        const std::string sciezka = PlikDocelowy(plik);
        std::string tresc;
        if (!CzytajPlik(sciezka, tresc)) {
            bledy << "zaveron-cli: " << plik << ": nie można odczytać pliku\n";
            bezBledow = false;
            continue;
        }
        const WynikPrzepisania wynik = PrzepiszStrone(tresc, opcje, losuj);
        for (const std::string &uwaga : wynik.Uwagi)
            bledy << "zaveron-cli: " << plik << ":" << uwaga << "\n";
        bezBledow = bezBledow && wynik.Uwagi.empty();
        if (wynik.Blad) {
            bledy << "zaveron-cli: " << plik << ": " << *wynik.Blad << "\n";
            bezBledow = false;
        } else if (argumenty.Sucho) {
            wyjscie << plik << ": " << wynik.ZmienioneOdsylacze << "\n";
        } else if (wynik.Tresc != tresc && !ZastapPlik(sciezka, wynik.Tresc, Synchronizacja::Pozniej)) {
            bledy << "zaveron-cli: " << plik << ": nie można zapisać pliku\n";
            bezBledow = false;
        }
    }
    // One sync for the whole run: a sync per page costs more than the rewrite.
    SynchronizujDyski();
    return bezBledow ? 0 : 1;
}
