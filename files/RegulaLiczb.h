#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number rule of the settings file and the step field: leading spaces,
// then a signed decimal, or a hexadecimal number after "$", "x", "X", "0x"
// or "0X", read as 32-bit two's complement; anything else is no number.
std::optional<std::int32_t> CzytajLiczbe(std::string_view tekst);

// Brings a step into 0..10.
std::int32_t OgraniczKrok(std::int32_t krok);
