/*
 * Turns each group of up to three bytes into four alphabet characters, padding a short last group
 * with "=".
 */
#include "coding/Base64.h"

#include <cstdint>

std::string KodujBase64(std::string_view bajty)
{
    static constexpr char Alfabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string wynik;
    wynik.reserve((bajty.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bajty.size(); i += 3) {
        // The bytes in this group, 1 to 3; missing ones are read as zero.
        const std::size_t ile = bajty.size() - i < 3 ? bajty.size() - i : 3;
        std::uint32_t grupa = 0;
        for (std::size_t j = 0; j < 3; ++j)
            grupa = (grupa << 8) | (j < ile ? static_cast<unsigned char>(bajty[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            wynik += j <= ile ? Alfabet[(grupa >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return wynik;
}
