// --pomin's patterns: the shell's wildcards over an address, in any case,
// alike on every system.
#include "pages/adresy/WzorzecAdresu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One pattern, one address and whether PasujeDoWzorca should accept the pair.
struct PrzypadekWzorca
{
    const char *Nazwa;
    const char *Wzor;
    const char *Adres;
    bool Pasuje;
};

class Wzorzec : public testing::TestWithParam<PrzypadekWzorca>
{
};

// The failure message shows pattern and address side by side, since the case name alone does not
// show which bytes were compared.
TEST_P(Wzorzec, PasujeJakWzorzecPowloki)
{
    const PrzypadekWzorca &p = GetParam();
    EXPECT_EQ(PasujeDoWzorca(p.Wzor, p.Adres), p.Pasuje) << p.Wzor << " ~ " << p.Adres;
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, Wzorzec,
    testing::Values(PrzypadekWzorca{"calyAdres", "jan@example.com", "jan@example.com", true},
                    PrzypadekWzorca{"innaWielkoscLiter", "JAN@Example.COM", "jan@example.com", true},
                    PrzypadekWzorca{"gwiazdkaPrzedMalpa", "*@example.com", "noreply@example.com", true},
                    PrzypadekWzorca{"gwiazdkaNieWystarczaInnejDomenie", "*@example.com", "jan@example.org", false},
                    PrzypadekWzorca{"gwiazdkaNaKoncu", "noreply@*", "noreply@a.b.pl", true},
                    PrzypadekWzorca{"pustaGwiazdka", "jan*@x.pl", "jan@x.pl", true},
                    PrzypadekWzorca{"kilkaGwiazdekZCofaniem", "*a*b*c", "xaxbxbxc", true},
                    PrzypadekWzorca{"kilkaGwiazdekBezDopasowania", "*a*b*c", "xaxbxbx", false},
                    PrzypadekWzorca{"znakZapytaniaToJedenBajt", "j?n@x.pl", "jan@x.pl", true},
                    PrzypadekWzorca{"znakZapytaniaNieJestPusty", "ja?n@x.pl", "jan@x.pl", false},
                    PrzypadekWzorca{"zbior", "[jk]an@x.pl", "kan@x.pl", true},
                    PrzypadekWzorca{"zakresWDowolnejWielkosci", "[a-c]@x.pl", "B@x.pl", true},
                    PrzypadekWzorca{"zbiorZaprzeczony", "[!a-c]@x.pl", "b@x.pl", false},
                    PrzypadekWzorca{"zbiorZaprzeczonyDaszkiem", "[^a-c]@x.pl", "d@x.pl", true},
                    PrzypadekWzorca{"nawiasZamykajacyNaPoczatkuZbioru", "[]a]@x.pl", "]@x.pl", true},
                    PrzypadekWzorca{"niedomknietyNawiasJestSoba", "[a@x.pl", "[a@x.pl", true},
                    PrzypadekWzorca{"ukosnikBierzeZnakDoslownie", "\\*@x.pl", "*@x.pl", true},
                    PrzypadekWzorca{"ukosnikNieJestGwiazdka", "\\*@x.pl", "a@x.pl", false},
                    PrzypadekWzorca{"dluzszyAdresNiePasuje", "jan@x.pl", "jan@x.pl.eu", false},
                    PrzypadekWzorca{"polskieLiteryWDowolnejWielkosci", "paweł@*", "PAWEŁ@przykład.pl", true},
                    PrzypadekWzorca{"wielkieWeWzorcuMaleWAdresie", "ŻÓŁW@ŹDŹBŁO.PL", "żółw@źdźbło.pl", true},
                    PrzypadekWzorca{"czeskieLitery", "*@ŘEŠENÍ.cz", "x@řešení.CZ", true},
                    PrzypadekWzorca{"greckieZKoncowaSigma", "ΟΔΟΣ@*", "οδος@x.gr", true},
                    PrzypadekWzorca{"cyrylica", "иван@почта.рф", "ИВАН@ПОЧТА.РФ", true},
                    PrzypadekWzorca{"innaLiteraNiePasuje", "pawel@*", "paweł@x.pl", false},
                    PrzypadekWzorca{"znakZapytaniaToJedenZnakNieAscii", "pa?e?@x.pl", "paweł@x.pl", true},
                    PrzypadekWzorca{"znakZapytaniaNieToDwaBajty", "pawe??@x.pl", "paweł@x.pl", false},
                    PrzypadekWzorca{"zakresKodowZnakow", "[ą-ż]@x.pl", "ł@x.pl", true},
                    PrzypadekWzorca{"zakresBezWzgleduNaWielkosc", "[α-ω]@x.gr", "Λ@x.gr", true},
                    PrzypadekWzorca{"zbiorZLitera", "[łŁ]*", "Łukasz@x.pl", true},
                    PrzypadekWzorca{"bladnyBajtToJedenZnakMiedzyLiterami", "?\xFF?@x.pl", "ł\xFFŁ@x.pl", true}),
    [](const testing::TestParamInfo<PrzypadekWzorca> &info) { return std::string(info.param.Nazwa); });

// A pattern of many stars against a long address that almost matches: a
// backtracking matcher would try every split; this one stays linear.
TEST(Wzorzec, WieleGwiazdekNaDlugimAdresieKonczySie)
{
    // A run of 100000 'a's holds the eight 'a's each pattern needs. The first pattern can fail
    // only at its final 'b', after every way of placing its stars has been ruled out.
    const std::string adres(100000, 'a');
    EXPECT_FALSE(PasujeDoWzorca("*a*a*a*a*a*a*a*a*b", adres));
    // With a trailing star instead of 'b', the same stars must match, so the test checks both
    // outcomes on one input.
    EXPECT_TRUE(PasujeDoWzorca("*a*a*a*a*a*a*a*a*", adres));
}

// --pomin repeats: an address is left when any one of its patterns matches.
TEST(Wzorzec, KtorykolwiekZListyWystarcza)
{
    // The second pattern is partly upper case and still matches the lower-case address below, so
    // case folding applies inside a list too.
    const std::vector<std::string> wzory = {"noreply@*", "*@EXAMPLE.com"};
    EXPECT_TRUE(PasujeDoKtoregos(wzory, "noreply@x.pl"));
    EXPECT_TRUE(PasujeDoKtoregos(wzory, "jan@example.com"));
    EXPECT_FALSE(PasujeDoKtoregos(wzory, "jan@x.pl"));
    // An empty list matches nothing, so with no --pomin given no address is left.
    EXPECT_FALSE(PasujeDoKtoregos({}, "jan@x.pl"));
}

} // namespace
