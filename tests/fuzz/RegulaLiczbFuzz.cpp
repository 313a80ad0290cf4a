// The number rule of the settings file, held against a plain reading of the
// rule written here: any text gives the same number, or no number, in both.

#include "files/RegulaLiczb.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

bool CyfraDziesietna(char znak) { return znak >= '0' && znak <= '9'; }

int WartoscCyfryHex(char znak)
{
    if (CyfraDziesietna(znak))
        return znak - '0';
    if (znak >= 'a' && znak <= 'f')
        return znak - 'a' + 10;
    if (znak >= 'A' && znak <= 'F')
        return znak - 'A' + 10;
    return -1;
}

// Fails on no digits, a non-hex digit, or a value past 32 bits: "100000000" has nine digits and
// gives no number.
std::optional<std::int32_t> Szesnastkowa(std::string_view cyfry)
{
    if (cyfry.empty())
        return std::nullopt;
    std::uint64_t wartosc = 0;
    for (char znak : cyfry) {
        const int cyfra = WartoscCyfryHex(znak);
        if (cyfra < 0)
            return std::nullopt;
        wartosc = wartosc * 16 + static_cast<std::uint64_t>(cyfra);
        // The check after every digit keeps the 64-bit value below 16 * 2^32, so it can never
        // wrap.
        if (wartosc > 0xFFFFFFFFu)
            return std::nullopt;
    }
    // The 32 bits read as two's complement: "$FFFFFFFF" is -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wartosc));
}

// A lone sign or empty text gives no number; the sign may be "+" or "-".
std::optional<std::int32_t> Dziesietna(std::string_view tekst)
{
    bool ujemna = false;
    if (!tekst.empty() && (tekst[0] == '-' || tekst[0] == '+')) {
        ujemna = tekst[0] == '-';
        tekst.remove_prefix(1);
    }
    if (tekst.empty())
        return std::nullopt;
    std::int64_t wartosc = 0;
    for (char znak : tekst) {
        if (!CyfraDziesietna(znak))
            return std::nullopt;
        wartosc = wartosc * 10 + (znak - '0');
        // 2147483648 is still allowed here so that "-2147483648" reads as INT32_MIN; the check
        // after the sign then turns "+2147483648" away.
        if (wartosc > 2147483648LL)
            return std::nullopt;
    }
    if (ujemna)
        wartosc = -wartosc;
    if (wartosc > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(wartosc);
}

// Only leading spaces are skipped, not tabs, and trailing spaces fail. "0x" is tried before "$",
// "x" or "X", so "0x" alone gives empty digits and no number.
std::optional<std::int32_t> RegulaWzorcowa(std::string_view tekst)
{
    while (!tekst.empty() && tekst[0] == ' ')
        tekst.remove_prefix(1);
    if (tekst.starts_with("0x") || tekst.starts_with("0X"))
        return Szesnastkowa(tekst.substr(2));
    if (!tekst.empty() && (tekst[0] == '$' || tekst[0] == 'x' || tekst[0] == 'X'))
        return Szesnastkowa(tekst.substr(1));
    return Dziesietna(tekst);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    const std::string_view tekst(reinterpret_cast<const char *>(dane), rozmiar);
    const std::optional<std::int32_t> liczba = CzytajLiczbe(tekst);
    // The two must agree on every input, including which ones give no number.
    if (liczba != RegulaWzorcowa(tekst))
        std::abort();
    if (liczba) {
        const std::int32_t krok = OgraniczKrok(*liczba);
        // The step is expected clamped to 0..10: -5 gives 0, 42 gives 10, 7 stays 7.
        const std::int32_t oczekiwany = *liczba < 0 ? 0 : (*liczba > 10 ? 10 : *liczba);
        if (krok != oczekiwany)
            std::abort();
    }
    return 0;
}
