// Parts of the command line's library checked against independent ones:
// the harvester against std::regex, the ISO-8859-2 table against the
// platform's own conversion.
#include "coding/Iso88592.h"
#include "pages/adresy/Zbieracz.h"

#include "KodowanieSystemu.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace {

TEST(Zbieracz, ZnajdujeToSamoCoWyrazenieRegularne)
{
    const std::regex wzor("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}");
    const std::string alfabet = "ab.@-_%+Z9;&#\n<> ";
    std::mt19937 generator(7);
    for (int proba = 0; proba < 3000; ++proba) {
        std::string tekst(generator() % 40, ' ');
        for (char &znak : tekst)
            znak = alfabet[generator() % alfabet.size()];

        std::vector<std::string> oczekiwane, znalezione;
        for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), wzor); it != std::sregex_iterator(); ++it)
            oczekiwane.push_back(it->str());
        for (const ZnalezionyAdres &adres : ZnajdzAdresy(tekst)) {
            znalezione.push_back(adres.Adres);
            const std::size_t gdzie = tekst.find(adres.Adres);
            ASSERT_NE(gdzie, std::string::npos);
        }
        ASSERT_EQ(znalezione, oczekiwane) << "text: [" << tekst << "]";
    }
}

// CR LF, a lone CR and LF each end a line, as editors show them.
TEST(Zbieracz, LiczyWierszeJakEdytor)
{
    const auto adresy = ZnajdzAdresy("a@bc.de\r\n\rx\ny@zz.pl q@ww.pl\n\n\nk@ll.mm");
    ASSERT_EQ(adresy.size(), 4u);
    EXPECT_EQ(adresy[0].Linia, 1u);
    EXPECT_EQ(adresy[1].Linia, 4u);
    EXPECT_EQ(adresy[2].Linia, 4u);
    EXPECT_EQ(adresy[3].Linia, 7u);
}

TEST(Iso88592, TablicaZgadzaSieZKonwersjaSystemu)
{
    const std::u32string znaki = Iso88592WedlugSystemu();
    for (int bajt = 0; bajt < 256; ++bajt) {
        const char32_t znak = znaki.at(static_cast<std::size_t>(bajt));
        EXPECT_EQ(Iso88592NaUnicode(static_cast<unsigned char>(bajt)), znak) << bajt;
        EXPECT_EQ(UnicodeNaIso88592(znak), std::optional<unsigned char>(static_cast<unsigned char>(bajt))) << bajt;
    }
    EXPECT_EQ(UnicodeNaIso88592(0x20AC), std::nullopt); // the euro sign is not in the set
}

} // namespace
