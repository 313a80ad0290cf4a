#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char *NazwaStronyTestowej = "test.htm";

struct DaneStronyTestowej
{
    bool KonwertujDoISO = false;
    bool SzyfrujTresc = false;
    bool UzywajJavaScriptu = false;
    int FKrok = 1;     // 1..10
    std::string Tytul; // the application title
    std::string Kod;   // the code as the HTML field holds it
};

// The page's text, with "\n\r" between its fixed lines.
std::string ZbudujStroneTestowa(const DaneStronyTestowej &dane);

// Splits a text into lines at CR LF, lone CR, lone LF (LF CR gives an
// extra empty line); a break at the very end adds no empty line.
std::vector<std::string_view> PodzielNaLinie(std::string_view tekst);

// Writes the page's lines, each ending in CR LF, to "test.htm" in the
// folder and returns the file's path. Throws Blad("Cannot create file
// <path>") or Blad("Stream write error").
std::string ZapiszStroneTestowa(std::string_view strona, const std::string &folder);

// Removes "test.htm" from the folder when it is there. Never fails.
void UsunStroneTestowa(const std::string &folder);
