// The single-link mode of zaveron-cli: the bytes it writes and its errors.
#include "coding/Kodowanie.h"

#include "ProgramCli.h"
#include "TylkoPosix.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One success case: Opis names the test, Argumenty is the command line, and Wyjscie is the exact
// standard output.
struct PrzypadekKodu
{
    const char *Opis;
    std::vector<std::string> Argumenty;
    std::string Wyjscie;
};

class KodOdsylacza : public testing::TestWithParam<PrzypadekKodu>
{
};

TEST_P(KodOdsylacza, WypisujeBajtyKoduIJedenLf)
{
    const WynikCli wynik = UruchomCli(GetParam().Argumenty);
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(wynik.Wyjscie, GetParam().Wyjscie);
    // Outside --scisle the href stays unquoted and a space in the subject becomes &nbsp;. --scisle
    // quotes the href and percent-encodes the subject, so "Q&A 100% ok" gives Q%26A%20100%25%20ok.
    // It joins the fields with &amp; and writes <, >, & and " of the text as numeric references.
    // --javascript wraps the link in document.write and backslash-escapes its quotes.
    EXPECT_EQ(wynik.Bledy, "");
}

// Arguments are UTF-8 (the letters below are written as such); the expected
// output is UTF-8 unless --cp1250 or --iso asks for the window's bytes.
INSTANTIATE_TEST_SUITE_P(
    Cli, KodOdsylacza,
    testing::Values(
        PrzypadekKodu{"domyslne", {"--adres", "ab@cd.ef"}, "<a href=mailto:&#97;b@c&#100;.ef>Napisz do mnie</a>\n"},
        PrzypadekKodu{"temat",
                      {"--adres", "ab@cd.ef", "--temat", "Moja opinia"},
                      "<a href=mailto:&#97;b@c&#100;.ef?subject=Moja&nbsp;opinia>Napisz do mnie</a>\n"},
        PrzypadekKodu{"pustyTematIZnakRownosci",
                      {"--adres=ab@cd.ef", "--temat=", "--krok=7"},
                      "<a href=mailto:&#97;b@cd.e&#102>Napisz do mnie</a>\n"},
        PrzypadekKodu{"szyfrujTresc",
                      {"--adres", "ab@cd.ef", "--szyfruj-tresc"},
                      "<a href=mailto:&#97;b@c&#100;.ef>&#78;api&#115;z d&#111; mn&#105;e</a>\n"},
        PrzypadekKodu{"javascriptZCudzyslowem",
                      {"--adres", "ab@cd.ef", "--tekst", "Pisz \"tu\"", "--javascript"},
                      "<p><script language=\"JavaScript\"><!--\rdocument.write(\"<a href=mailto:&#97;b@c&#100;.ef>"
                      "Pisz \\\"tu\\\"</a>\");// --></script></p>\n"},
        PrzypadekKodu{
            "wszystkieTrzyOpcje",
            {"--adres", "ab@cd.ef", "--tekst", "ąś", "--szyfruj-tresc", "--iso", "--javascript", "--krok", "2"},
            "<p><script language=\"JavaScript\"><!--\rdocument.write(\"<a href=mailto:&#97;b&#64;c&#100;.&#101;f>"
            "&#261;\xB6</a>\");// --></script></p>\n"},
        PrzypadekKodu{"isoBezSzyfrowania",
                      {"--adres", "ab@cd.ef", "--tekst", "Pisz śmiało", "--iso", "--krok", "10"},
                      "<a href=mailto:&#97;b@cd.ef>Pisz \xB6mia\xB3o</a>\n"},
        PrzypadekKodu{"polskieLiteryWCp1250",
                      {"--adres", "łó@cd.ef", "--tekst", "Łódź", "--temat", "Uwaga: źle", "--krok", "9", "--cp1250"},
                      "<a href=mailto:&#322;\xF3@cd.ef?subject=Uwaga:&nbsp;\x9Fle>\xA3\xF3\x64\x9F</a>\n"},
        PrzypadekKodu{"polskieLiteryWUtf8",
                      {"--adres", "łó@cd.ef", "--tekst", "Łódź", "--temat", "Uwaga: źle", "--krok", "9"},
                      "<a href=mailto:&#322;ó@cd.ef?subject=Uwaga:&nbsp;źle>Łódź</a>\n"},
        // Every character counts as one, however many bytes it takes.
        PrzypadekKodu{"unicodeLiczyZnakiNieBajty",
                      {"--adres", "иван@пример.рф", "--tekst", "😀ab€", "--szyfruj-tresc", "--krok", "2"},
                      "<a href=mailto:&#1080;в&#1072;н&#64;п&#1088;и&#1084;е&#1088;.&#1088;ф>&#128512;a&#98;€</a>\n"},
        PrzypadekKodu{"kopieITrescListu",
                      {"--adres", "ab@cd.ef", "--cc", "x@yz.pl,q@rs.pl", "--bcc", "u@vw.pl", "--tresc-listu",
                       "Dzień dobry,\nA&B", "--krok", "3"},
                      "<a href=mailto:&#97;b@&#99;d.&#101;f?cc=&#120;@y&#122;.p&#108;,q&#64;rs&#46;pl"
                      "&bcc=&#117;@v&#119;.p&#108&body=Dzie%C5%84%20dobry,%0D%0AA%26B>Napisz do mnie</a>\n"},
        PrzypadekKodu{"scisle",
                      {"--adres", "ab@cd.ef", "--temat", "Q&A 100% ok", "--cc", "x@yz.pl", "--tekst", "<Pisz> & \"tu\"",
                       "--krok", "7", "--scisle"},
                      "<a href=\"mailto:&#97;b@cd.e&#102;?subject=Q%26A%20100%25%20ok&amp;cc=&#120;@yz.pl\">"
                      "&#60;Pisz&#62; &#38; &#34;tu&#34;</a>\n"},
        PrzypadekKodu{
            "scisleZJavaScriptem",
            {"--adres", "ab@cd.ef", "--szyfruj-tresc", "--tekst", "ok", "--krok", "7", "--javascript", "--scisle"},
            "<p><script>document.write(\"<a href=\\\"mailto:&#97;b@cd.e&#102;\\\">&#111;k</a>\");"
            "</script></p>\n"},
        PrzypadekKodu{"utf8",
                      {"--adres", "ab@cd.ef", "--tekst", "Łódź", "--szyfruj-tresc", "--krok", "2", "--utf8"},
                      "<a href=mailto:&#97;b&#64;c&#100;.&#101;f>&#321;\xC3\xB3&#100;\xC5\xBA</a>\n"},
        PrzypadekKodu{"znakiUrlWTemacie",
                      {"--adres", "ab@cd.ef", "--temat", "Q&A #5 100%"},
                      "<a href=mailto:&#97;b@c&#100;.ef?subject=Q%26A&nbsp;%235&nbsp;100%25>Napisz do mnie</a>\n"},
        PrzypadekKodu{"powtorzonaOpcjaBierzeOstatnia",
                      {"--adres", "x@y.zz", "--adres", "ab@cd.ef", "--krok", "1", "--krok", "4"},
                      "<a href=mailto:&#97;b@c&#100;.ef>Napisz do mnie</a>\n"}),
    [](const testing::TestParamInfo<PrzypadekKodu> &info) { return std::string(info.param.Opis); });

TEST(KrokLosowy, KazdyKodMaKrokOd1Do10IKrokiSieRoznia)
{
    const std::string adres = "abcdefghijkl@mnop.pl";
    std::set<std::string> mozliwe;
    for (int krok = 1; krok <= 10; ++krok)
        mozliwe.insert("<a href=mailto:" + SzyfrujCoNty(adres, krok) + ">Napisz do mnie</a>\n");
    ASSERT_EQ(mozliwe.size(), 10u);

    std::set<std::string> widziane;
    for (int proba = 0; proba < 30; ++proba) {
        const WynikCli wynik = UruchomCli({"--adres", adres, "--krok", "0"});
        ASSERT_EQ(wynik.Status, 0) << wynik.Bledy;
        // Every random draw must equal exactly one of the ten fixed-step outputs, so a step of 0
        // or above 10 would fail here.
        EXPECT_EQ(mozliwe.count(wynik.Wyjscie), 1u) << wynik.Wyjscie;
        widziane.insert(wynik.Wyjscie);
    }
    // Thirty draws of one step out of ten all alike would mean no randomness.
    EXPECT_GT(widziane.size(), 1u);
}

// One error case: the command line, and the fragments that must each appear in the error message.
struct PrzypadekBledu
{
    const char *Opis;
    std::vector<std::string> Argumenty;
    std::vector<std::string> WKomunikacie;
};

class BladWywolania : public testing::TestWithParam<PrzypadekBledu>
{
};

// When ArgumentowNieDaSiePrzekazac returns a reason, the case is skipped with it instead of run.
TEST_P(BladWywolania, JednaLiniaNaBledachStatus2NicNaWyjsciu)
{
    if (const char *brak = ArgumentowNieDaSiePrzekazac(GetParam().Argumenty))
        GTEST_SKIP() << brak;
    const WynikCli wynik = UruchomCli(GetParam().Argumenty);
    EXPECT_EQ(wynik.Status, 2);
    EXPECT_EQ(wynik.Wyjscie, "");
    // rfind with start 0 is a prefix test: the message must begin with the program name.
    EXPECT_EQ(wynik.Bledy.rfind("zaveron-cli: ", 0), 0u) << wynik.Bledy;
    // The first newline must be the last character, so the message is one line ending in LF. Empty
    // stderr would give size() - 1 as the largest size_t, which npos equals, so this check alone
    // would pass on empty stderr. The prefix check above catches that case.
    EXPECT_EQ(wynik.Bledy.find('\n'), wynik.Bledy.size() - 1) << wynik.Bledy;
    for (const std::string &fragment : GetParam().WKomunikacie)
        EXPECT_NE(wynik.Bledy.find(fragment), std::string::npos) << wynik.Bledy << " lacks " << fragment;
}

// An unknown option suggests the nearest known name, whether a letter is missing (--przepis), two
// are swapped (--sprawzd) or it is an English one (--chek). Messages use the Polish name even when
// the alias was typed: "--step" is reported as --krok. --krok takes only 0 to 10. --ziarno rejects
// -1 and 4294967296 (2^32). Options bound to a mode or to --ochrona skrypt are refused outside
// them, and each message names both options.
INSTANTIATE_TEST_SUITE_P(
    Cli, BladWywolania,
    testing::Values(
        PrzypadekBledu{"bezArgumentow", {}, {"brak wymaganej opcji --adres"}},
        PrzypadekBledu{"bezAdresu", {"--tekst", "x"}, {"--adres"}},
        PrzypadekBledu{"nieznanaOpcja", {"--adres", "a@b.pl", "--bogus"}, {"nieznana opcja --bogus", "--help"}},
        PrzypadekBledu{"literowkaPodpowiadaOpcje",
                       {"--przepis", "x.html"},
                       {"nieznana opcja --przepis; czy chodziło o --przepisz?", "zaveron-cli --help"}},
        PrzypadekBledu{"literowkaAngielskiejNazwy", {"--chek", "x.html"}, {"czy chodziło o --check?"}},
        PrzypadekBledu{"zamianaLiter", {"--sprawzd", "x.html"}, {"czy chodziło o --sprawdz?"}},
        PrzypadekBledu{"verboseICicho", {"--sprawdz", "--verbose", "--quiet", "x.html"}, {"--verbose", "--cicho"}},
        PrzypadekBledu{
            "aliasWKomunikacieTrybu", {"--check", "--step", "2", "x.html"}, {"opcja --krok nie działa z --sprawdz"}},
        PrzypadekBledu{"jsonZeStandardowymWejsciem", {"--przepisz", "--format", "json", "-"}, {"--format json", "„-”"}},
        PrzypadekBledu{"pojedynczyMinus", {"--adres", "a@b.pl", "-k"}, {"nieznana opcja -k"}},
        PrzypadekBledu{"brakWartosci", {"--adres", "a@b.pl", "--tekst"}, {"brak wartości opcji --tekst"}},
        PrzypadekBledu{"krokZaDuzy", {"--adres", "a@b.pl", "--krok", "11"}, {"--krok", "0 do 10"}},
        PrzypadekBledu{"krokUjemny", {"--adres", "a@b.pl", "--krok", "-1"}, {"--krok"}},
        PrzypadekBledu{"krokNieLiczba", {"--adres", "a@b.pl", "--krok", "4x"}, {"--krok"}},
        PrzypadekBledu{"krokPusty", {"--adres", "a@b.pl", "--krok="}, {"--krok"}},
        PrzypadekBledu{
            "znakSpozaCp1250", {"--adres", "a@b.pl", "--tekst", "Привет", "--cp1250"}, {"--tekst", "„П”", "U+041F"}},
        PrzypadekBledu{
            "znakSpozaCp1250WTemacie", {"--adres", "a@b.pl", "--temat", "ok ✓", "--cp1250"}, {"--temat", "U+2713"}},
        PrzypadekBledu{"znakSpozaIso", {"--adres", "a@b.pl", "--tekst", "€", "--iso"}, {"--tekst", "U+20AC"}},
        PrzypadekBledu{"niepoprawnyUtf8WTekscie", {"--adres", "a@b.pl", "--tekst", "a\xC5"}, {"--tekst", "UTF-8"}},
        PrzypadekBledu{"pustyAdres", {"--adres", ""}, {"--adres", "pusty"}},
        PrzypadekBledu{"pustyAdresCp1250", {"--adres=", "--cp1250"}, {"--adres", "pusty"}},
        PrzypadekBledu{"utf8ZCp1250", {"--adres", "a@b.pl", "--utf8", "--cp1250"}, {"--utf8", "--cp1250"}},
        PrzypadekBledu{"scisleZCp1250", {"--adres", "a@b.pl", "--scisle", "--cp1250"}, {"--scisle", "UTF-8"}},
        PrzypadekBledu{"kopiaZIso", {"--adres", "a@b.pl", "--cc", "c@d.pl", "--iso"}, {"--cc", "UTF-8"}},
        PrzypadekBledu{"scisleWSprawdzaniu", {"--sprawdz", "--scisle", "x.html"}, {"--scisle", "--sprawdz"}},
        PrzypadekBledu{"niepoprawnyUtf8", {"--adres", "a\xFF@b.pl"}, {"--adres", "UTF-8"}},
        PrzypadekBledu{"utf8ZIso", {"--adres", "a@b.pl", "--utf8", "--iso"}, {"--utf8", "--iso"}},
        PrzypadekBledu{"flagaZWartoscia", {"--adres", "a@b.pl", "--iso=1"}, {"--iso nie przyjmuje wartości"}},
        PrzypadekBledu{"zbednyArgument", {"--adres", "a@b.pl", "strona.html"}, {"nieoczekiwany argument strona.html"}},
        PrzypadekBledu{"ziarnoUjemne", {"--adres", "a@b.pl", "--ziarno", "-1"}, {"--ziarno"}},
        PrzypadekBledu{"ziarnoZaDuze", {"--adres", "a@b.pl", "--ziarno", "4294967296"}, {"--ziarno"}},
        PrzypadekBledu{"przepiszBezPlikow", {"--przepisz", "--krok", "3"}, {"brak plików do przepisania"}},
        PrzypadekBledu{"sprawdzBezPlikow", {"--sprawdz"}, {"brak plików do sprawdzenia"}},
        PrzypadekBledu{"adresPrzyPrzepisywaniu",
                       {"--przepisz", "--adres", "a@b.pl", "x.html"},
                       {"opcja --adres nie działa z --przepisz"}},
        PrzypadekBledu{
            "krokPrzySprawdzaniu", {"--sprawdz", "--krok", "2", "x.html"}, {"opcja --krok nie działa z --sprawdz"}},
        PrzypadekBledu{
            "suchoBezPrzepisywania", {"--adres", "a@b.pl", "--sucho"}, {"opcja --sucho działa tylko z --przepisz"}},
        PrzypadekBledu{
            "uwzglednijBezWartosci", {"--przepisz", "x.html", "--uwzglednij"}, {"brak wartości opcji --uwzglednij"}},
        PrzypadekBledu{"wykluczPusty", {"--sprawdz", "--wyklucz=", "x.html"}, {"--wyklucz: pusty wzorzec"}},
        PrzypadekBledu{"wykluczZAdresem",
                       {"--adres", "a@b.pl", "--wyklucz", "*.txt"},
                       {"opcja --wyklucz działa tylko z --przepisz"}},
        PrzypadekBledu{
            "przepiszISprawdz", {"--przepisz", "--sprawdz", "x.html"}, {"--przepisz i --sprawdz się wykluczają"}},
        PrzypadekBledu{
            "ochronaNieznana", {"--adres", "a@b.pl", "--ochrona", "mocna"}, {"--ochrona", "„odwolania”", "„skrypt”"}},
        PrzypadekBledu{"skryptZJavaScriptem",
                       {"--adres", "a@b.pl", "--ochrona", "skrypt", "--javascript"},
                       {"opcja --javascript nie działa z --ochrona skrypt"}},
        PrzypadekBledu{"skryptZCp1250",
                       {"--adres", "a@b.pl", "--protection", "script", "--cp1250"},
                       {"opcja --cp1250 nie działa z --ochrona skrypt"}},
        PrzypadekBledu{"skryptZIso",
                       {"--adres", "a@b.pl", "--ochrona", "skrypt", "--iso"},
                       {"opcja --iso nie działa z --ochrona skrypt"}},
        PrzypadekBledu{"skryptZKrokiem",
                       {"--adres", "a@b.pl", "--ochrona", "skrypt", "--krok", "3"},
                       {"opcja --krok nie działa z --ochrona skrypt"}},
        PrzypadekBledu{"skryptZSzyfrowaniemTresciWPrzepisywaniu",
                       {"--przepisz", "--ochrona", "skrypt", "--encode-text", "x.html"},
                       {"opcja --szyfruj-tresc nie działa z --ochrona skrypt"}},
        PrzypadekBledu{"tekstZastepczyBezSkryptu",
                       {"--adres", "a@b.pl", "--fallback-text", "Pisz"},
                       {"opcja --tekst-zastepczy działa tylko z --ochrona skrypt"}},
        PrzypadekBledu{"stronaKontaktuPrzyOdwolaniach",
                       {"--przepisz", "--ochrona", "odwolania", "--strona-kontaktu", "/k", "x.html"},
                       {"opcja --strona-kontaktu działa tylko z --ochrona skrypt"}},
        PrzypadekBledu{"sciezkaSkryptuBezSkryptu",
                       {"--adres", "a@b.pl", "--skrypt", "z.js"},
                       {"opcja --skrypt działa tylko z --ochrona skrypt"}},
        PrzypadekBledu{"pustaSciezkaSkryptu", {"--adres", "a@b.pl", "--ochrona", "skrypt", "--skrypt="}, {"--skrypt"}},
        PrzypadekBledu{"pustyTekstZastepczy",
                       {"--adres", "a@b.pl", "--ochrona", "skrypt", "--tekst-zastepczy", ""},
                       {"--tekst-zastepczy"}},
        PrzypadekBledu{"tekstZastepczyZAdresem",
                       {"--adres", "a@b.pl", "--ochrona", "skrypt", "--tekst-zastepczy", "Pisz na x@yz.pl"},
                       {"--tekst-zastepczy", "adresu"}},
        PrzypadekBledu{
            "zlaOchronaPrzySprawdzaniu", {"--sprawdz", "--ochrona", "szyfr", "x.html"}, {"--ochrona: oczekiwano"}}),
    [](const testing::TestParamInfo<PrzypadekBledu> &info) { return std::string(info.param.Opis); });

// --help writes to stdout with empty stderr and status 0. The text must name each Polish option
// and, further down, each English alias.
TEST(PomocIWersja, WypisujaTekstZeStatusem0)
{
    const WynikCli pomoc = UruchomCli({"--help"});
    EXPECT_EQ(pomoc.Status, 0);
    EXPECT_EQ(pomoc.Bledy, "");
    for (const char *opcja : {"Użycie",
                              "--adres",
                              "--tekst",
                              "--temat",
                              "--krok",
                              "--iso",
                              "--szyfruj-tresc",
                              "--javascript",
                              "--utf8",
                              "--ziarno",
                              "--przepisz",
                              "--sucho",
                              "--sprawdz",
                              "--version",
                              "--cp1250",
                              "--scisle",
                              "--cc",
                              "--bcc",
                              "--tresc-listu",
                              "--dekoduj",
                              "--format",
                              "--uwzglednij",
                              "--wyklucz",
                              "--ochrona",
                              "--tekst-zastepczy",
                              "--strona-kontaktu",
                              "--skrypt"})
        EXPECT_NE(pomoc.Wyjscie.find(opcja), std::string::npos) << opcja;

    // Help wins over whatever else stands on the line, as scripts expect.
    EXPECT_EQ(UruchomCli({"--krok", "99", "--help"}).Wyjscie, pomoc.Wyjscie);

    // --version exits 0 and writes its own text: a fixed first line and a license line.
    const WynikCli wersja = UruchomCli({"--version"});
    EXPECT_EQ(wersja.Status, 0);
    // rfind with start 0 again tests a prefix, so the version line must open the output.
    EXPECT_EQ(wersja.Wyjscie.rfind("zaveron-cli (Zaveron) Wersja 1.00\n", 0), 0u) << wersja.Wyjscie;
    EXPECT_NE(wersja.Wyjscie.find("Licencja: "), std::string::npos) << wersja.Wyjscie;
    EXPECT_EQ(wersja.Wyjscie.find("example."), std::string::npos) << wersja.Wyjscie;

    // The short names and the English aliases are the same options.
    EXPECT_EQ(UruchomCli({"-h"}).Wyjscie, pomoc.Wyjscie);
    // -V gives the same bytes as --version, as -h does for --help.
    EXPECT_EQ(UruchomCli({"-V"}).Wyjscie, wersja.Wyjscie);
    for (const char *alias : {"--rewrite", "--check", "--address", "--dry-run", "--skip", "--quiet", "--include",
                              "--protection", "--fallback-text", "--contact-page", "--script"})
        EXPECT_NE(pomoc.Wyjscie.find(alias), std::string::npos) << alias;
    // With a fixed step, the English names produce the same element as the Polish ones, so the
    // aliases reach the same options.
    EXPECT_EQ(UruchomCli({"--address", "ab@cd.ef", "--step", "1", "--text", "x"}).Wyjscie,
              UruchomCli({"--adres", "ab@cd.ef", "--krok", "1", "--tekst", "x"}).Wyjscie);
}

// The run writes standard output to /dev/full, where every write fails for lack of space. The
// program must exit 1 and name standard output in its message. WYMAGA skips the test where such
// devices are missing.
TEST(BladZapisu, PelneWyjscieDajeStatus1IKomunikat)
{
    WYMAGA(Potrzeba::UrzadzeniaDev);
    JakUruchomic jak;
    jak.Wyjscie = "/dev/full";
    const WynikCli wynik = UruchomCli({"--adres", "ab@cd.ef"}, jak);
    EXPECT_EQ(wynik.Status, 1);
    EXPECT_NE(wynik.Bledy.find("standardowe wyjście"), std::string::npos) << wynik.Bledy;
}

} // namespace
