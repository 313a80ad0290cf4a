#pragma once

#include "files/WlasnyPlik.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char *NazwaStronyTestowej = "test.htm";

struct DaneStronyTestowej
{
    bool KonwertujDoISO = false;
    bool SzyfrujTresc = false;
    bool UzywajJavaScriptu = false;
    int Krok = 1;      // 1..10
    std::string Tytul; // the application title
    std::string Kod;   // the code as the HTML field holds it
};

// The page's text, with "\n\r" between its fixed lines.
std::string ZbudujStroneTestowa(const DaneStronyTestowej &dane);

// Splits a text into lines at CR LF, lone CR, lone LF (LF CR gives an
// extra empty line); a break at the very end adds no empty line.
std::vector<std::string_view> PodzielNaLinie(std::string_view tekst);

struct ZapisanaStrona
{
    std::string Sciezka;
    IdentyfikatorPliku Identyfikator; // the file written, so that only it is removed
};

// Writes the page's lines, each ending in CR LF, to "test.htm" in the
// folder. Throws Blad("Cannot create file <path>") or Blad("Stream write
// error").
ZapisanaStrona ZapiszStroneTestowa(std::string_view strona, const std::string &folder);

// Removes "test.htm" from the folder while it is still the page written
// (UsunWlasnyPlik; `wybrany`: a folder the program picked itself, checked
// first), and the temporary files that writes killed on the way left there.
// Never fails.
void UsunStroneTestowa(const std::string &folder, const IdentyfikatorPliku &zapisana, bool wybrany);
