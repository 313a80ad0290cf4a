#pragma once

#include "coding/Losowanie.h"
#include "coding/Ustawienia.h"

#include <string>

struct Odsylacz
{
    std::string Kod; // the HTML code
    int Krok = 0;    // the step used, 1..10
};

// Turns the settings into the mailto anchor (optionally wrapped in
// JavaScript). The random source is asked once when the step is 0 and
// never otherwise. A step outside 0..10 is brought into 1..10.
Odsylacz ZlozOdsylacz(const Ustawienia &ustawienia, const ZrodloLosowe &losuj);
