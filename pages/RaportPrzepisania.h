#pragma once

#include "pages/PowodyZostawienia.h"
#include "pages/html/LicznikLinii.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The report of one document's rewrite, made as the document is read: a
// record of each address left and why, placed by its first byte, and the
// notes on what is left as it was by line. It names places; the phrases
// are made by whoever shows them.
class RaportPrzepisania final
{
public:
    RaportPrzepisania(std::string_view dokument, std::vector<PozostawionyAdres> &pozostawione,
                      std::vector<std::string> &uwagi)
        : FLinie(dokument), FPozostawione(pozostawione), FUwagi(uwagi)
    {
    }

    // The address whose first byte is at od, left for that reason.
    void Pozostawiony(std::size_t od, std::string adres, PowodZostawienia powod);
    // A note on the line: "LINE: tresc".
    void Uwaga(unsigned linia, const std::string &tresc);
    // The line of the byte at od, from 1.
    unsigned Linia(std::size_t od) { return FLinie.Linia(od); }

private:
    LicznikLinii FLinie;
    std::vector<PozostawionyAdres> &FPozostawione;
    std::vector<std::string> &FUwagi;
};
