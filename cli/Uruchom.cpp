#include "cli/Uruchom.h"

#include "cli/Argumenty.h"
#include "cli/BladUzycia.h"
#include "cli/Losowanie.h"
#include "cli/Pomoc.h"
#include "coding/Cp1250.h"
#include "coding/Odsylacz.h"

#include <exception>

namespace {

constexpr int StatusBleduUzycia = 2;
constexpr int StatusBledu = 1;

// The code's bytes as the window's Copy gives them, or in UTF-8.
std::string WyjscieOdsylacza(const Argumenty &argumenty)
{
    const Odsylacz odsylacz = ZlozOdsylacz(argumenty.Dane, ZrodloKrokow());
    return (argumenty.Utf8 ? Cp1250NaUtf8(odsylacz.Kod) : odsylacz.Kod) + "\n";
}

std::string Wykonaj(const Argumenty &argumenty)
{
    switch (argumenty.TrybPracy) {
    case Tryb::Pomoc:
        return TekstPomocy();
    case Tryb::Wersja:
        return TekstWersji();
    case Tryb::Odsylacz:
        break;
    }
    return WyjscieOdsylacza(argumenty);
}

} // namespace

int Uruchom(const std::vector<std::string> &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    try {
        const std::string tekst = Wykonaj(CzytajArgumenty(argumenty));
        // A script must not take a cut-off code for a whole one.
        wyjscie << tekst << std::flush;
        if (!wyjscie) {
            bledy << "zaveron-cli: nie udało się zapisać na standardowe wyjście\n";
            return StatusBledu;
        }
        return 0;
    } catch (const BladUzycia &blad) {
        bledy << "zaveron-cli: " << blad.what() << "\n";
        return StatusBleduUzycia;
    } catch (const std::exception &blad) {
        bledy << "zaveron-cli: " << blad.what() << "\n";
        return StatusBledu;
    }
}
