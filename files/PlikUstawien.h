#pragma once

#include "coding/Ustawienia.h"

#include <string>

inline constexpr const char *NazwaPlikuUstawien = "Zaveron.ini";
inline constexpr const char *DomyslnyTekst = "Napisz do mnie";
inline constexpr const char *DomyslnyAdres = "adres@example.com";
inline constexpr const char *DomyslnyTemat = "Moja opinia";

// The settings as a fresh window shows them.
Ustawienia DomyslneUstawienia();

// Reads "Zaveron.ini" in the given folder (ending in a separator); each
// missing or unreadable value gives its default. Never fails.
Ustawienia CzytajUstawienia(const std::string &folder);

// Writes the seven entries; throws Blad("Unable to write to <path>").
void ZapiszUstawienia(const Ustawienia &ustawienia, const std::string &folder);
