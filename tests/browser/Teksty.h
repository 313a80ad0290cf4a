#pragma once

#include <string>
#include <string_view>

// Text helpers of the browser checks, independent of the program's own
// conversions, so that expected values do not lean on the code under test.

// UTF-8 to Windows-1250 through the system's converter (iconv).
std::string Cp1250ZUtf8(std::string_view utf8);

// A list of code points as the harness page reports them ("97,98") to UTF-8.
std::string Utf8ZKodow(std::string_view lista);

// "%XX" sequences to their bytes; a "%" without two hex digits stays.
std::string BezProcentow(std::string_view tekst);

// Each space to U+00A0, in UTF-8.
std::string SpacjeNaTwarde(std::string_view utf8);
