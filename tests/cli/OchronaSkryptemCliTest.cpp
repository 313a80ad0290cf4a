// --adres with --ochrona skrypt: the protected element, the script written
// through the file layer and the tag that loads it.
#include "coding/OchronaSkryptem.h"

#include "ProgramCli.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Element builds the exact line the CLI must print for one protected element. It is the given
// opening, then the payload, then the closing quote and '>', the visible text, "</a>" and one
// newline. The payload comes from ZakodujLadunek over href and hidden text, under KluczOchrony of
// seed and address. Because the payload is computed rather than written out, each case only fixes
// which href, hidden text, seed and address go in. The cases therefore pass only while these
// functions give the same bytes as the CLI for the same seed.
std::string Element(const std::string &poczatek, const std::string &href, const std::string &tekstUkryty,
                    std::uint32_t ziarno, const std::string &adres, const std::string &tresc)
{
    return poczatek + ZakodujLadunek(href, tekstUkryty, KluczOchrony(ziarno, adres, 0)) + "\">" + tresc + "</a>\n";
}

// Opis becomes the test's name through the name generator at the end of the instantiation.
// Argumenty is the whole command line, and Wyjscie is the exact expected standard output.
struct PrzypadekElementu
{
    const char *Opis;
    std::vector<std::string> Argumenty;
    std::string Wyjscie;
};

class ElementOchronyCli : public testing::TestWithParam<PrzypadekElementu>
{
};

// Every case passes --cicho. Without it the run writes the script-tag notes to standard error, as
// BezSkryptuMowiJakiZnacznikDodacINicNieZapisuje shows, so the empty-stderr check here depends on
// that flag.
TEST_P(ElementOchronyCli, WypisujeElementBezAdresu)
{
    const WynikCli wynik = UruchomCli(GetParam().Argumenty);
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(wynik.Wyjscie, GetParam().Wyjscie);
    EXPECT_EQ(wynik.Bledy, "");
    // Neither the address nor any other: the payload carries them.
    EXPECT_EQ(wynik.Wyjscie.find('@'), std::string::npos) << wynik.Wyjscie;
}

// When no --strona-kontaktu is given, the element opens with no href at all, only the data
// attribute. The contact-page case instead opens with an href to the page, its '&' written as
// "&amp;".
constexpr const char *BezStrony = "<a data-zaveron-skrypt=\"";

// The cases fix how --tekst is split. Plain text stays visible, HTML-escaped, and the hidden text
// is empty. Text holding an address moves whole into the payload, whether it is the same address
// in other case or a different one. The visible text then becomes "Napisz e-mail", or the
// --tekst-zastepczy value escaped. Header fields go into the payload's href: body "Dzień\nA&B"
// becomes Dzie%C5%84%0D%0AA%26B, so the newline is written as CR LF and ń as its two UTF-8 bytes,
// while '?' in the subject stays as is.
INSTANTIATE_TEST_SUITE_P(
    Cli, ElementOchronyCli,
    testing::Values(
        PrzypadekElementu{"zwyklyTekstZostaje",
                          {"--adres", "ab@cd.ef", "--ochrona", "skrypt", "--ziarno", "5", "--cicho"},
                          Element(BezStrony, "mailto:ab@cd.ef", "", 5, "ab@cd.ef", "Napisz do mnie")},
        PrzypadekElementu{
            "tekstJakoHtml",
            {"--adres", "ab@cd.ef", "--tekst", "<Pisz> & \"tu\"", "--ochrona", "skrypt", "--ziarno", "5", "--cicho"},
            Element(BezStrony, "mailto:ab@cd.ef", "", 5, "ab@cd.ef", "&lt;Pisz&gt; &amp; &quot;tu&quot;")},
        PrzypadekElementu{
            "tekstZAdresemJedziePrzezLadunek",
            {"--adres", "ab@cd.ef", "--tekst", "Pisz: AB@cd.ef", "--ochrona", "skrypt", "--ziarno", "7", "--cicho"},
            Element(BezStrony, "mailto:ab@cd.ef", "Pisz: AB@cd.ef", 7, "ab@cd.ef", "Napisz e-mail")},
        PrzypadekElementu{"innyAdresWTekscie",
                          {"--adres", "ab@cd.ef", "--tekst", "albo x@yz.pl", "--ochrona", "skrypt", "--ziarno", "7",
                           "--tekst-zastepczy", "Pisz & czekaj", "--cicho"},
                          Element(BezStrony, "mailto:ab@cd.ef", "albo x@yz.pl", 7, "ab@cd.ef", "Pisz &amp; czekaj")},
        PrzypadekElementu{
            "tematKopieITrescPoRfc6068",
            {"--adres", "ab@cd.ef", "--temat", "Q&A ok?", "--cc", "x@yz.pl", "--bcc", "u@vw.pl", "--tresc-listu",
             "Dzień\nA&B", "--ochrona", "skrypt", "--ziarno", "1", "--cicho"},
            Element(BezStrony, "mailto:ab@cd.ef?subject=Q%26A%20ok?&cc=x@yz.pl&bcc=u@vw.pl&body=Dzie%C5%84%0D%0AA%26B",
                    "", 1, "ab@cd.ef", "Napisz do mnie")},
        PrzypadekElementu{"stronaKontaktuAngielskimiNazwami",
                          {"--address", "ab@cd.ef", "--text", "ab@cd.ef", "--protection", "script", "--contact-page",
                           "/kontakt?a=1&b=2", "--fallback-text", "Kontakt", "--seed", "9", "--quiet"},
                          Element("<a href=\"/kontakt?a=1&amp;b=2\" data-zaveron-skrypt=\"", "mailto:ab@cd.ef",
                                  "ab@cd.ef", 9, "ab@cd.ef", "Kontakt")}),
    [](const testing::TestParamInfo<PrzypadekElementu> &info) { return std::string(info.param.Opis); });

// The tag the CLI asks the user to add. It has src exactly as given, the SRI digest of the script
// text as integrity, crossorigin="anonymous" (browsers need it to check integrity on a
// cross-origin load) and defer.
std::string ZnacznikSkryptu(const std::string &src)
{
    return "<script src=\"" + src + "\" integrity=\"" + SkrotSri(SkryptOchrony()) +
           "\" crossorigin=\"anonymous\" defer></script>";
}

// Without --ziarno each run draws its own key. The href must still decode to the same mailto,
// while the whole outputs gathered in the set must differ at least once.
TEST(OchronaSkryptemCli, BezZiarnaKluczJestLosowy)
{
    std::set<std::string> elementy;
    for (int proba = 0; proba < 8; ++proba) {
        const WynikCli wynik = UruchomCli({"--adres", "ab@cd.ef", "--ochrona", "skrypt", "--cicho"});
        ASSERT_EQ(wynik.Status, 0) << wynik.Bledy;
        const std::size_t od = wynik.Wyjscie.find("z1");
        // The payload is the text from the first "z1" up to the next double quote; the length
        // passed to substr is that quote's position minus od. OdkodujLadunek gives a result
        // testable as a boolean, whose first member is the decoded href.
        const auto odkodowany = OdkodujLadunek(wynik.Wyjscie.substr(od, wynik.Wyjscie.find('"', od) - od));
        ASSERT_TRUE(odkodowany) << wynik.Wyjscie;
        EXPECT_EQ(odkodowany->first, "mailto:ab@cd.ef");
        elementy.insert(wynik.Wyjscie);
    }
    // Eight draws of one key out of 65536 all alike would mean no randomness.
    EXPECT_GT(elementy.size(), 1u);
}

// With no --skrypt the run still exits 0. On stderr it names the tag to add, with src "zaveron.js"
// relative to each page, and it says that nothing was written.
TEST(OchronaSkryptemCli, BezSkryptuMowiJakiZnacznikDodacINicNieZapisuje)
{
    const WynikCli wynik = UruchomCli({"--adres", "ab@cd.ef", "--ochrona", "skrypt"});
    EXPECT_EQ(wynik.Status, 0);
    EXPECT_EQ(wynik.Bledy, "zaveron-cli: raz na każdej stronie z odsyłaczem (src względem strony): " +
                               ZnacznikSkryptu("zaveron.js") +
                               "\nzaveron-cli: skryptu nie zapisano; zapisze go --skrypt ŚCIEŻKA\n");
}

// The existing file is replaced whole, so afterwards its bytes equal SkryptOchrony() exactly. The
// folder must hold only kontakt.js, so the write leaves no temporary or backup file beside it. The
// tag names just "kontakt.js", not the full path given.
TEST(OchronaSkryptemCli, ZapisujeSkryptIZastepujeStary)
{
    TymczasowyFolder folder;
    const std::string sciezka = folder / "kontakt.js";
    // The old content differs from the script, so equality after the run proves the file was
    // rewritten rather than left alone.
    Zapisz(sciezka, "stary skrypt, dłuższy niż jakikolwiek nowy? nie, ale inny");
    const WynikCli wynik =
        UruchomCli({"--adres", "ab@cd.ef", "--ochrona", "skrypt", "--ziarno", "2", "--skrypt", sciezka});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(Czytaj(sciezka), std::string(SkryptOchrony()));
    EXPECT_EQ(wynik.Bledy, "zaveron-cli: raz na każdej stronie z odsyłaczem (src względem strony): " +
                               ZnacznikSkryptu("kontakt.js") + "\nzaveron-cli: skrypt zapisany w " + sciezka + "\n");
    EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()), std::set<std::string>({"kontakt.js"}));
}

// A link there was put by somebody else: the program makes none.
TEST(OchronaSkryptemCli, NiePiszePrzezDowiazanieSymboliczne)
{
    WYMAGA(Potrzeba::DowiazaniaSymboliczne);
    TymczasowyFolder folder;
    Zapisz(folder / "cudzy.txt", "cudzy");
    // The link takes the exact name the script would get and points at a file holding other data.
    ASSERT_EQ(symlink((folder / "cudzy.txt").c_str(), (folder / "zaveron.js").c_str()), 0);
    const WynikCli wynik =
        UruchomCli({"--adres", "ab@cd.ef", "--ochrona", "skrypt", "--skrypt", folder / "zaveron.js"});
    // The run fails with status 1 and prints no element. The linked-to file keeps its content, so
    // nothing was written through the link.
    EXPECT_EQ(wynik.Status, 1);
    EXPECT_EQ(wynik.Wyjscie, "");
    EXPECT_EQ(wynik.Bledy, "zaveron-cli: " + folder / "zaveron.js" +
                               ": w miejscu pliku jest dowiązanie symboliczne, a program ich nie tworzy\n");
    EXPECT_EQ(Czytaj(folder / "cudzy.txt"), "cudzy");
}

} // namespace
