/*
 * Tests the encoders that turn CP1250 text into HTML and URL forms. KodujZnak writes a decimal
 * character reference, and SzyfrujCoNty encodes every n-th character from the first. ZamienSpacje
 * turns only byte 32 into &nbsp;, KodujProcentowo escapes only the characters of a given set, and
 * KonwertujNaIso changes six bytes.
 */
#include "coding/Kodowanie.h"

#include <gtest/gtest.h>

namespace {

struct Przyklad
{
    std::string wejscie;
    std::string wynik;
};

TEST(KodujZnak, PiszeKodZnaku)
{
    // The reference carries the Unicode code point of the CP1250 byte: below 0x80 it equals the
    // byte, while 0x9C gives 347.
    const std::vector<Przyklad> przyklady = {
        {"@", "&#64"},
        {"a", "&#97"},
        {"\x01", "&#1"},
        {"\x9C", "&#347"},  // ś
        {"\xB9", "&#261"},  // ą
        {"\x80", "&#8364"}, // €
        {"\xA9", "&#169"},  // ©, same number in both
        {"\xFF", "&#729"},  // ˙
        // bytes the code page leaves undefined keep their value
        {"\x81", "&#129"},
        {"\x83", "&#131"},
        {"\x88", "&#136"},
        {"\x90", "&#144"},
        {"\x98", "&#152"},
    };
    // The byte goes through unsigned char, so the message shows 156 rather than -100 for 0x9C.
    for (const auto &[wejscie, wynik] : przyklady)
        EXPECT_EQ(KodujZnak(wejscie[0]), wynik) << "byte " << int(static_cast<unsigned char>(wejscie[0]));
}

TEST(SzyfrujCoNty, KodujeCoNtyZnakOdPierwszego)
{
    const std::string adres = "ab@cd.ef";
    // Step n encodes positions 0, n, 2n and so on: for 3 these are a, c and e at 0, 3 and 6. A
    // semicolon ends a reference only when text follows it. Steps of 0 or below act like 1, and
    // steps past the length encode only the first character.
    const std::vector<std::pair<int, std::string>> przyklady = {
        {1, "&#97;&#98;&#64;&#99;&#100;&#46;&#101;&#102"},
        {2, "&#97;b&#64;c&#100;.&#101;f"},
        {3, "&#97;b@&#99;d.&#101;f"},
        {4, "&#97;b@c&#100;.ef"},
        {7, "&#97;b@cd.e&#102"},
        {8, "&#97;b@cd.ef"},
        {9, "&#97;b@cd.ef"},
        {10, "&#97;b@cd.ef"},
        {0, "&#97;&#98;&#64;&#99;&#100;&#46;&#101;&#102"},
        {-5, "&#97;&#98;&#64;&#99;&#100;&#46;&#101;&#102"},
    };
    for (const auto &[krok, wynik] : przyklady)
        EXPECT_EQ(SzyfrujCoNty(adres, krok), wynik) << "step " << krok;
}

TEST(SzyfrujCoNty, TekstyGraniczne)
{
    EXPECT_EQ(SzyfrujCoNty("", 4), "");
    EXPECT_EQ(SzyfrujCoNty("x", 1), "&#120");
    EXPECT_EQ(SzyfrujCoNty("x", 10), "&#120");
    // 0x9C is one CP1250 byte, so it is the first and only character, encoded with no trailing
    // semicolon.
    EXPECT_EQ(SzyfrujCoNty("\x9C", 3), "&#347");
    // Nothing among the unencoded characters is escaped.
    EXPECT_EQ(SzyfrujCoNty("a&; b", 10), "&#97;&; b");
    // Characters that must not stand plainly are encoded wherever they are.
    EXPECT_EQ(SzyfrujCoNty("a&b<c&", 10, "&<"), "&#97;&#38;b&#60;c&#38");
    // Each call counts afresh.
    EXPECT_EQ(SzyfrujCoNty("abc", 2) + SzyfrujCoNty("abc", 2), "&#97;b&#99&#97;b&#99");
}

TEST(ZamienSpacje, TylkoBajt32StajeSieNbsp)
{
    EXPECT_EQ(ZamienSpacje("  a b "), "&nbsp;&nbsp;a&nbsp;b&nbsp;");
    // A tab, the 0xA0 byte and a newline pass through; only the ASCII space is replaced.
    EXPECT_EQ(ZamienSpacje("a\tb\xA0"
                           "c\n"),
              "a\tb\xA0"
              "c\n");
    EXPECT_EQ(ZamienSpacje(""), "");
}

TEST(KodujProcentowo, KodujeTylkoPodaneZnaki)
{
    // ZnakiUrlTematu escapes &, # and % but leaves space, ?, /, ;, : and @ alone; ZnakiUrlAdresu
    // also escapes the space and ?.
    EXPECT_EQ(KodujProcentowo("Q&A #5 100%", ZnakiUrlTematu), "Q%26A %235 100%25");
    EXPECT_EQ(KodujProcentowo("a?b/c;:@", ZnakiUrlTematu), "a?b/c;:@");
    EXPECT_EQ(KodujProcentowo("a b?c#d%e&f", ZnakiUrlAdresu), "a%20b%3Fc%23d%25e%26f");
}

TEST(KonwertujNaIso, ZamieniaDokladnieSzescLiter)
{
    // Each of the six bytes is replaced; 0xB3 in the second string stays, being among the bytes
    // listed below as unchanged.
    EXPECT_EQ(KonwertujNaIso("\x8C\x8F\x9C\x9F\xA5\xB9"), "\xA6\xAC\xB6\xBC\xA1\xB1");
    EXPECT_EQ(KonwertujNaIso("Pisz \x9Cmia\xB3o"), "Pisz \xB6mia\xB3o");
    // Š, Ť, Ž, š, ť, ž, Ľ, ľ and the twelve letters shared by both stay.
    const std::string bez_zmian = "\x8A\x8D\x8E\x9A\x9D\x9E\xBC\xBE\xE6\xEA\xB3\xF1\xF3\xBF\xC6\xCA\xA3\xD1\xD3\xAF";
    EXPECT_EQ(KonwertujNaIso(bez_zmian), bez_zmian);
    // A second pass changes nothing, as the bytes it produced, 0xA1, 0xB1 and 0xA6, are not among
    // the six it replaces.
    const std::string raz = KonwertujNaIso("\xA5\xB9\x8C abc");
    EXPECT_EQ(KonwertujNaIso(raz), raz);
}

} // namespace
