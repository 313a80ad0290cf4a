/*
 * Encodes text as SzyfrujCoNty does, but also writes each listed character as a reference.
 */
#include "cli/SzyfrowanieNaStronie.h"

#include "coding/Kodowanie.h"

std::string SzyfrujNaStronie(std::string_view tekst, int krok, std::string_view znakiDoUkrycia)
{
    // Without any listed character, the result is exactly SzyfrujCoNty's.
    if (tekst.find_first_of(znakiDoUkrycia) == std::string_view::npos)
        return SzyfrujCoNty(tekst, krok);
    // The same counter as SzyfrujCoNty's, with the unsafe characters added.
    std::string wynik;
    int licznik = 1;
    for (std::size_t p = 0; p < tekst.size(); ++p) {
        // With krok 3, positions 0, 3, 6 are encoded, plus every listed character.
        if (licznik == 1 || znakiDoUkrycia.find(tekst[p]) != std::string_view::npos) {
            wynik += KodujZnak(tekst[p]);
            // No ';' follows the last character.
            if (p + 1 < tekst.size())
                wynik += ';';
        } else {
            wynik += tekst[p];
        }
        if (++licznik > krok)
            licznik = 1;
    }
    return wynik;
}
