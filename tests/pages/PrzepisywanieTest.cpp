// The rewrite's notes: a link is reported as left unchanged only when it
// is, invalid bytes are named as such, and what the page's set cannot hold
// becomes a reference.
#include "pages/Przepisywanie.h"

#include "pages/PrzepisywanieXml.h"

#include "OpisPozostawionych.h"
#include "Powtorz.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string_view>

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
    const OpcjePrzepisywania opcje{4, przypadek.SzyfrujTresc, {}};
    const WynikPrzepisania wynik = PrzepiszStrone(przypadek.Strona, opcje, 0);
    // No copy of a page that stays as it was.
    EXPECT_EQ(wynik.Tresc.has_value(), przypadek.Przepisana != przypadek.Strona);
    const std::string przepisana = wynik.Tresc.value_or(przypadek.Strona);
    EXPECT_EQ(przepisana, przypadek.Przepisana);
    EXPECT_EQ(wynik.Uwagi, przypadek.Uwagi);
    EXPECT_EQ(wynik.ZmienioneOdsylacze, przypadek.Zmienione);
    EXPECT_FALSE(wynik.Blad);
    const WynikPrzepisania drugi = PrzepiszStrone(przepisana, opcje, 0);
    EXPECT_EQ(drugi.Tresc, std::nullopt);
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
     "\n<a href=mailto:" + Adres + ">&#120;\xC3yzv&#119;</a>",
     {"2: nieprawidłowe bajty UTF-8 w tekście odsyłacza; te bajty pozostawione bez zmian"},
     1},
    // The link's coding takes Windows-1250 only: such an address is written as an attribute's.
    {"znakSpozaWindows1250WAdresieJakWAtrybucie",
     "<a href=mailto:ab@cd.ef>1</a><a href=mailto:&#1080;b@cd.ef>2</a>",
     true,
     "<a href=mailto:" + Adres + ">&#49;</a><a href=mailto:&#1080;b@c&#100;.ef>&#50;</a>",
     {},
     2},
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
     "<a href=mailto:" + Adres + ">" + std::string(1, '\0') + "&#120;yzv&#119;</a>",
     {},
     1},
    {"crWAdresieZostajeOdwolaniem",
     "<a href=\"mailto:a&#13;b@cd.ef\">x</a>",
     false,
     "<a href=\"mailto:&#97;&#13;b@&#99;d.e&#102;\">x</a>",
     {},
     1},
    {"znakiC1ZostajaWTekscie",
     "<a href=mailto:ab@cd.ef>\u0080yzvw</a>",
     true,
     "<a href=mailto:" + Adres + ">\u0080yzv&#119;</a>",
     {},
     1},
    {"kazdyAdresUrlaIPolaAdresowe",
     "<a href=\"mailto:ab@cd.ef, gh@ij.kl?cc=ab@cd.ef&amp;subject=ab@cd.ef&BCC=ab@cd.ef,,ab@cd.ef#x\">x</a>",
     false,
     "<a href=\"mailto:" + Adres + ", &#103;h@i&#106;.kl?cc=" + Adres + "&amp;subject=" + Adres + "&BCC=" + Adres +
         ",," + Adres + "#x\">x</a>",
     {},
     1},
    {"srednikGdyWOdsylaczuZmieniaSieAtrybut",
     "<a href=mailto:ab@cd.ef>x<img alt=ab@cd.ef>y</a>",
     true,
     "<a href=mailto:" + Adres + ">&#120;<img alt=" + Adres + ">y</a>",
     {},
     2},
    // The harvester took "VVV@cd.eVVVVb" and nothing of "@cd.ef"; a plain
    // last "b" would make "b@cd.ef" of them.
    {"ostatniZnakPrzedKolejnaMalpa",
     "<p>VVV@cd.eVVVVb@cd.ef</p>",
     false,
     "<p>&#86;VV@&#99;d.e&#86;VVV&#98;@cd.ef</p>",
     {},
     1},
    // A URL that is no mailto is an attribute like any other.
    {"obszarIFormularz",
     "<map><area href=mailto:ab@cd.ef></map><form method=post ACTION='mailto:ab@cd.ef?to=ab@cd.ef'></form>"
     "<area href=http://ab@cd.ef/>",
     false,
     "<map><area href=mailto:" + Adres + "></map><form method=post ACTION='mailto:" + Adres + "?to=" + Adres +
         "'></form><area href=http://" + Adres + "/>",
     {},
     3},
    {"adresyWTekscieOdsylaczaIStrony",
     "<p>Pisz: ab@cd.ef, ab@cd.ef1 lub &#97;b@cd.ef.</p><a href=http://x>ab@cd.ef</a>\n"
     "<a href=mailto:ab@cd.ef><img src=i.png alt=\"\"> <span>ab@cd.ef</span></a>"
     "<title>ab@cd.ef</title><textarea>ab@cd.ef</textarea><svg><text>ab@cd.ef</text></svg>",
     false,
     "<p>Pisz: " + Adres + ", " + Adres + "1 lub " + Adres + ".</p><a href=http://x>" + Adres + "</a>\n" +
         "<a href=mailto:" + Adres + "><img src=i.png alt=\"\"> <span>" + Adres + "</span></a><title>" + Adres +
         "</title><textarea>" + Adres + "</textarea><svg><text>" + Adres + "</text></svg>",
     {},
     8},
    // What a harvester of raw bytes does not take is written already,
    // whoever wrote it, and keeps its bytes; an address it does take is
    // written again as a whole, references read as characters.
    {"zakodowaneZostajaCzesciowoZakodowaneNie",
     "<p>ab&#64;cd.ef &amp;</p><p>ab&#x0040;cd.ef</p><p>ab&commat;cd.ef</p><p title='a&amp;b&#65;'>&lt;&#0063;</p>"
     "<p title=&#97;b@c&#100;.ef>&#97;b@c&#100;.ef &#97;bc@cd.ef</p><p "
     "title=\"ab@cd.ef&#46;pl\">&#97;bc@cd&#46;ef.pl</p>",
     false,
     "<p>ab&#64;cd.ef &amp;</p><p>ab&#x0040;cd.ef</p><p>ab&commat;cd.ef</p><p title='a&amp;b&#65;'>&lt;&#0063;</p>"
     "<p title=&#97;b@c&#100;.ef>&#97;b@c&#100;.ef &#97;bc@&#99;d.e&#102;</p><p title=\"&#97;b@c&#100;.ef&#46;pl\">"
     "&#97;bc@cd&#46;ef.pl</p>",
     {},
     2},
    // Longer than the window of characters read at once: addresses on its
    // edges and a name longer than a window are found as in a short text.
    {"dlugiTekstWOknach",
     "<p>" + Powtorz("Tom i Jerry ab@cd.ef ", 4000) + std::string(70000, 'x') + "@cd.ef Tom ab@cd.ef</p>",
     false,
     "<p>" + Powtorz("Tom i Jerry " + Adres + " ", 4000) + Powtorz("&#120;xxx", 17500) + "&#64;cd.&#101;f Tom " +
         Adres + "</p>",
     {},
     4002},
};

INSTANTIATE_TEST_SUITE_P(Strony, Przepisanie, testing::ValuesIn(Przypadki),
                         [](const testing::TestParamInfo<Przypadek> &info) { return std::string(info.param.Nazwa); });

TEST(PrzepisanieDeklaracji, StronaZostajeGdyDeklaracjaWypadlabyPoza1024Bajty)
{
    const std::string odsylacz = "<a href=mailto:ab@cd.ef>x</a>";
    const std::string meta = "<meta charset=windows-1250>";
    const std::string strona = odsylacz + std::string(1020 - odsylacz.size() - meta.size(), ' ') + meta + "\xB9";
    const WynikPrzepisania wynik = PrzepiszStrone(strona, {4, false, {}}, 0);
    EXPECT_EQ(wynik.Tresc, std::nullopt);
    EXPECT_EQ(wynik.ZmienioneOdsylacze, 0);
    ASSERT_TRUE(wynik.Blad);
    EXPECT_NE(wynik.Blad->find("1024"), std::string::npos) << *wynik.Blad;
}

// A page in a set that is not rewritten is reported only when it holds an
// address, also one on the edge of the window of characters read at once
// (its "@" the window's last character).
TEST(PrzepisanieInnegoZestawu, ZglaszaTylkoStroneZAdresem)
{
    const std::string zdanie = "Tom i Jerry ab@ cd.ef ";
    for (const auto &[domena, zgloszona] : {std::pair{" cd.ef", false}, {"cd.ef", true}}) {
        const std::string strona = "<meta charset=gb2312><p>" + Powtorz(zdanie, 2978) + "Tom i Jerry xxxxab@" + domena +
                                   " " + Powtorz(zdanie, 1000);
        const WynikPrzepisania wynik = PrzepiszStrone(strona, {4, false, {}}, 0);
        EXPECT_EQ(wynik.Tresc, std::nullopt);
        EXPECT_EQ(wynik.Blad.has_value(), zgloszona) << domena;
    }
}

// Scripts longer than the window of bytes read at once, with an address on
// its edge (the first split after its "@", the second inside its domain)
// and a name longer than a window: found as in a short script.
TEST(PrzepisanieDlugichSkryptow, AdresyNaKrawedziOkna)
{
    const std::string strona = "<script type=application/ld+json>" + Powtorz("\"ab@cd.ef\", ", 6000) + "\"" +
                               std::string(70000, 'x') + "@cd.ef\"</script><script>/*12*/" +
                               Powtorz("m='ab@cd.ef';", 6000) + "</script>";
    const WynikPrzepisania wynik = PrzepiszStrone(strona, {4, false, {}}, 0);
    EXPECT_EQ(wynik.Tresc, "<script type=application/ld+json>" + Powtorz("\"\\u0061b@c\\u0064.ef\", ", 6000) + "\"" +
                               Powtorz("\\u0078xxx", 17500) + "\\u0040cd.\\u0065f\"</script><script>/*12*/" +
                               Powtorz("m='ab@cd.ef';", 6000) + "</script>");
    EXPECT_EQ(wynik.ZmienioneOdsylacze, 6001);
    EXPECT_EQ(Opisy(wynik.Pozostawione), std::vector<std::string>(6000, "1: ab@cd.ef: nie można zakodować: skrypt"));
}

} // namespace

namespace {

// Attributes (any, and a mailto URL's other fields), JSON-LD, the places no
// reference reaches, and the three ways to leave something alone, on one page.
TEST(PrzepisanieMiejsc, AtrybutyJsonLdPozostawioneIPominiete)
{
    const std::string strona =
        "<meta name=author content=\"ab@cd.ef\"><link title=ab@cd.ef content=ab@cd.ef>\n"
        "<script type=' Application/LD+JSON'>{\"e\": \"ab@cd.ef\", \"q\": \"\\\"ab@cd.ef\"}</script>\n"
        "<script>m='ab@cd.ef'</script><style>/*ab@cd.ef*/</style><!--ab@cd.ef-->\n"
        "<img alt='ab@cd.ef' data-x=ab@cd.ef aria-label=\"ab@cd.ef\" src=logo@2x.png>\n"
        "<div data-zaveron=POMIN><div>ab@cd.ef<a href=mailto:ab@cd.ef>ab@cd.ef</a></div>"
        "<style>/*ab@cd.ef*/</style></div>ab@cd.ef\n"
        "<!-- zaveron:wylacz --><a href=mailto:ab@cd.ef>ab@cd.ef</a><!-- zaveron:wlacz -->ab@cd.ef\n"
        "<img data-zaveron=pomin alt=ab@cd.ef>ab@cd.ef <p>Jan@Example.com gh@ij.kl</p>\n"
        "<p data-zaveron=pomin>ab@cd.ef<p>ab@cd.ef</p>\n"
        "<a href='mailto:jan@example.com?subject=od ab@cd.ef&amp;body=gh@ij.kl'>x</a>";
    OpcjePrzepisywania opcje{4, false, {"*@EXAMPLE.com", "gh@*"}};
    const WynikPrzepisania wynik = PrzepiszStrone(strona, opcje, 0);
    const std::string oczekiwana =
        "<meta name=author content=\"" + Adres + "\"><link title=" + Adres + " content=" + Adres + ">\n" +
        "<script type=' Application/LD+JSON'>{\"e\": \"\\u0061b@c\\u0064.ef\", \"q\": \"\\\"\\u0061b@c\\u0064.ef\"}"
        "</script>\n"
        "<script>m='ab@cd.ef'</script><style>/*ab@cd.ef*/</style><!--ab@cd.ef-->\n"
        "<img alt='" +
        Adres + "' data-x=" + Adres + " aria-label=\"" + Adres +
        "\" src=logo@2x.png>\n"
        "<div data-zaveron=POMIN><div>ab@cd.ef<a href=mailto:ab@cd.ef>ab@cd.ef</a></div>"
        "<style>/*ab@cd.ef*/</style></div>" +
        Adres +
        "\n"
        "<!-- zaveron:wylacz --><a href=mailto:ab@cd.ef>ab@cd.ef</a><!-- zaveron:wlacz -->" +
        Adres +
        "\n"
        "<img data-zaveron=pomin alt=ab@cd.ef>" +
        Adres +
        " <p>Jan@Example.com gh@ij.kl</p>\n"
        "<p data-zaveron=pomin>ab@cd.ef<p>" +
        Adres +
        "</p>\n"
        "<a href='mailto:jan@example.com?subject=od " +
        Adres + "&amp;body=gh@ij.kl'>x</a>";
    EXPECT_EQ(wynik.Tresc, oczekiwana);
    EXPECT_EQ(Opisy(wynik.Pozostawione), (std::vector<std::string>{"3: ab@cd.ef: nie można zakodować: skrypt",
                                                                   "3: ab@cd.ef: nie można zakodować: styl",
                                                                   "3: --ab@cd.ef: nie można zakodować: komentarz"}));
    EXPECT_TRUE(wynik.Uwagi.empty());
    EXPECT_EQ(PrzepiszStrone(*wynik.Tresc, opcje, 0).Tresc, std::nullopt);
}

} // namespace

namespace {

// A pattern to leave is matched against the address's characters, read
// in the page's set, in any case of the letters beyond ASCII too.
TEST(PrzepisaniePominiete, WzorzecPasujeDoLiterStronyWDowolnejWielkosci)
{
    const std::string strona = "<meta charset=windows-1250><p>PAWE\xA3@przyk\xB3"
                               "ad.pl pawe\xB3@x.pl jan@x.pl</p>";
    const WynikPrzepisania wynik = PrzepiszStrone(strona, {4, false, {"pawe\u0142@*", "?an@*"}}, 0);
    EXPECT_EQ(wynik.Tresc, std::nullopt);
}

// Every tenth character of "abcdefghijkl@mn.op" leaves "l@mn.op" plain,
// which a harvester takes, as it takes "b@cd.ef" from "ab@cd.ef": the "@"
// is encoded too, in each kind of place.
TEST(PrzepisanieDuzymKrokiem, NieZostawiaAdresuZbieraczowi)
{
    const std::string strona = "<a href=mailto:abcdefghijkl@mn.op>abcdefghijkl@mn.op</a><script "
                               "type=application/ld+json>\"abcdefghijkl@mn.op\"</script><a href=mailto:ab@cd.ef>x</a>";
    const OpcjePrzepisywania opcje{10, false, {}};
    const WynikPrzepisania wynik = PrzepiszStrone(strona, opcje, 0);
    EXPECT_EQ(wynik.Tresc, "<a href=mailto:&#97;bcdefghij&#107;l&#64;mn.op>&#97;bcdefghij&#107;l&#64;mn.op</a><script "
                           "type=application/ld+json>\"\\u0061bcdefghij\\u006bl\\u0040mn.op\"</script>"
                           "<a href=mailto:&#97;b&#64;cd.ef>x</a>");
    EXPECT_EQ(PrzepiszStrone(*wynik.Tresc, opcje, 0).Tresc, std::nullopt);
}

} // namespace

// Reports that programs read tell the reasons apart by name, people by
// phrase: each reason has a name and a phrase of its own.
TEST(PowodyZostawienia, KazdyMaWlasnaNazweIZwrot)
{
    std::set<std::string_view> nazwy, zwroty;
    for (std::size_t i = 0; i < LiczbaPowodow; ++i) {
        const auto powod = static_cast<PowodZostawienia>(i);
        const std::string_view nazwa = NazwaPowodu(powod);
        EXPECT_TRUE(nazwy.insert(nazwa).second) << nazwa;
        EXPECT_TRUE(zwroty.insert(TekstPowodu(powod)).second) << TekstPowodu(powod);
        EXPECT_FALSE(nazwa.empty());
        EXPECT_EQ(nazwa.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string_view::npos) << nazwa;
    }
}

// A left address is placed by its first byte: line and column, in a page
// and in a feed alike.
TEST(PowodyZostawienia, PozostawionyMaLinieIKolumne)
{
    const OpcjePrzepisywania opcje{4, false, {}};
    EXPECT_EQ(PrzepiszStrone("<p>a</p>\r\n<!-- ab@cd.ef -->", opcje, 0).Pozostawione,
              (std::vector<PozostawionyAdres>{{2, 6, "ab@cd.ef", PowodZostawienia::Komentarz}}));
    EXPECT_EQ(PrzepiszXml("<r>\n<!-- ab@cd.ef --><?p gh@ij.kl?></r>", opcje, 0).Pozostawione,
              (std::vector<PozostawionyAdres>{{2, 6, "ab@cd.ef", PowodZostawienia::Komentarz},
                                              {2, 22, "gh@ij.kl", PowodZostawienia::Instrukcja}}));
}
