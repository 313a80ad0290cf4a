#pragma once

#include <string>
#include <vector>

// One link as the browser saw it. Texts are UTF-8.
struct OdnosnikWPrzegladarce
{
    std::size_t Ramka = 0;   // which framed page
    std::string Przypadek;   // data-case of the nearest enclosing element
    std::string HrefAtrybut; // the href attribute's value, references decoded
    std::string Url;         // the URL the browser made of it
    std::string Tekst;       // the link's text content
    std::string OuterHtml;
    std::string ZrodlaObrazow; // src of each img inside, joined by "|"
};

struct StronaWPrzegladarce
{
    std::string Kodowanie; // document.characterSet
    std::string Tresc;     // the body's text content
};

struct WynikBadania
{
    std::vector<StronaWPrzegladarce> Strony;
    std::vector<OdnosnikWPrzegladarce> Odnosniki;
};

// Frames the pages (absolute paths) in one harness page written into the
// folder, loads it once in headless Chromium and returns what the browser
// reports of every framed page and its links.
WynikBadania ZbadajWChromium(const std::string &folder, const std::vector<std::string> &strony);
