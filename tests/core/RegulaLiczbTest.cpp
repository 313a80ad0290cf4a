/*
 * Tests CzytajLiczbe, which turns text into an optional 32-bit integer, and OgraniczKrok, which
 * clamps a step into 0 to 10.
 */
#include "files/RegulaLiczb.h"

#include <gtest/gtest.h>

namespace {

TEST(CzytajLiczbe, Liczby)
{
    // Hex, marked by $, 0x or x in either case, takes all 32 bits, so $FFFFFFFF reads as -1, while
    // decimal text must fit the signed range.
    const std::vector<std::pair<std::string, std::int32_t>> liczby = {
        {"0", 0},
        {"007", 7},
        {"  12", 12},
        {"-3", -3},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$a", 10},
        {"0x0A", 10},
        {"X1f", 31},
        {"x1", 1},
        {"0X00000000ff", 255},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
    };
    for (const auto &[tekst, liczba] : liczby) {
        const auto wynik = CzytajLiczbe(tekst);
        ASSERT_TRUE(wynik) << '"' << tekst << '"';
        EXPECT_EQ(*wynik, liczba) << '"' << tekst << '"';
    }
}

TEST(CzytajLiczbe, NieLiczby)
{
    // Rejected here: a sign before a hex mark, trailing text, a leading tab, and values past 32
    // bits.
    for (const std::string tekst :
         {"",    "   ", "-",    "+",   "$",          "0x",          "x",          "-$1", "+0x1", "7x", "7 ",
          "1.5", "abc", "true", "\t7", "2147483648", "-2147483649", "$100000000", "0xG", "--1",  "1-"})
        EXPECT_FALSE(CzytajLiczbe(tekst)) << '"' << tekst << '"';
}

TEST(OgraniczKrok, PrzycinaDoZakresuKroku)
{
    EXPECT_EQ(OgraniczKrok(-3), 0);
    EXPECT_EQ(OgraniczKrok(0), 0);
    EXPECT_EQ(OgraniczKrok(7), 7);
    EXPECT_EQ(OgraniczKrok(99), 10);
}

} // namespace
