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

// "%", "&" and "#" become "%25", "%26" and "%23", so that a subject keeps
// them on its way into the mail program.
std::string KodujZnakiAdresuUrl(std::string_view tekst);

// Converts the six Polish letters whose bytes differ in ISO-8859-2.
std::string KonwertujNaIso(std::string_view tekst);
