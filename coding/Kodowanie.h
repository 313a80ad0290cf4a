#pragma once

#include <string>
#include <string_view>

// The character encoders. Texts are Windows-1250 bytes; none of these fails.

// "&#" and the code point of the character in decimal, without ";".
std::string KodujZnak(char znak);

// Characters at positions 1, krok+1, 2*krok+1, ... become character
// references, each followed by ";" unless it stands at the text's end.
// A step of 1 or less encodes every character. The characters of
// zawszeKoduj are encoded wherever they stand (for text going back into a
// page, where they would otherwise change what the page says).
std::string SzyfrujCoNty(std::string_view tekst, int krok, std::string_view zawszeKoduj = {});

// Every space (byte 32) becomes "&nbsp;".
std::string ZamienSpacje(std::string_view tekst);

// Each of the given characters becomes "%" and its byte in two hex digits,
// so that it reaches the mail program instead of changing what the mailto
// URL means.
std::string KodujProcentowo(std::string_view tekst, std::string_view znaki);

// What would cut a subject: "&" ends it, "#" starts a fragment, "%" starts
// an escape.
inline constexpr std::string_view ZnakiUrlTematu = "%&#";
// What would cut an address: also "?" (starts the headers) and the space
// (ends the unquoted href).
inline constexpr std::string_view ZnakiUrlAdresu = "%#? ";

// Converts the six Polish letters whose bytes differ in ISO-8859-2.
std::string KonwertujNaIso(std::string_view tekst);
