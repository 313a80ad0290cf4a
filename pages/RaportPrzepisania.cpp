/*
 * Records each address left with the line and column of its first byte, and each note prefixed by
 * its line number.
 */
#include "pages/RaportPrzepisania.h"

#include <utility>

void RaportPrzepisania::Pozostawiony(std::size_t od, std::string adres, PowodZostawienia powod)
{
    const unsigned linia = FLinie.Linia(od);
    // The column counts from 1, measured from the start of the line found for od.
    FPozostawione.push_back({linia, static_cast<unsigned>(od - FLinie.PoczatekLinii() + 1), std::move(adres), powod});
}

void RaportPrzepisania::Uwaga(unsigned linia, const std::string &tresc)
{
    FUwagi.push_back(std::to_string(linia) + ": " + tresc);
}
