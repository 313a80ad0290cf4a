#pragma once

#include <cstdint>
#include <string>

// The seven values the user sets and the settings file keeps.
// Every text holds Windows-1250 bytes.
struct Ustawienia
{
    std::string Tekst;              // link text
    std::string Adres;              // e-mail address
    std::string Temat;              // mail subject, may be empty
    bool KonwertujDoISO = false;    // link text's Polish letters to ISO-8859-2
    bool SzyfrujTresc = false;      // encode the link text too
    bool UzywajJavaScriptu = false; // wrap the anchor in document.write
    std::int32_t SzyfrujCoZnak = 4; // step; 0 draws one at random

    bool operator==(const Ustawienia &) const = default;
};
