#pragma once

#include <string_view>

struct OdwolanieNazwane
{
    std::string_view Nazwa; // without "&"; ends in ";" unless a legacy name
    char32_t Pierwszy;
    char32_t Drugi; // 0 when the reference stands for one code point
};

// The entry of exactly this name, or nullptr.
const OdwolanieNazwane *ZnajdzOdwolanieNazwane(std::string_view nazwa);

// The longest name of the table, ";" included, and the longest one without it.
inline constexpr std::size_t NajdluzszaNazwa = 32;
inline constexpr std::size_t NajdluzszaNazwaBezSrednika = 6;
