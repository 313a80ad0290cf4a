#pragma once

#include <optional>

// ISO-8859-2, for reading and writing pages in that set.

char32_t Iso88592NaUnicode(unsigned char bajt);

// The ISO-8859-2 byte of a code point, or nothing when the set lacks it.
std::optional<unsigned char> UnicodeNaIso88592(char32_t znak);
