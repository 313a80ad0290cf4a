#pragma once

#include <string>
#include <string_view>

// The characters that must not stand plainly in a page's text, and in an
// attribute value in double quotes, single quotes or none.
inline constexpr std::string_view ZnakiTekstu = "&<";
inline constexpr std::string_view ZnakiWCudzyslowie = "&\"";
inline constexpr std::string_view ZnakiWApostrofach = "&'";
inline constexpr std::string_view ZnakiBezCudzyslowu = "&\"'<=>` \t\n\f\r";

// SzyfrujCoNty for a text that goes back into a page: besides every
// step-th character, each of the given characters is written as a reference
// wherever it stands, so that the page reads back the same text.
std::string SzyfrujNaStronie(std::string_view tekst, int krok, std::string_view znakiDoUkrycia);
