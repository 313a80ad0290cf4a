/*
 * Matches a text against a shell-style pattern byte by byte, with ASCII letters in any case.
 * PasujeDoWzorca walks the pattern and the text together and hands each "[" to WZbiorze, which
 * reads the set, reports where it ends and whether it closes; an unclosed set leaves "[" as a
 * plain byte.
 */
#include "pages/WzorzecAdresu.h"

#include "coding/TekstAscii.h"

#include <cstddef>

namespace {

// Matches one byte against the set that starts at wzor[pos] (after "[").
// Moves pos past the closing "]"; false in `poprawny` when there is none,
// and then "[" stands for itself.
bool WZbiorze(std::string_view wzor, std::size_t &pos, char znak, bool &poprawny)
{
    std::size_t p = pos;
    // A leading "!" or "^" flips the result, so "[!a]" matches every byte except "a" and "A".
    const bool zaprzeczony = p < wzor.size() && (wzor[p] == '!' || wzor[p] == '^');
    if (zaprzeczony)
        ++p;
    bool trafiony = false;
    bool pierwszy = true;
    // A "]" right after "[" or the negation is a member, not the end, so "[]a]" holds "]" and "a".
    while (p < wzor.size() && (wzor[p] != ']' || pierwszy)) {
        pierwszy = false;
        char od = wzor[p];
        if (od == '\\' && p + 1 < wzor.size())
            od = wzor[++p];
        ++p;
        char doZnaku = od;
        // A "-" just before "]" is no range; the next turn reads it as a member, so "[a-]" holds
        // "a" and "-".
        if (p + 1 < wzor.size() && wzor[p] == '-' && wzor[p + 1] != ']') {
            doZnaku = wzor[p + 1];
            p += 2;
        }
        const char male = MalaLiteraAscii(znak);
        const auto w = [](char a, char x, char b) {
            return static_cast<unsigned char>(a) <= static_cast<unsigned char>(x) &&
                   static_cast<unsigned char>(x) <= static_cast<unsigned char>(b);
        };
        // Both the bytes as given and their lowercase forms are compared, so "[a-c]" takes "B":
        // 'a' <= 'B' fails, but 'a' <= 'b' <= 'c' holds.
        if (w(od, znak, doZnaku) || w(MalaLiteraAscii(od), male, MalaLiteraAscii(doZnaku)))
            trafiony = true;
    }
    poprawny = p < wzor.size();
    if (poprawny)
        pos = p + 1;
    return trafiony != zaprzeczony;
}

} // namespace

bool PasujeDoWzorca(std::string_view wzor, std::string_view tekst)
{
    // Greedy with one step back to the last "*": linear in practice and
    // never exponential, since a later "*" makes the earlier one final.
    std::size_t w = 0, t = 0;
    std::size_t gwiazdka = std::string_view::npos, poGwiazdce = 0;
    while (t < tekst.size()) {
        // Only the last "*" is remembered; on each later mismatch the text it covers grows by one
        // byte.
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
                    pasuje = ZnakiRowneBezWielkosci('[', tekst[t]);
            } else if (wzor[w] == '\\' && w + 1 < wzor.size()) {
                pasuje = ZnakiRowneBezWielkosci(wzor[w + 1], tekst[t]);
                nastepny = w + 2;
            } else {
                pasuje = ZnakiRowneBezWielkosci(wzor[w], tekst[t]);
            }
            if (pasuje) {
                w = nastepny;
                ++t;
                continue;
            }
        }
        // Trace "*.pl" on "x.pl": "." fails on "x", so the star takes "x" and the rest matches
        // from t = 1.
        if (gwiazdka == std::string_view::npos)
            return false;
        w = gwiazdka + 1;
        t = ++poGwiazdce;
    }
    // Once the text is used up, only "*" may remain in the pattern, each matching nothing.
    while (w < wzor.size() && wzor[w] == '*')
        ++w;
    return w == wzor.size();
}
