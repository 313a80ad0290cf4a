#pragma once

#include "pages/PowodyZostawienia.h"

#include <ostream>
#include <string>
#include <vector>

// A left address as the command line reports it in Polish, "LINE: ADDRESS:
// nie można zakodować: WHY", so that tables of cases read as the report.
inline std::string Opis(const PozostawionyAdres &pozostawiony)
{
    return std::to_string(pozostawiony.Linia) + ": " + pozostawiony.Adres +
           ": nie można zakodować: " + TekstPowodu(pozostawiony.Powod);
}

inline std::vector<std::string> Opisy(const std::vector<PozostawionyAdres> &pozostawione)
{
    std::vector<std::string> opisy;
    for (const PozostawionyAdres &pozostawiony : pozostawione)
        opisy.push_back(Opis(pozostawiony));
    return opisy;
}

// For a failing check: the record with its column.
inline void PrintTo(const PozostawionyAdres &pozostawiony, std::ostream *wyjscie)
{
    *wyjscie << Opis(pozostawiony) << " (column " << pozostawiony.Kolumna << ")";
}
