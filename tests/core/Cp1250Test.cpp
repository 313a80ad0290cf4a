/*
 * Checks conversion between code page 1250 and UTF-8. Every byte 1 to 255 must survive a round
 * trip, Polish letters and the euro sign map to fixed bytes, and UTF-8 outside the code page or
 * malformed is reported through NiedozwolonyZnak.
 */
#include "coding/Cp1250.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1250, KazdyBajtWracaBezZmianPrzezUtf8)
{
    std::string wszystkie;
    // Byte 0 is left out; each of the other 255 bytes, 0x80 to 0x9F included, must come back
    // unchanged.
    for (int b = 1; b < 256; ++b)
        wszystkie += static_cast<char>(b);
    const auto wynik = Utf8NaCp1250(Cp1250NaUtf8(wszystkie));
    EXPECT_FALSE(wynik.NiedozwolonyZnak);
    EXPECT_EQ(wynik.Tekst, wszystkie);
}

TEST(Cp1250, PolskieLiteryIZnaki)
{
    EXPECT_EQ(Cp1250NaUtf8("Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1 \x80"), "Zaż"
                                                                                    "ółć gęślą jaźń €");
    EXPECT_EQ(Utf8NaCp1250("ĄĆĘŁŃÓŚŹŻ").Tekst, "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(Cp1250NaUnicode(0xB1), U'±'); // what an ISO-8859-2 'ą' looks like here
}

TEST(Cp1250, ZnakiSpozaStronyKodowejSaNazwane)
{
    // A character with no CP1250 byte is reported as itself, while a sequence that is not valid
    // UTF-8 is reported as U+FFFD.
    const std::vector<std::pair<std::string, char32_t>> przypadki = {
        {"a\xE2\x82\xBD", U'₽'},   {"\xF0\x9F\x98\x80", U'😀'}, {"ñ", U'ñ'}, {"\xFF", U'\uFFFD'}, // not UTF-8
        {"\xC3", U'\uFFFD'},                                                                       // cut short
        {"\xC0\x80", U'\uFFFD'},                                                                   // overlong
        {"\xED\xA0\x80", U'\uFFFD'},                                                               // surrogate
    };
    for (const auto &[utf8, znak] : przypadki) {
        const auto wynik = Utf8NaCp1250(utf8);
        ASSERT_TRUE(wynik.NiedozwolonyZnak) << utf8;
        // Compared as integers, so a failure prints code points.
        EXPECT_EQ(static_cast<std::uint32_t>(*wynik.NiedozwolonyZnak), static_cast<std::uint32_t>(znak)) << utf8;
    }
}

} // namespace
