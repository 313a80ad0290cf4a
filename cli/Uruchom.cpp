#include "cli/Uruchom.h"

#include "cli/Argumenty.h"
#include "cli/BladUzycia.h"
#include "cli/Jezyk.h"
#include "cli/Pomoc.h"
#include "cli/PrzepisywaniePlikow.h"
#include "cli/SprawdzaniePlikow.h"
#include "coding/Losowanie.h"
#include "coding/Odsylacz.h"
#include "coding/OdsylaczUnicode.h"

#include <exception>

namespace {

constexpr int StatusBleduUzycia = 2;
constexpr int StatusBledu = 1;

// The code in UTF-8, or its bytes as the window's Copy gives them.
std::string KodOdsylacza(const Argumenty &argumenty)
{
    if (argumenty.Unicode)
        return ZlozOdsylaczUnicode(argumenty.DaneUnicode, ZrodloKrokow(argumenty.Ziarno)).Kod + "\n";
    return ZlozOdsylacz(argumenty.Dane, ZrodloKrokow(argumenty.Ziarno)).Kod + "\n";
}

int Wykonaj(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    switch (argumenty.TrybPracy) {
    case Tryb::Pomoc: wyjscie << TekstPomocy(); return 0;
    case Tryb::Wersja: wyjscie << TekstWersji(); return 0;
    case Tryb::Przepisz: return PrzepiszPliki(argumenty, wyjscie, bledy);
    case Tryb::Sprawdz: return SprawdzPliki(argumenty, wyjscie, bledy);
    case Tryb::Odsylacz: break;
    }
    wyjscie << KodOdsylacza(argumenty);
    return 0;
}

} // namespace

int Uruchom(const std::vector<std::string> &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    // For the check, 1 means "addresses found"; its failures have a status of their own.
    int statusBledu = StatusBledu;
    try {
        const Argumenty czytane = CzytajArgumenty(argumenty);
        if (czytane.TrybPracy == Tryb::Sprawdz)
            statusBledu = StatusNieczytelne;
        const int status = Wykonaj(czytane, wyjscie, bledy);
        // A script must not take a cut-off output for a whole one.
        if (!(wyjscie << std::flush)) {
            bledy << "zaveron-cli: " << Tr("nie udało się zapisać na standardowe wyjście") << "\n";
            return statusBledu;
        }
        return status;
    } catch (const BladUzycia &blad) {
        bledy << "zaveron-cli: " << blad.what() << "\n";
        return StatusBleduUzycia;
    } catch (const std::exception &blad) {
        bledy << "zaveron-cli: " << blad.what() << "\n";
        return statusBledu;
    }
}
