#pragma once

#include "pages/html/Skaner.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A mailto link as the scanner reports it, with the text spans it reported.
struct ZebranyOdsylacz
{
    OdsylaczMailto Odsylacz;
    std::vector<std::pair<std::size_t, std::size_t>> Tekst;
};

struct WynikSkanu
{
    std::vector<ZebranyOdsylacz> Odsylacze;
    std::size_t PierwszeNiepewne; // the size of the page when there is none
};
WynikSkanu Zeskanuj(std::string_view strona);

inline std::vector<ZebranyOdsylacz> ZbierzOdsylacze(std::string_view strona) { return Zeskanuj(strona).Odsylacze; }
