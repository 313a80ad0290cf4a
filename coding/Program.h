#pragma once

#include "coding/Wersja.h"

// Fixed texts of the program (Windows-1250 bytes).
inline constexpr const char *TytulAplikacji = "Zaveron";
// One line, shown in the About box and at the foot of the test page.
inline constexpr const char *NotaPrawAutorskich = "Copyright (c) 2026 example.com";
inline constexpr const char *AdresAutora = "autor@example.com";
inline constexpr const char *StronaAutora = "www.example.com/zaveron";
