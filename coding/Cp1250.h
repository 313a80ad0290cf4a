#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one table between Windows-1250 and Unicode.

// The code point of a Windows-1250 byte. The five bytes that Windows-1250
// leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to their own value.
char32_t Cp1250NaUnicode(unsigned char bajt);

// The Windows-1250 byte of a code point, or nothing when the code page
// cannot hold it.
std::optional<unsigned char> UnicodeNaCp1250(char32_t znak);

std::string Cp1250NaUtf8(std::string_view tekst);

// Result of converting UTF-8 to Windows-1250: the text, or the first
// character that cannot be converted (U+FFFD for malformed UTF-8).
struct WynikKonwersji
{
    std::string Tekst;
    std::optional<char32_t> NiedozwolonyZnak;
};
WynikKonwersji Utf8NaCp1250(std::string_view utf8);

// Decodes one UTF-8 sequence at pos and moves pos past it; U+FFFD and one
// byte for a malformed one (a whole overlong form or surrogate).
char32_t CzytajUtf8(std::string_view tekst, std::size_t &pos);

// Appends the UTF-8 form of a code point.
void DopiszUtf8(std::string &cel, char32_t znak);
