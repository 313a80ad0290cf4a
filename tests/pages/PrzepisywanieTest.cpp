// The rewrite's notes: a link is reported as left unchanged only when it
// is, invalid bytes are named as such, and what the page's set cannot hold
// becomes a reference.
#include "pages/Przepisywanie.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Przypadek
{
    const char *Nazwa;
    std::string Strona;
    bool SzyfrujTresc;
    std::string Przepisana;
    std::vector<std::string> Uwagi;
    int Zmienione;
};

void PrintTo(const Przypadek &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class Przepisanie : public testing::TestWithParam<Przypadek>
{
};

TEST_P(Przepisanie, ZglaszaTylkoToCoZostaloIDrugiRazNicNieZmienia)
{
    const Przypadek &przypadek = GetParam();
    const OpcjePrzepisywania opcje{4, przypadek.SzyfrujTresc};
    const ZrodloLosowe losuj = [] { return 0; };
    const WynikPrzepisania wynik = PrzepiszStrone(przypadek.Strona, opcje, losuj);
    EXPECT_EQ(wynik.Tresc, przypadek.Przepisana);
    EXPECT_EQ(wynik.Uwagi, przypadek.Uwagi);
    EXPECT_EQ(wynik.ZmienioneOdsylacze, przypadek.Zmienione);
    EXPECT_FALSE(wynik.Blad);
    const WynikPrzepisania drugi = PrzepiszStrone(wynik.Tresc, opcje, losuj);
    EXPECT_EQ(drugi.Tresc, wynik.Tresc);
    EXPECT_EQ(drugi.ZmienioneOdsylacze, 0);
}

const std::string Adres = "&#97;b@c&#100;.ef";

const Przypadek Przypadki[] = {
    {"bledneBajtyWAdresie",
     "<a href=\"mailto:a\xFF@cd.ef\">x</a>\n",
     true,
     "<a href=\"mailto:a\xFF@cd.ef\">x</a>\n",
     {"1: nieprawidłowe bajty UTF-8 w adresie; odsyłacz pozostawiony bez zmian"},
     0},
    {"bledneBajtyWTekscie",
     "\n<a href=mailto:ab@cd.ef>x\xC3yzvw</a>",
     true,
     "\n<a href=mailto:" + Adres + ">&#120;\xC3yzv&#119</a>",
     {"2: nieprawidłowe bajty UTF-8 w tekście odsyłacza; te bajty pozostawione bez zmian"},
     1},
    {"znakSpozaWindows1250WAdresie",
     "<a href=mailto:ab@cd.ef>1</a><a href=mailto:&#1080;b@cd.ef>2</a>",
     true,
     "<a href=mailto:" + Adres + ">&#49</a><a href=mailto:&#1080;b@cd.ef>2</a>",
     {"1: znak U+0438 spoza Windows-1250 w adresie; odsyłacz pozostawiony bez zmian"},
     1},
    {"znakSpozaWindows1250WTekscie",
     "<a href=mailto:ab@cd.ef>иван</a>",
     true,
     "<a href=mailto:" + Adres + ">&#1080;ван</a>",
     {},
     1},
    {"znakSpozaZestawuStronyJakoOdwolanie",
     "<meta charset=iso-8859-2><a href=mailto:ab&#8364;d@cd.ef>x</a>",
     false,
     "<meta charset=iso-8859-2><a href=mailto:&#97;b&#8364;d&#64;cd.&#101;f>x</a>",
     {},
     1},
    {"odwolaniaWTekscieZostaja",
     "<a href=mailto:ab@cd.ef>&lt;T&gt;&#65;&amp</a>",
     true,
     "<a href=mailto:" + Adres + ">&lt;T&gt;&#65;&amp</a>",
     {},
     1},
    {"nulWTekscieSiePomija",
     "<a href=mailto:ab@cd.ef>" + std::string(1, '\0') + "xyzvw</a>",
     true,
     "<a href=mailto:" + Adres + ">" + std::string(1, '\0') + "&#120;yzv&#119</a>",
     {},
     1},
    {"crWAdresieZostajeOdwolaniem",
     "<a href=\"mailto:a&#13;b@cd.ef\">x</a>",
     false,
     "<a href=\"mailto:&#97;&#13;b@&#99;d.e&#102\">x</a>",
     {},
     1},
    {"znakiC1ZostajaWTekscie",
     "<a href=mailto:ab@cd.ef>\u0080yzvw</a>",
     true,
     "<a href=mailto:" + Adres + ">\u0080yzv&#119</a>",
     {},
     1},
};

INSTANTIATE_TEST_SUITE_P(Strony, Przepisanie, testing::ValuesIn(Przypadki),
                         [](const testing::TestParamInfo<Przypadek> &info) { return std::string(info.param.Nazwa); });

TEST(PrzepisanieDeklaracji, StronaZostajeGdyDeklaracjaWypadlabyPoza1024Bajty)
{
    const std::string odsylacz = "<a href=mailto:ab@cd.ef>x</a>";
    const std::string meta = "<meta charset=windows-1250>";
    const std::string strona = odsylacz + std::string(1020 - odsylacz.size() - meta.size(), ' ') + meta + "\xB9";
    const WynikPrzepisania wynik = PrzepiszStrone(strona, {4, false}, [] { return 0; });
    EXPECT_EQ(wynik.Tresc, strona);
    EXPECT_EQ(wynik.ZmienioneOdsylacze, 0);
    ASSERT_TRUE(wynik.Blad);
    EXPECT_NE(wynik.Blad->find("1024"), std::string::npos) << *wynik.Blad;
}

} // namespace
