#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ZnalezionyAdres
{
    unsigned Linia; // counted from 1 by LF
    std::string Adres;
};

// What a simple address harvester takes from a page's raw bytes: the
// matches of [A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,} searched left
// to right as a regular expression engine does, references not decoded.
std::vector<ZnalezionyAdres> ZnajdzAdresy(std::string_view tresc);
