#pragma once

#include "pages/html/ZestawZnakow.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ZnalezionyAdres
{
    std::size_t Od = 0, Do = 0; // its bytes in the page
    unsigned Linia = 0;         // from 1 (LicznikLinii)
    unsigned Kolumna = 0;       // the byte in its line, from 1
    std::string Adres;          // in UTF-8
    bool Zdekodowany = false;   // seen only once references or escapes are decoded
};

// What an address harvester takes from a page's bytes read in its set,
// references and escapes not decoded: matches of
//   N+ (@|%40) D+ \. L{2,}
// searched left to right as a regular expression engine does, where N is
// [A-Za-z0-9._%+-] or a letter beyond ASCII, D is [A-Za-z0-9.-] or such a
// letter, and L is [A-Za-z] or such a letter. A match whose last label
// names a file type (logo@2x.png, font@1.woff2, app@3.js) is a file name,
// not an address. Linear time on any input.
std::vector<ZnalezionyAdres> ZnajdzAdresy(std::string_view tresc, ZestawZnakow zestaw = ZestawZnakow::Utf8);

// What the same harvester takes once it has decoded the page's character
// references (as a browser does in text), then the escapes of JSON and
// script strings (\uHHHH with surrogate pairs, \u{H...}, \xHH, octal
// \NNN, \UHHHHHHHH, "\" before any other character), then its
// percent-escapes, so that an address written partly as references or
// escapes is found too. Places, lines and columns are those of the page's
// bytes.
std::vector<ZnalezionyAdres> ZnajdzAdresyPoZdekodowaniu(std::string_view tresc, ZestawZnakow zestaw);
