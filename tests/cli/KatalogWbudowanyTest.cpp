// The table cmake/KatalogPo.cmake makes of a .po file for zaveron-cli.exe
// holds what msgfmt compiles from the same file: the same message ids
// (with their contexts) and the same translations, byte for byte.
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace {

struct Wpis
{
    std::string_view Polski;
    const char *Angielski = nullptr;
};

constexpr Wpis Angielski[] = {
#include "KatalogAngielski.inc"
};
constexpr Wpis Probny[] = {
#include "KatalogProbny.inc"
};

using Tlumaczenia = std::map<std::string, std::string>;

Tlumaczenia ZTablicy(std::span<const Wpis> tablica)
{
    Tlumaczenia wynik;
    for (const Wpis &wpis : tablica)
        EXPECT_TRUE(wynik.emplace(wpis.Polski, wpis.Angielski).second) << "twice: " << wpis.Polski;
    return wynik;
}

// A .mo file (little-endian, as msgfmt writes it here): its strings but the header.
Tlumaczenia ZMo(const std::string &sciezka)
{
    const std::string mo = Czytaj(sciezka);
    const auto liczba = [&mo](std::size_t od) {
        std::uint32_t wartosc = 0;
        for (std::size_t i = 4; i-- > 0;)
            wartosc = wartosc << 8 | static_cast<unsigned char>(mo.at(od + i));
        return wartosc;
    };
    EXPECT_EQ(liczba(0), 0x950412deu) << sciezka;
    const auto napis = [&](std::size_t tabela, std::uint32_t i) {
        return mo.substr(liczba(tabela + 8 * i + 4), liczba(tabela + 8 * i));
    };
    Tlumaczenia wynik;
    for (std::uint32_t i = 0; i < liczba(8); ++i)
        if (!napis(liczba(12), i).empty())
            wynik.emplace(napis(liczba(12), i), napis(liczba(16), i));
    return wynik;
}

TEST(KatalogWbudowany, TeSameTlumaczeniaCoMsgfmt)
{
    EXPECT_EQ(ZTablicy(Probny), ZMo(KATALOG_PROBNY_MO));
    EXPECT_EQ(ZTablicy(Angielski), ZMo(KATALOG_ANGIELSKI_MO));
}

} // namespace
