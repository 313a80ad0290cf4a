#pragma once

#include "coding/Odsylacz.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct OpcjePrzepisywania
{
    int Krok = 4;              // 0 draws a step for each link
    bool SzyfrujTresc = false; // encode a link's plain text too
};

struct WynikPrzepisania
{
    std::string Tresc;               // the page as rewritten; the same bytes when nothing changes
    int ZmienioneOdsylacze = 0;      // links whose bytes change
    std::vector<std::string> Uwagi;  // "LINE: why", for each link left as it was
    std::optional<std::string> Blad; // why the whole page is left as it was
};

// Writes the address of every mailto link of the page (bytes of a page in
// UTF-8, Windows-1250 or ISO-8859-2) again with SzyfrujCoNty. Only the
// address parts of the hrefs (and, when asked, the links' texts) change;
// every other byte stays as it was.
WynikPrzepisania PrzepiszStrone(std::string_view strona, const OpcjePrzepisywania &opcje, const ZrodloLosowe &losuj);
