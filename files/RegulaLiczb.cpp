/*
 * Parses text as a 32-bit integer and clamps steps. CzytajLiczbe skips leading spaces, picks
 * decimal or hexadecimal from the first characters, and passes the digits to a helper that rejects
 * any foreign character or out-of-range value. OgraniczKrok clamps a step to 0..10.
 */
#include "files/RegulaLiczb.h"

#include <algorithm>

namespace {

bool JestCyfra(char c) { return c >= '0' && c <= '9'; }

int WartoscSzesnastkowa(char c)
{
    if (JestCyfra(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> CzytajDziesietna(std::string_view cyfry, bool ujemna)
{
    if (cyfry.empty() || !std::all_of(cyfry.begin(), cyfry.end(), JestCyfra))
        return std::nullopt;
    // A negative number reaches one further than a positive one: "-2147483648" gives the 32-bit
    // minimum, while "2147483648" is no number.
    const std::int64_t granica = ujemna ? 2147483648LL : 2147483647LL;
    std::int64_t wartosc = 0;
    for (const char c : cyfry) {
        wartosc = wartosc * 10 + (c - '0');
        // Checked after each digit, so the 64-bit sum never grows past granica*10+9 and cannot
        // overflow.
        if (wartosc > granica)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(ujemna ? -wartosc : wartosc);
}

std::optional<std::int32_t> CzytajSzesnastkowa(std::string_view cyfry)
{
    if (cyfry.empty())
        return std::nullopt;
    std::uint64_t wartosc = 0;
    for (const char c : cyfry) {
        const int cyfra = WartoscSzesnastkowa(c);
        if (cyfra < 0)
            return std::nullopt;
        wartosc = wartosc * 16 + static_cast<std::uint64_t>(cyfra);
        // "$FFFFFFFF" fits, but "$100000000" is no number.
        if (wartosc > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    // The 32 bits are a two's-complement value: "$FFFFFFFF" is -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wartosc));
}

} // namespace

std::optional<std::int32_t> CzytajLiczbe(std::string_view tekst)
{
    const std::size_t start = tekst.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    tekst.remove_prefix(start);

    // Only one sign is taken: in "--5" or "-$10", the text after the sign must be all decimal
    // digits, so both are no number.
    if (tekst.starts_with('-') || tekst.starts_with('+'))
        return CzytajDziesietna(tekst.substr(1), tekst.front() == '-');
    if (tekst.starts_with("0x") || tekst.starts_with("0X"))
        return CzytajSzesnastkowa(tekst.substr(2));
    if (tekst.starts_with('$') || tekst.starts_with('x') || tekst.starts_with('X'))
        return CzytajSzesnastkowa(tekst.substr(1));
    // Trailing spaces are not skipped, so "12 " is no number.
    return CzytajDziesietna(tekst, false);
}

std::int32_t OgraniczKrok(std::int32_t krok) { return std::clamp<std::int32_t>(krok, 0, 10); }
