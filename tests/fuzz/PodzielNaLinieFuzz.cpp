// The test page's line splitting, held against the rule written out here:
// a line runs to the next CR or LF; one CR, then one LF, are passed over
// behind it; a break at the very end adds no empty line; a zero byte ends
// the text, as it ends a C string.

#include "files/StronaTestowa.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> LinieWzorcowe(std::string_view tekst)
{
    if (const std::size_t zero = tekst.find('\0'); zero != std::string_view::npos)
        tekst = tekst.substr(0, zero);
    std::vector<std::string_view> linie;
    std::size_t poczatek = 0;
    while (poczatek < tekst.size()) {
        std::size_t koniec = poczatek;
        while (koniec < tekst.size() && tekst[koniec] != '\r' && tekst[koniec] != '\n')
            ++koniec;
        linie.push_back(tekst.substr(poczatek, koniec - poczatek));
        if (koniec < tekst.size() && tekst[koniec] == '\r')
            ++koniec;
        if (koniec < tekst.size() && tekst[koniec] == '\n')
            ++koniec;
        poczatek = koniec;
    }
    return linie;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    const std::string_view tekst(reinterpret_cast<const char *>(dane), rozmiar);
    const std::vector<std::string_view> linie = PodzielNaLinie(tekst);
    if (linie != LinieWzorcowe(tekst))
        std::abort();
    // Each line must be a view into the text itself, not a copy that dies.
    for (std::string_view linia : linie)
        if (!linia.empty() &&
            (linia.data() < tekst.data() || linia.data() + linia.size() > tekst.data() + tekst.size()))
            std::abort();
    return 0;
}
