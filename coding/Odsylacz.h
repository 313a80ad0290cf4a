#pragma once

#include "coding/Losowanie.h"
#include "coding/Ustawienia.h"

#include <string>
#include <string_view>

struct Odsylacz
{
    std::string Kod; // the HTML code
    int Krok = 0;    // the step used, 1..10
};

// Turns the settings into the mailto anchor (optionally wrapped in
// JavaScript). The random source is asked once when the step is 0 and
// never otherwise. A step outside 0..10 is brought into 1..10.
Odsylacz ZlozOdsylacz(const Ustawienia &ustawienia, const ZrodloLosowe &losuj);

// The anchor as a JavaScript string literal's content: the script then
// writes exactly the anchor, whatever quotes or backslashes it holds.
std::string DoNapisuJavaScript(std::string_view tekst);
