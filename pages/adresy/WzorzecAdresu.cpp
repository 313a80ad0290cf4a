#include "pages/adresy/WzorzecAdresu.h"

#include "coding/Cp1250.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// The letters that have another case, as runs of code points that fold to
// code point + Przesuniecie: every one of the run, or with Pary every other
// one from Od (upper and lower case alternate there).
struct Zlozenie
{
    char32_t Od, Do;
    int Przesuniecie;
    bool Pary;
};

constexpr Zlozenie Zlozenia[] = {
    // ASCII, Latin-1
    {U'A', U'Z', 32, false},
    {0xC0, 0xD6, 32, false},
    {0xD8, 0xDE, 32, false},
    // Latin Extended-A
    {0x100, 0x12F, 1, true},
    {0x132, 0x137, 1, true},
    {0x139, 0x148, 1, true},
    {0x14A, 0x177, 1, true},
    {0x178, 0x178, 0xFF - 0x178, false},
    {0x179, 0x17E, 1, true},
    {0x17F, 0x17F, 's' - 0x17F, false}, // long s
    // Greek
    {0x386, 0x386, 0x3AC - 0x386, false},
    {0x388, 0x38A, 0x3AD - 0x388, false},
    {0x38C, 0x38C, 0x3CC - 0x38C, false},
    {0x38E, 0x38F, 0x3CD - 0x38E, false},
    {0x391, 0x3A1, 32, false},
    {0x3A3, 0x3AB, 32, false},
    {0x3C2, 0x3C2, 1, false}, // final sigma
    // Cyrillic
    {0x400, 0x40F, 80, false},
    {0x410, 0x42F, 32, false},
    {0x460, 0x481, 1, true},
    {0x48A, 0x4BF, 1, true},
    {0x4C0, 0x4C0, 0x4CF - 0x4C0, false},
    {0x4C1, 0x4CE, 1, true},
    {0x4D0, 0x52F, 1, true},
};

// The simple case folding of the letters of Latin, Greek and Cyrillic.
char32_t Zloz(char32_t znak)
{
    for (const Zlozenie &z : Zlozenia)
        if (znak >= z.Od && znak <= z.Do && (!z.Pary || (znak - z.Od) % 2 == 0))
            return static_cast<char32_t>(static_cast<int>(znak) + z.Przesuniecie);
    return znak;
}

// The characters of UTF-8 text; a byte that is no UTF-8 is one character
// of its own, past the code points, so that it matches only itself.
std::u32string Znaki(std::string_view utf8)
{
    std::u32string znaki;
    for (std::size_t p = 0; p < utf8.size();) {
        const std::size_t od = p;
        char32_t znak = CzytajUtf8(utf8, p);
        if (znak == 0xFFFD && utf8.substr(od, 3) != "\xEF\xBF\xBD") {
            znak = 0x110000 + static_cast<unsigned char>(utf8[od]);
            p = od + 1;
        }
        znaki += znak;
    }
    return znaki;
}

bool RowneBezWielkosci(char32_t a, char32_t b) { return a == b || Zloz(a) == Zloz(b); }

// Matches one character against the set that starts at wzor[pos] (after
// "["). Moves pos past the closing "]"; false in `poprawny` when there is
// none, and then "[" stands for itself.
bool WZbiorze(std::u32string_view wzor, std::size_t &pos, char32_t znak, bool &poprawny)
{
    std::size_t p = pos;
    const bool zaprzeczony = p < wzor.size() && (wzor[p] == '!' || wzor[p] == '^');
    if (zaprzeczony)
        ++p;
    bool trafiony = false;
    bool pierwszy = true;
    while (p < wzor.size() && (wzor[p] != ']' || pierwszy)) {
        pierwszy = false;
        char32_t od = wzor[p];
        if (od == '\\' && p + 1 < wzor.size())
            od = wzor[++p];
        ++p;
        char32_t doZnaku = od;
        if (p + 1 < wzor.size() && wzor[p] == '-' && wzor[p + 1] != ']') {
            doZnaku = wzor[p + 1];
            p += 2;
        }
        if ((od <= znak && znak <= doZnaku) || (Zloz(od) <= Zloz(znak) && Zloz(znak) <= Zloz(doZnaku)))
            trafiony = true;
    }
    poprawny = p < wzor.size();
    if (poprawny)
        pos = p + 1;
    return trafiony != zaprzeczony;
}

} // namespace

bool PasujeDoWzorca(std::string_view wzorUtf8, std::string_view tekstUtf8)
{
    const std::u32string wzor = Znaki(wzorUtf8), tekst = Znaki(tekstUtf8);
    // Greedy with one step back to the last "*": linear in practice and
    // never exponential, since a later "*" makes the earlier one final.
    std::size_t w = 0, t = 0;
    std::size_t gwiazdka = std::u32string::npos, poGwiazdce = 0;
    while (t < tekst.size()) {
        if (w < wzor.size() && wzor[w] == '*') {
            gwiazdka = w++;
            poGwiazdce = t;
            continue;
        }
        if (w < wzor.size()) {
            std::size_t nastepny = w + 1;
            bool pasuje = false;
            if (wzor[w] == '?') {
                pasuje = true;
            } else if (wzor[w] == '[') {
                bool poprawny = false;
                std::size_t p = w + 1;
                pasuje = WZbiorze(wzor, p, tekst[t], poprawny);
                if (poprawny)
                    nastepny = p;
                else
                    pasuje = RowneBezWielkosci('[', tekst[t]);
            } else if (wzor[w] == '\\' && w + 1 < wzor.size()) {
                pasuje = RowneBezWielkosci(wzor[w + 1], tekst[t]);
                nastepny = w + 2;
            } else {
                pasuje = RowneBezWielkosci(wzor[w], tekst[t]);
            }
            if (pasuje) {
                w = nastepny;
                ++t;
                continue;
            }
        }
        if (gwiazdka == std::u32string::npos)
            return false;
        w = gwiazdka + 1;
        t = ++poGwiazdce;
    }
    while (w < wzor.size() && wzor[w] == '*')
        ++w;
    return w == wzor.size();
}

bool PasujeDoKtoregos(const std::vector<std::string> &wzory, std::string_view tekst)
{
    return std::any_of(wzory.begin(), wzory.end(),
                       [&](const std::string &wzor) { return PasujeDoWzorca(wzor, tekst); });
}
