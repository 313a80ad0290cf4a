// The harvester that "--sprawdz" plays.
#include "pages/adresy/Zbieracz.h"

#include <gtest/gtest.h>

namespace {

// "LINE:COLUMN:ADDRESS" for each find, "*" behind one seen only decoded.
std::string Opis(const std::vector<ZnalezionyAdres> &adresy)
{
    // Each find becomes one line, so an empty vector gives "" and the order of the lines is the
    // order of the finds.
    std::string opis;
    for (const ZnalezionyAdres &adres : adresy)
        opis += std::to_string(adres.Linia) + ":" + std::to_string(adres.Kolumna) + ":" + adres.Adres +
                (adres.Zdekodowany ? "*" : "") + "\n";
    return opis;
}

// The same content is checked by both finders, one expectation each, in the set given by Zestaw.
struct PrzypadekZbieracza
{
    const char *Nazwa;
    std::string Tresc;
    ZestawZnakow Zestaw;
    std::string Surowe;      // what ZnajdzAdresy finds
    std::string Zdekodowane; // what ZnajdzAdresyPoZdekodowaniu finds
};

void PrintTo(const PrzypadekZbieracza &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class Zbieracz : public testing::TestWithParam<PrzypadekZbieracza>
{
};

TEST_P(Zbieracz, ZnajdujeAdresyJakZbieracz)
{
    const PrzypadekZbieracza &p = GetParam();
    // The raw finder sees only literal text, while the decoding finder also reports what
    // references, percent escapes and string escapes reveal, marking those finds with "*".
    EXPECT_EQ(Opis(ZnajdzAdresy(p.Tresc, p.Zestaw)), p.Surowe);
    EXPECT_EQ(Opis(ZnajdzAdresyPoZdekodowaniu(p.Tresc, p.Zestaw)), p.Zdekodowane);
}

// U is a short name for the UTF-8 set, which most cases use.
const auto U = ZestawZnakow::Utf8;

INSTANTIATE_TEST_SUITE_P(
    Przypadki, Zbieracz,
    testing::Values(
        PrzypadekZbieracza{"literySpozaAscii", "Pisz: paweł@przykład.pl. иван@пример.рф", U,
                           "1:7:paweł@przykład.pl\n1:28:иван@пример.рф\n",
                           "1:7:paweł@przykład.pl\n1:28:иван@пример.рф\n"},
        PrzypadekZbieracza{"spacjeICudzyslowyToNieLitery", "x\u00a0jan@example.com „ab@cd.ef”\u3000q@rs.tu", U,
                           "1:4:jan@example.com\n1:23:ab@cd.ef\n1:37:q@rs.tu\n",
                           "1:4:jan@example.com\n1:23:ab@cd.ef\n1:37:q@rs.tu\n"},
        PrzypadekZbieracza{"procent40WAdresieUrl", "<a href=\"mailto:jan%40example.com\">a%4g@cd.ef", U,
                           "1:17:jan%40example.com\n1:36:a%4g@cd.ef\n", "1:17:jan@example.com*\n1:36:a%4g@cd.ef\n"},
        PrzypadekZbieracza{"nazwyPlikowToNieAdresy",
                           "logo@2x.png icon@3x.webp f@1.WOFF2 app@2.min.js a@b.css x@y.svg?v=2 jan@firma.pl/logo.png",
                           U, "1:69:jan@firma.pl\n", "1:69:jan@firma.pl\n"},
        PrzypadekZbieracza{"bajtyNieUtf8",
                           "\xff"
                           "ab@cd.ef \xc5@cd.ef",
                           U, "1:2:ab@cd.ef\n", "1:2:ab@cd.ef\n"},
        PrzypadekZbieracza{"stronaWindows1250",
                           "pawe\xb3@przyk\xb3"
                           "ad.pl",
                           ZestawZnakow::Windows1250, "1:1:paweł@przykład.pl\n", "1:1:paweł@przykład.pl\n"},
        PrzypadekZbieracza{"odwolaniaIProcentyDopieroPoZdekodowaniu",
                           "a\r\n  &#97;b@c&#100;.ef\n<a href=\"mailto:&#x6A;an&commat;example&period;com\">"
                           "%6Aan%2540x.pl",
                           U, "", "2:3:ab@cd.ef*\n3:17:jan@example.com*\n3:53:jan%40x.pl*\n"},
        // Placed at the escape's "\\", each in one column of its line.
        PrzypadekZbieracza{"ucieczkiNapisowDopieroPoZdekodowaniu",
                           "a\n\"\\u006Aan\\u0040x.pl\" \\\\u0040y.pl pawe\\u0142@x.pl", U, "2:39:u0142@x.pl\n",
                           "2:2:jan@x.pl*\n2:34:pawe\u0142@x.pl*\n"}),
    [](const testing::TestParamInfo<PrzypadekZbieracza> &info) { return std::string(info.param.Nazwa); });

// Many "@" and "%40" with long runs around them must not make the work
// quadratic; the result shows the matches do not overlap.
TEST(ZbieraczDlugie, PrzebiegiBezDopasowaniaNieNakladajaSie)
{
    // 2000 repeats of "a%40a." plus "pl" make one 12002-byte run with 2000 candidate "@" escapes;
    // the single expected find starting at column 1 shows the finds do not overlap.
    std::string tresc;
    for (int i = 0; i < 2000; ++i)
        tresc += "a%40a.";
    // As a regular expression reads it: one local part up to the last "%40".
    EXPECT_EQ(Opis(ZnajdzAdresy(tresc + "pl")), "1:1:" + tresc + "pl\n");
}

} // namespace
