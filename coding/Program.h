#pragma once

// Fixed texts of the program (Windows-1250 bytes).
inline constexpr const char *TytulAplikacji = "Zaveron";
inline constexpr const char *WersjaProgramu = "Wersja 1.00";
// One line, shown in the About box and at the foot of the test page.
inline constexpr const char *NotaPrawAutorskich = "Copyright (c) 2026 example.com";
inline constexpr const char *AdresAutora = "autor@example.com";
inline constexpr const char *StronaAutora = "www.example.com/zaveron";
