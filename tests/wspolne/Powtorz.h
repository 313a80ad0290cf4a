#pragma once

#include <string>

// A piece of text written `razy` times over: long pages for the tests.
inline std::string Powtorz(const std::string &kawalek, int razy)
{
    std::string wynik;
    wynik.reserve(kawalek.size() * static_cast<std::size_t>(razy));
    for (int i = 0; i < razy; ++i)
        wynik += kawalek;
    return wynik;
}
