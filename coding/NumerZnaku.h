#pragma once

#include <cstdio>
#include <string>

// A character's code point as messages name it: "U+015B".
inline std::string NumerZnaku(char32_t znak)
{
    char numer[16];
    std::snprintf(numer, sizeof numer, "U+%04X", static_cast<unsigned>(znak));
    return numer;
}
