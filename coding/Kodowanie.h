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

// The control characters (C0 and DEL): white space among them ends an
// unquoted attribute value, and a URL drops or mangles the others.
#define ZAVERON_ZNAKI_STERUJACE                                                                                        \
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"                                                 \
    "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F"
// What cannot stand in an unquoted attribute value besides the controls and
// the space: ">" ends the tag, "&" starts a reference, the others are parse
// errors a validator reports.
#define ZAVERON_ZNAKI_NIECYTOWANE "&\"'<>=`"

// What would cut a subject: "&" ends it, "#" starts a fragment, "%" starts
// an escape; and what cannot stand in the unquoted href (the space becomes
// "&nbsp;" instead).
inline constexpr std::string_view ZnakiUrlTematu =
    std::string_view("%#" ZAVERON_ZNAKI_NIECYTOWANE ZAVERON_ZNAKI_STERUJACE "\0",
                     sizeof("%#" ZAVERON_ZNAKI_NIECYTOWANE ZAVERON_ZNAKI_STERUJACE));
// What would cut an address: also "?" (starts the headers) and the space
// (ends the unquoted href).
inline constexpr std::string_view ZnakiUrlAdresu =
    std::string_view("%#? " ZAVERON_ZNAKI_NIECYTOWANE ZAVERON_ZNAKI_STERUJACE "\0",
                     sizeof("%#? " ZAVERON_ZNAKI_NIECYTOWANE ZAVERON_ZNAKI_STERUJACE));
// What would cut an address in a quoted href, as a field of the query too:
// "&" ends it, "=" splits it, the quote ends the href.
inline constexpr std::string_view ZnakiUrlKopii =
    std::string_view("%#?&= \"<>" ZAVERON_ZNAKI_STERUJACE "\0", sizeof("%#?&= \"<>" ZAVERON_ZNAKI_STERUJACE));
#undef ZAVERON_ZNAKI_STERUJACE
#undef ZAVERON_ZNAKI_NIECYTOWANE

// Converts the six Polish letters whose bytes differ in ISO-8859-2.
std::string KonwertujNaIso(std::string_view tekst);
