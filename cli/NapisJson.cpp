/*
 * Turns text into a quoted JSON string by walking it one UTF-8 character at a time, escaping or
 * copying each one.
 */
#include "cli/NapisJson.h"

#include "coding/Cp1250.h"

#include <cstdio>

std::string NapisJson(std::string_view tekst)
{
    std::string wynik = "\"";
    for (std::size_t pos = 0; pos < tekst.size();) {
        const std::size_t od = pos;
        const char32_t znak = CzytajUtf8(tekst, pos);
        if (znak == '"' || znak == '\\') {
            wynik += '\\';
            wynik += static_cast<char>(znak);
        } else if (znak < 0x20) {
            char kod[8];
            std::snprintf(kod, sizeof kod, "\\u%04x", static_cast<unsigned>(znak));
            wynik += kod;
        } else if (znak == 0xFFFD) {
            DopiszUtf8(wynik, znak);
        } else {
            // Any other character is copied as the bytes it was read from.
            wynik.append(tekst.substr(od, pos - od));
        }
    }
    return wynik + "\"";
}
