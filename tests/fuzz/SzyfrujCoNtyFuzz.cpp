// SzyfrujCoNty's output, taken apart by a decoder written here, gives the
// input back: the positions 1, step+1, 2*step+1, ..., and every character of
// the always-encoded set, hold "&#" and the code point of the Windows-1250
// character, ";" behind each but a last one; every other position holds its
// byte unchanged.

#include "coding/Kodowanie.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <iconv.h>

namespace {

// Windows-1250 to Unicode by the system's own converter, so that the check
// does not lean on the program's table. The five bytes the code page leaves
// undefined name themselves.
std::array<char32_t, 256> TablicaSystemowa()
{
    std::array<char32_t, 256> tablica{};
    iconv_t konwerter = iconv_open("UTF-32LE", "WINDOWS-1250");
    if (konwerter == reinterpret_cast<iconv_t>(-1))
        std::abort();
    for (int bajt = 0; bajt < 256; ++bajt) {
        char wejscie = static_cast<char>(bajt);
        unsigned char wyjscie[4] = {};
        char *we = &wejscie;
        char *wy = reinterpret_cast<char *>(wyjscie);
        std::size_t ileWe = 1;
        std::size_t ileWy = 4;
        iconv(konwerter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(konwerter, &we, &ileWe, &wy, &ileWy) == static_cast<std::size_t>(-1))
            tablica[bajt] = static_cast<char32_t>(bajt);
        else
            tablica[bajt] = wyjscie[0] | wyjscie[1] << 8 | wyjscie[2] << 16 | static_cast<char32_t>(wyjscie[3]) << 24;
    }
    iconv_close(konwerter);
    return tablica;
}

const std::array<char32_t, 256> &Tablica()
{
    static const std::array<char32_t, 256> tablica = TablicaSystemowa();
    return tablica;
}

bool Zakodowana(std::size_t pozycja, int krok)
{
    if (krok <= 1)
        return true;
    return (pozycja - 1) % static_cast<std::size_t>(krok) == 0;
}

// A set of characters to encode wherever they stand, picked by a mask from
// those that a page's markup cares about.
std::string ZawszeKodowane(std::uint8_t maska)
{
    constexpr std::string_view Kandydaci = "&<\"'= \t\n";
    std::string znaki;
    for (std::size_t i = 0; i < Kandydaci.size(); ++i)
        if (maska & (1u << i))
            znaki += Kandydaci[i];
    return znaki;
}

// Reads one reference at `kod[i]`; the byte whose code point it names, or
// -1 when the reference is malformed or names no Windows-1250 character.
int CzytajOdwolanie(std::string_view kod, std::size_t &i)
{
    const std::size_t poczatek = i;
    if (kod.substr(i, 2) != "&#")
        return -1;
    i += 2;
    std::uint32_t punkt = 0;
    std::size_t cyfry = 0;
    while (i < kod.size() && kod[i] >= '0' && kod[i] <= '9' && cyfry < 8) {
        punkt = punkt * 10 + static_cast<std::uint32_t>(kod[i] - '0');
        ++i;
        ++cyfry;
    }
    const std::size_t dlugosc = i - poczatek;
    if (cyfry == 0 || dlugosc < 3 || dlugosc > 6 || (cyfry > 1 && kod[poczatek + 2] == '0'))
        return -1;
    for (int bajt = 0; bajt < 256; ++bajt)
        if (Tablica()[bajt] == punkt)
            return bajt;
    return -1;
}

std::string Odkoduj(std::string_view kod, std::string_view oryginal, int krok, std::string_view zawsze)
{
    std::string tekst;
    std::size_t i = 0;
    const std::size_t dlugosc = oryginal.size();
    for (std::size_t pozycja = 1; pozycja <= dlugosc; ++pozycja) {
        if (!Zakodowana(pozycja, krok) && zawsze.find(oryginal[pozycja - 1]) == std::string_view::npos) {
            if (i >= kod.size())
                std::abort();
            tekst += kod[i++];
            continue;
        }
        const int bajt = CzytajOdwolanie(kod, i);
        if (bajt < 0)
            std::abort();
        tekst += static_cast<char>(bajt);
        if (pozycja < dlugosc) {
            if (i >= kod.size() || kod[i] != ';')
                std::abort();
            ++i;
        }
    }
    if (i != kod.size())
        std::abort();
    return tekst;
}

int WybierzKrok(FuzzedDataProvider &dane)
{
    const std::uint8_t wybor = dane.ConsumeIntegral<std::uint8_t>();
    switch (wybor) {
    case 250: return INT_MIN;
    case 251: return INT_MAX;
    case 252: return -1000000;
    case 253: return 1000000;
    default: return wybor % 15 - 2; // -2..12, the common range and its edges
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    FuzzedDataProvider dostawca(dane, rozmiar);
    const int krok = WybierzKrok(dostawca);
    const std::string zawsze = ZawszeKodowane(dostawca.ConsumeIntegral<std::uint8_t>());
    const std::string tekst = dostawca.ConsumeRemainingBytesAsString();
    if (Odkoduj(SzyfrujCoNty(tekst, krok), tekst, krok, {}) != tekst)
        std::abort();
    if (Odkoduj(SzyfrujCoNty(tekst, krok, zawsze), tekst, krok, zawsze) != tekst)
        std::abort();
    return 0;
}
