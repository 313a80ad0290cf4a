#pragma once

#include "coding/Ustawienia.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Tryb
{
    Odsylacz, // one link on standard output
    Przepisz, // rewrite the mailto links of pages
    Sprawdz,  // look for plain addresses in pages
    Pomoc,
    Wersja,
};

// What the command line asks for. Texts are already Windows-1250.
struct Argumenty
{
    Tryb TrybPracy = Tryb::Odsylacz;
    Ustawienia Dane;                     // SzyfrujCoZnak already checked to be 0..10
    bool Utf8 = false;                   // write the code in UTF-8
    bool Sucho = false;                  // only count what a rewrite would change
    std::optional<std::uint32_t> Ziarno; // seed of the random steps
    std::vector<std::string> Pliki;
    std::vector<std::string> Pomin; // patterns of addresses a rewrite leaves as they are
};

// Reads the arguments (without the program's name), given in UTF-8.
// Throws BladUzycia for anything it cannot take.
Argumenty CzytajArgumenty(const std::vector<std::string> &argumenty);
