// "zaveron-cli --sprawdz": what a harvester would take from the raw bytes.
#include "ProgramCli.h"
#include "StronyProbne.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"
#include "WygenerowanaWitryna.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Builds the exact summary the check writes to stderr; the arguments run files, addresses,
// unreadable, skipped, but the text puts skipped before unreadable, so Podsumowanie(3, 1, 1) gives
// "sprawdzone pliki: 3, znalezione adresy: 1, pominięte miejsca: 0, nieczytelne pliki: 1" and a
// newline.
std::string Podsumowanie(int pliki, int adresy, int nieczytelne, int pominiete = 0)
{
    return "zaveron-cli: sprawdzone pliki: " + std::to_string(pliki) +
           ", znalezione adresy: " + std::to_string(adresy) + ", pominięte miejsca: " + std::to_string(pominiete) +
           ", nieczytelne pliki: " + std::to_string(nieczytelne) + "\n";
}

// The lines of the check's report: "FILE:" before each of `znalezione`.
std::string ZPlikiem(const std::string &plik, const std::string &znalezione)
{
    // An empty `znalezione` gives an empty result, which is how a clean page expects empty stdout;
    // a last line without a newline still gets one here.
    std::string wiersze;
    std::istringstream czytane(znalezione);
    for (std::string wiersz; std::getline(czytane, wiersz);)
        wiersze += plik + ":" + wiersz + "\n";
    return wiersze;
}

// Verdict suffixes closing each report line: Zakoduje where the rewrite can encode the address,
// NieUkryje for places such as comments, scripts and styles that it leaves readable; each ends in
// a newline so concatenated findings stay one per line.
const std::string Zakoduje = "; --przepisz go zakoduje\n";
const std::string NieUkryje = "; --przepisz go nie ukryje\n";

// One page to check: Opis becomes the gtest name through the naming lambda, so it must be a valid
// identifier and unique within its suite.
struct PrzypadekSprawdzenia
{
    const char *Opis;
    std::string Tresc;
    // Empty when the page should produce no findings, which also makes the expected exit status 0.
    std::string Znalezione; // lines after "FILE:"
};

// Holds no state; it only gives TEST_P a parameter type.
class SprawdzenieStrony : public testing::TestWithParam<PrzypadekSprawdzenia>
{
};

// Writes the page to a fresh folder, checks it alone and compares stdout, exit status and the
// stderr summary exactly, so any extra or reordered finding fails.
TEST_P(SprawdzenieStrony, WypisujePlikWierszIAdres)
{
    TymczasowyFolder folder;
    const std::string plik = folder / "strona.html";
    Zapisz(plik, GetParam().Tresc);
    const WynikCli wynik = UruchomCli({"--sprawdz", plik});

    const std::string oczekiwane = ZPlikiem(plik, GetParam().Znalezione);
    EXPECT_EQ(wynik.Wyjscie, oczekiwane);
    // 0 means nothing found and 1 means at least one address was reported.
    EXPECT_EQ(wynik.Status, oczekiwane.empty() ? 0 : 1);
    // Every expected line ends in a newline, so counting them counts addresses:
    // tekstAtrybutIMailto has four lines and expects Podsumowanie(1, 4, 0).
    const auto adresy = std::count(oczekiwane.begin(), oczekiwane.end(), '\n');
    EXPECT_EQ(wynik.Bledy, Podsumowanie(1, static_cast<int>(adresy), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Strony, SprawdzenieStrony,
    testing::Values(
        PrzypadekSprawdzenia{"czystaStrona", "<p>Napisz: <a href=\"mailto:" + Adres4 + "\">&#97;b@c</a></p>\n", ""},
        PrzypadekSprawdzenia{"tekstAtrybutIMailto",
                             "<p>\n  jan.kowalski@example.com.pl, ala_1+x@sub-domena.pl\r\n"
                             "<img alt=\"Ab.Cd@Ef.GH\"><a href=\"mailto:ab@cd.ef?subject=x\">mnie</a>\n",
                             "2: jan.kowalski@example.com.pl: tekst" + Zakoduje + "2: ala_1+x@sub-domena.pl: tekst" +
                                 Zakoduje + "3: Ab.Cd@Ef.GH: atrybut" + Zakoduje + "3: ab@cd.ef: adres URL" + Zakoduje},
        PrzypadekSprawdzenia{"komentarzISkrypt",
                             "<!-- stary: ab@cd.ef -->\n<script>var a = 'x' + '@' + 'y.pl', b = \"q@r.st\";</script>",
                             "1: ab@cd.ef: komentarz" + NieUkryje + "2: q@r.st: skrypt" + NieUkryje},
        PrzypadekSprawdzenia{"odwolaniaNieSaRozwijane", "ab&#64;cd.ef ab@cd&#46;ef &#97;b@cd.e&#102 ab@cd.e", ""},
        PrzypadekSprawdzenia{"literySpozaAsciiIProcent40",
                             "<p>paweł@przykład.pl <a href=\"mailto:jan%40example.com\"><img src=logo@2x.png>",
                             "1: paweł@przykład.pl: tekst" + Zakoduje + "1: jan%40example.com: adres URL" + Zakoduje},
        PrzypadekSprawdzenia{"koniecDomeny", "x@cd.ef. y@1.2.3 z@cd.ef2 -@-.--.museum",
                             "1: x@cd.ef: tekst" + Zakoduje + "1: z@cd.ef: tekst" + Zakoduje +
                                 "1: -@-.--.museum: tekst" + Zakoduje},
        PrzypadekSprawdzenia{"tenSamAdresWRoznychMiejscach",
                             "<!-- ab@cd.ef -->\nab@cd.ef\n<!-- ab@cd.ef -->\n<style>ab@cd.ef</style>",
                             "1: ab@cd.ef: komentarz" + NieUkryje + "2: ab@cd.ef: tekst" + Zakoduje +
                                 "3: ab@cd.ef: komentarz" + NieUkryje + "4: ab@cd.ef: styl" + NieUkryje}),
    [](const testing::TestParamInfo<PrzypadekSprawdzenia> &info) { return std::string(info.param.Opis); });

// Inserted between the place label and the verdict when the address only appears after escapes or
// references are expanded.
const std::string Rozwiniety = " (po rozwinięciu odwołań)";

// Same case type as the plain check, run with decoding switched on.
class DekodowanieWSprawdzeniu : public testing::TestWithParam<PrzypadekSprawdzenia>
{
};

// A harvester that decodes first reads the escapes of JSON and JavaScript
// strings too, wherever they stand, once: what JSON.parse, json.loads or
// a script's string would give.
TEST_P(DekodowanieWSprawdzeniu, ZnajdujeAdresyZapisaneUcieczkami)
{
    TymczasowyFolder folder;
    const std::string plik = folder / "strona.html";
    Zapisz(plik, GetParam().Tresc);
    // Only stdout and status are compared below; the summary is left unchecked for these cases.
    const WynikCli wynik = UruchomCli({"--sprawdz", "--dekoduj", "--verbose", plik});

    const std::string oczekiwane = ZPlikiem(plik, GetParam().Znalezione);
    EXPECT_EQ(wynik.Wyjscie, oczekiwane);
    EXPECT_EQ(wynik.Status, oczekiwane.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Strony, DekodowanieWSprawdzeniu,
    testing::Values(
        PrzypadekSprawdzenia{"jsonLdU0040",
                             "<script type=\"application/ld+json\">\n{\"@type\": \"Person\",\n"
                             " \"email\": \"jan\\u0040example.com\"}</script>",
                             "3: jan@example.com: skrypt" + Rozwiniety + NieUkryje},
        PrzypadekSprawdzenia{"skryptX40UKlamrowaIOsemkowa",
                             "<script>var a = \"jan\\x40example.com\";\nvar b = `ola\\u{40}example.com`;\n"
                             "var c = 'ewa\\100example.com', d = 'ala\\u{0000040}x.pl';</script>",
                             "1: jan@example.com: skrypt" + Rozwiniety + NieUkryje + "2: ola@example.com: skrypt" +
                                 Rozwiniety + NieUkryje + "3: ewa@example.com: skrypt" + Rozwiniety + NieUkryje +
                                 "3: ala@x.pl: skrypt" + Rozwiniety + NieUkryje},
        PrzypadekSprawdzenia{"ukosnikIUcieczkaZnaku",
                             "<script type=\"application/ld+json\">{\"url\": \"https:\\/\\/example.com\\/"
                             "jan\\u0040example.com\\/\", \"x\": \"ala\\@example.com\"}</script>",
                             "1: jan@example.com: skrypt" + Rozwiniety + NieUkryje + "1: ala@example.com: skrypt" +
                                 Rozwiniety + NieUkryje},
        PrzypadekSprawdzenia{"paraSurogatow",
                             "<script>var e = \"\\uD835\\uDC1Ajan\\u0040example.com\", "
                             "f = \"\\uD835@example.com\";</script>",
                             "1: \xF0\x9D\x90\x9Ajan@example.com: skrypt" + Rozwiniety + NieUkryje},
        PrzypadekSprawdzenia{"cudzyslowyUciekajaceGranica",
                             "<script type=\"application/ld+json\">{\"opis\": \"Pisz: \\\"jan\\u0040example.com\\\" "
                             "lub \\\"ala@example.com\\\"\"}</script>",
                             "1: jan@example.com: skrypt" + Rozwiniety + NieUkryje +
                                 "1: ala@example.com: napis JSON-LD" + Zakoduje},
        PrzypadekSprawdzenia{"tylkoWygladaJakUcieczka",
                             "<script>var a = \"jan\\\\u0040example.com\", b = \"ola\\\\x40example.com\",\n"
                             "c = \"ewa\\\\100example.com\", d = \"ala\\u040Gexample.com\", "
                             "e = \"ula\\x4example.com\", f = \"iza\\u{110000}x.pl\", g = \"ok\\x40x.pl\";</script>",
                             "2: ok@x.pl: skrypt" + Rozwiniety + NieUkryje},
        PrzypadekSprawdzenia{"literyUcieczkamiRozcinajaAdres",
                             "<script>var e = \"\\u006a\\u0061n@ex\\x61mple.c\\157m\";</script>\n"
                             "<p title=\"kasia&#92;u0040firma&#46;pl\">jan\\u0040example.com</p>",
                             "1: jan@example.com: skrypt" + Rozwiniety + NieUkryje + "2: kasia@firma.pl: znacznik" +
                                 Rozwiniety + NieUkryje + "2: jan@example.com: tekst" + Rozwiniety + NieUkryje}),
    [](const testing::TestParamInfo<PrzypadekSprawdzenia> &info) { return std::string(info.param.Opis); });

// One case for places the page or the --pomin option tells the tool to leave alone.
struct PrzypadekPominiecia
{
    const char *Opis;
    // The file name matters: kanalMiedzyKomentarzami uses an .xml name for a feed.
    const char *Nazwa;
    std::string Tresc;
    // Placed between "--sprawdz" and the path, as the CLI is called with options first.
    std::vector<std::string> Opcje;
    std::string Znalezione; // lines after "FILE:"
    // The "pominięte miejsca" count expected in the summary.
    int Pominiete;
};

class PominiecieWSprawdzeniu : public testing::TestWithParam<PrzypadekPominiecia>
{
};

// What the rewrite is told to leave, by the page or by --pomin, the check
// leaves too, and counts.
TEST_P(PominiecieWSprawdzeniu, SprawdzenieZostawiaToCoPrzepisanie)
{
    // Runs the check with the case's options and compares stdout, status and the full summary,
    // including how many places were skipped.
    TymczasowyFolder folder;
    const std::string plik = folder / GetParam().Nazwa;
    Zapisz(plik, GetParam().Tresc);
    std::vector<std::string> argumenty = {"--sprawdz"};
    argumenty.insert(argumenty.end(), GetParam().Opcje.begin(), GetParam().Opcje.end());
    argumenty.push_back(plik);
    const WynikCli wynik = UruchomCli(argumenty);

    const std::string oczekiwane = ZPlikiem(plik, GetParam().Znalezione);
    EXPECT_EQ(wynik.Wyjscie, oczekiwane);
    EXPECT_EQ(wynik.Status, oczekiwane.empty() ? 0 : 1);
    const auto adresy = std::count(oczekiwane.begin(), oczekiwane.end(), '\n');
    EXPECT_EQ(wynik.Bledy, Podsumowanie(1, static_cast<int>(adresy), 0, GetParam().Pominiete));
}

// A data-zaveron="pomin" element skips its title, text, comment, script, href and link text (six
// places) while a comment after it is still reported; the attribute name matches in capitals and
// without quotes; "zaveron:wylacz" and "zaveron:wlacz" comments bracket a skipped region, also
// around CDATA in a feed; --pomin patterns may use "*", match regardless of case, and may repeat
// or be given as --skip=.
INSTANTIATE_TEST_SUITE_P(
    Strony, PominiecieWSprawdzeniu,
    testing::Values(
        PrzypadekPominiecia{"elementOznaczonyZAtrybutami",
                            "strona.html",
                            "<div data-zaveron=\"pomin\" title=\"t@u.pl\">a@b.pl <!-- c@d.pl -->"
                            "<script>e@f.pl</script><a href=\"mailto:g@h.pl\">g@h.pl</a></div>\n<!-- i@j.pl -->",
                            {},
                            "2: i@j.pl: komentarz" + NieUkryje,
                            6},
        PrzypadekPominiecia{"atrybutWielkimiLiterami",
                            "strona.html",
                            "<P DATA-ZAVERON=pomin>a@b.pl</P>x@y.pl",
                            {},
                            "1: x@y.pl: tekst" + Zakoduje,
                            1},
        PrzypadekPominiecia{"komentarzeWylaczIWlacz",
                            "strona.html",
                            "<!-- zaveron:wylacz -->\n<script>a@b.pl</script>\n<!-- zaveron:wlacz -->\n"
                            "<script>c@d.pl</script>",
                            {},
                            "4: c@d.pl: skrypt" + NieUkryje,
                            1},
        PrzypadekPominiecia{"wzorzecBezWzgleduNaWielkosc",
                            "strona.html",
                            "<!-- a@Example.com -->\n<script>b@c.pl</script>",
                            {"--pomin", "*@EXAMPLE.COM"},
                            "2: b@c.pl: skrypt" + NieUkryje,
                            1},
        PrzypadekPominiecia{"kilkaWzorcow",
                            "strona.html",
                            "<!-- a@b.pl c@d.pl e@f.pl -->",
                            {"--pomin", "a@*", "--skip=e@f.pl"},
                            "1: c@d.pl: komentarz" + NieUkryje,
                            2},
        PrzypadekPominiecia{"kanalMiedzyKomentarzami",
                            "kanal.xml",
                            "<?xml version=\"1.0\"?>\n<rss><!-- zaveron:wylacz --><![CDATA[a@b.pl]]>"
                            "<!-- zaveron:wlacz -->\n<![CDATA[c@d.pl]]></rss>",
                            {},
                            "3: c@d.pl: tekst" + NieUkryje,
                            1}),
    [](const testing::TestParamInfo<PrzypadekPominiecia> &info) { return std::string(info.param.Opis); });

// The build a site owner runs: rewrite, then check, both told what stays.
TEST(SprawdzenieStron, PrzepisanaWitrynaZWybranymiPominieciamiPrzechodzi)
{
    // One page with a mailto link, an address in a script and a marked footer, to run the same
    // skip rules through the rewrite and then the check.
    TymczasowyFolder folder;
    Zapisz(folder / "index.html", "<p><a href=\"mailto:biuro@firma.pl\">biuro@firma.pl</a></p>\n"
                                  "<script>var zglos = \"bledy@sklep.example\";</script>\n"
                                  "<footer data-zaveron=\"pomin\"><!-- stopka: admin@firma.pl --></footer>\n");
    const std::vector<std::string> pomin = {"--pomin", "*@sklep.example"};
    std::vector<std::string> przepisanie = {"--przepisz"}, sprawdzenie = {"--sprawdz"};
    // Both commands get the same pattern and folder, so the check skips exactly what the rewrite
    // was told to leave.
    for (std::vector<std::string> *polecenie : {&przepisanie, &sprawdzenie}) {
        polecenie->insert(polecenie->end(), pomin.begin(), pomin.end());
        polecenie->push_back(folder.Sciezka());
    }
    // ASSERT stops here if the rewrite fails, since the check below would then say nothing about
    // the rewritten site.
    ASSERT_EQ(UruchomCli(przepisanie).Status, 0);
    const WynikCli wynik = UruchomCli(sprawdzenie);
    EXPECT_EQ(wynik.Status, 0) << wynik.Wyjscie;
    // One file, no addresses left and two places skipped: the script address matched by the
    // pattern and the comment inside the marked footer.
    EXPECT_EQ(wynik.Bledy, Podsumowanie(1, 0, 0, 2));
    // Without the pattern, the script's address is there to see.
    EXPECT_EQ(UruchomCli({"--sprawdz", folder.Sciezka()}).Status, 1);
}

// Four findings before the rewrite, and after it only the comment, which the rewrite cannot hide,
// so the status stays 1.
TEST(SprawdzenieStron, PoPrzepisaniuZostajaTylkoAdresyPozaOdsylaczami)
{
    TymczasowyFolder folder;
    const std::string plik = folder / "strona.html";
    Zapisz(plik, "<a href=\"mailto:jan.kowalski@example.com\">jan.kowalski@example.com</a>\n"
                 "<a href=mailto:ab@cd.ef?subject=Pytanie>Napisz</a>\n"
                 "<!-- ab@cd.ef -->\n");
    ASSERT_EQ(UruchomCli({"--sprawdz", plik}).Wyjscie, plik + ":1: jan.kowalski@example.com: adres URL" + Zakoduje +
                                                           plik + ":1: jan.kowalski@example.com: tekst" + Zakoduje +
                                                           plik + ":2: ab@cd.ef: adres URL" + Zakoduje + plik +
                                                           ":3: ab@cd.ef: komentarz" + NieUkryje);

    // --szyfruj-tresc is passed so the link text is rewritten too, leaving nothing of the first
    // line for the check.
    ASSERT_EQ(UruchomCli({"--przepisz", "--szyfruj-tresc", plik}).Status, 0);
    const WynikCli wynik = UruchomCli({"--sprawdz", plik});
    EXPECT_EQ(wynik.Wyjscie, plik + ":3: ab@cd.ef: komentarz" + NieUkryje);
    EXPECT_EQ(wynik.Status, 1);
}

// A page in a set read for its ASCII alone is checked as the rewrite reads
// it: what it finds can be rewritten, and nothing is left after the rewrite.
TEST(SprawdzenieStron, StronaWZestawieZgodnymZAsciiDoPrzepisaniaIPotemCzysta)
{
    // Runs check, rewrite, check for each named sample page, reusing one file path that every pass
    // overwrites.
    TymczasowyFolder folder;
    const std::string plik = folder / "strona.html";
    const std::vector<std::string_view> nazwy = {"windows1252", "iso885915", "koi8r", "usAsciiZTekstem"};
    int sprawdzone = 0;
    // Names are looked up in StronyProbne, so a renamed or dropped sample would be silently
    // skipped without the counter below.
    for (const StronaProbna &strona : StronyProbne) {
        if (std::find(nazwy.begin(), nazwy.end(), strona.Nazwa) == nazwy.end())
            continue;
        ++sprawdzone;
        Zapisz(plik, strona.Tresc);
        // The JSON format is used here because it carries the fixable flag per address.
        const WynikCli przed = UruchomCli({"--sprawdz", "--format", "json", plik});
        EXPECT_EQ(przed.Status, 1) << strona.Nazwa;
        // At least one address is found and none is marked unfixable, so the rewrite is expected
        // to clear the page.
        EXPECT_NE(przed.Wyjscie.find("\"fixable\": true"), std::string::npos) << strona.Nazwa;
        EXPECT_EQ(przed.Wyjscie.find("\"fixable\": false"), std::string::npos) << strona.Nazwa << przed.Wyjscie;
        std::vector<std::string> przepisanie = {"--przepisz"};
        // The page's own options go to the rewrite before the path.
        przepisanie.insert(przepisanie.end(), strona.Opcje.begin(), strona.Opcje.end());
        przepisanie.push_back(plik);
        EXPECT_EQ(UruchomCli(przepisanie).Status, 0) << strona.Nazwa;
        const WynikCli po = UruchomCli({"--sprawdz", plik});
        // Printing stdout on failure shows which addresses the rewrite left.
        EXPECT_EQ(po.Status, 0) << strona.Nazwa << po.Wyjscie;
    }
    // Fails if any of the named pages was not found among the samples.
    EXPECT_EQ(sprawdzone, static_cast<int>(nazwy.size()));
}

TEST(SprawdzenieStron, KilkaPlikowIPlikNieczytelny)
{
    TymczasowyFolder folder;
    Zapisz(folder / "a.html", "ok");
    Zapisz(folder / "b.html", "\n\nab@cd.ef");
    // A single clean file: status 0 and nothing on stdout.
    const WynikCli czyste = UruchomCli({"--sprawdz", folder / "a.html"});
    EXPECT_EQ(czyste.Status, 0);
    EXPECT_EQ(czyste.Wyjscie, "");

    const WynikCli wynik = UruchomCli({"--sprawdz", folder / "a.html", folder / "nie-ma.html", folder / "b.html"});
    EXPECT_EQ(wynik.Status, 3);
    EXPECT_EQ(wynik.Wyjscie, folder / "b.html" + ":3: ab@cd.ef: tekst" + Zakoduje);
    EXPECT_EQ(wynik.Bledy, "zaveron-cli: " + folder / "nie-ma.html" +
                               ": nie można odczytać pliku: nie ma takiego pliku\n" + Podsumowanie(3, 1, 1));

    // A missing page alone is no clean page either.
    EXPECT_EQ(UruchomCli({"--sprawdz", folder / "nie-ma.html"}).Status, 3);
}

TEST(SprawdzenieStron, KodWyjsciaMowiCoSieStalo)
{
    TymczasowyFolder folder;
    Zapisz(folder / "czysta.html", "<p>nic</p>");
    Zapisz(folder / "z-adresem.html", "ab@cd.ef");
    // The explicit length of 18 (two mark bytes plus eight two-byte units) keeps the embedded
    // NULs, which the const char* constructor would stop at.
    Zapisz(folder / "utf16.html", std::string("\xff\xfe"
                                              "a\0b\0@\0c\0d\0.\0e\0f\0",
                                              18));

    // Exit codes: 0 clean, 1 an address found, 2 for a call that is rejected (no path, an unknown
    // format, or --dekoduj with --adres), 3 when a file could not be checked.
    EXPECT_EQ(UruchomCli({"--sprawdz", folder / "czysta.html"}).Status, 0);
    EXPECT_EQ(UruchomCli({"--sprawdz", folder / "czysta.html", folder / "z-adresem.html"}).Status, 1);
    EXPECT_EQ(UruchomCli({"--sprawdz"}).Status, 2);
    EXPECT_EQ(UruchomCli({"--sprawdz", "--format", "xml", folder / "czysta.html"}).Status, 2);
    EXPECT_EQ(UruchomCli({"--dekoduj", "--adres", "ab@cd.ef"}).Status, 2);

    // What the rewrite refuses is not shown to be clean: found or not, the check is incomplete.
    const WynikCli utf16 = UruchomCli({"--sprawdz", folder / "z-adresem.html", folder / "utf16.html"});
    // Status 3 even though z-adresem.html had an address; the summary is two files, one address,
    // one unreadable.
    EXPECT_EQ(utf16.Status, 3);
    EXPECT_EQ(utf16.Bledy, "zaveron-cli: " + folder / "utf16.html" +
                               ": strona w UTF-16; obsługiwane są UTF-8 i zestawy, w których bajt ASCII jest zawsze "
                               "znakiem ASCII (ISO-8859-*, Windows-125x, KOI8-R, KOI8-U, US-ASCII, EUC-JP...)\n" +
                               Podsumowanie(2, 1, 1));

    // Nor is UTF-16 without a byte order mark, in either order of bytes.
    Zapisz(folder / "utf16le.html", std::string("a\0b\0@\0c\0d\0.\0e\0f\0", 16));
    // Big-endian order starts each unit with the NUL byte; 16 bytes with no mark.
    Zapisz(folder / "utf16be.html", std::string("\0a\0b\0@\0c\0d\0.\0e\0f", 16));
    const WynikCli bezBom = UruchomCli({"--sprawdz", folder / "utf16le.html", folder / "utf16be.html"});
    // Both files are refused with the same message, one per file in argument order, and no
    // addresses are counted.
    EXPECT_EQ(bezBom.Status, 3);
    EXPECT_EQ(bezBom.Bledy, "zaveron-cli: " + folder / "utf16le.html" +
                                ": strona w UTF-16; obsługiwane są UTF-8 i zestawy, w których bajt ASCII jest zawsze "
                                "znakiem ASCII (ISO-8859-*, Windows-125x, KOI8-R, KOI8-U, US-ASCII, EUC-JP...)\n" +
                                "zaveron-cli: " + folder / "utf16be.html" +
                                ": strona w UTF-16; obsługiwane są UTF-8 i zestawy, w których bajt ASCII jest zawsze "
                                "znakiem ASCII (ISO-8859-*, Windows-125x, KOI8-R, KOI8-U, US-ASCII, EUC-JP...)\n" +
                                Podsumowanie(2, 0, 2));
}

// The JSON report as python's parser reads it, one line per entry.
std::string JsonWierszami(const std::string &plik)
{
    // Runs python3 on the report and prints, for each address, the base name, line, column,
    // address, place, fixable and decoded flags (Python prints booleans as True or False), then
    // one "error" line per unreadable file, then the three counts; stderr is merged so a parse
    // error shows up in the compared text.
    const std::string polecenie =
        "python3 -c 'import json, sys\n"
        "d = json.load(open(sys.argv[1], encoding=\"utf-8\"))\n"
        "for a in d[\"addresses\"]:\n"
        "    print(a[\"file\"].rsplit(\"/\", 1)[1], a[\"line\"], a[\"column\"], a[\"address\"], a[\"where\"],"
        " a[\"fixable\"], a[\"decoded\"])\n"
        "for e in d[\"errors\"]: print(\"error\", e[\"file\"].rsplit(\"/\", 1)[1])\n"
        "print(d[\"files_checked\"], d[\"addresses_found\"], d[\"files_unreadable\"])' " +
        plik + " 2>&1";
    // popen and pclose are POSIX and run the command through the shell.
    std::FILE *potok = popen(polecenie.c_str(), "r");
    if (!potok)
        return "cannot run python3";
    std::string wynik;
    char bufor[4096];
    // Reads until fread returns 0, at end of output or on error.
    for (std::size_t n; (n = std::fread(bufor, 1, sizeof bufor, potok)) > 0;)
        wynik.append(bufor, n);
    pclose(potok);
    return wynik;
}

TEST(SprawdzenieStron, RaportJsonMowiGdzieStojiKazdyAdres)
{
    WYMAGA(Potrzeba::ZnakiWNazwach);
    TymczasowyFolder folder;
    const std::string nazwa = "a\"b\\c.html"; // the report must escape it
    Zapisz(folder / nazwa, "<!-- stary: a@b.pl -->\n"
                           "<p title=\"t@u.pl\">x@y.pl <a href=\"mailto:m@n.pl?cc=o@p.pl\">m@n.pl</a></p>\n"
                           "<script type=\"application/ld+json\">{\"email\": \"j@k.pl\"}</script>"
                           "<script>s = \"s@t.pl\"</script>\n"
                           "<img src=\"logo@2x.png\" alt=\"&#97;l@t.pl\">\n");
    const std::string raport = folder / "raport.json";
    JakUruchomic jak;
    jak.Wyjscie = raport;

    // The missing second file makes the status 3 and adds an "error" entry.
    const WynikCli wynik = UruchomCli({"--sprawdz", "--format", "json", folder / nazwa, folder / "nie-ma.html"}, jak);
    EXPECT_EQ(wynik.Status, 3);
    EXPECT_EQ(JsonWierszami(raport),
              nazwa + " 1 13 a@b.pl comment False False\n" + nazwa + " 2 11 t@u.pl attribute True False\n" + nazwa +
                  " 2 19 x@y.pl text True False\n" + nazwa + " 2 42 m@n.pl href True False\n" + nazwa +
                  " 2 52 o@p.pl href True False\n" + nazwa + " 2 60 m@n.pl text True False\n" + nazwa +
                  " 3 47 j@k.pl script True False\n" + nazwa + " 3 77 s@t.pl script False False\n" + nazwa +
                  " 4 34 l@t.pl attribute True False\n"
                  "error nie-ma.html\n"
                  "2 9 1\n");

    // A harvester that decodes references first reads the whole encoded address.
    const WynikCli zdekodowane = UruchomCli({"--sprawdz", "--dekoduj", "--format=json", folder / nazwa}, jak);
    // Only the page is checked now, so the status is 1.
    EXPECT_EQ(zdekodowane.Status, 1);
    const std::string wiersze = JsonWierszami(raport);
    EXPECT_NE(wiersze.find(nazwa + " 4 29 al@t.pl attribute True True\n"), std::string::npos) << wiersze;
    // A place that needed no decoding keeps its column and decoded False.
    EXPECT_NE(wiersze.find(nazwa + " 2 42 m@n.pl href True False\n"), std::string::npos) << wiersze;

    // The text report marks the same address with the decoding suffix.
    const WynikCli tekst = UruchomCli({"--sprawdz", "--dekoduj", folder / nazwa});
    EXPECT_NE(tekst.Wyjscie.find(folder / nazwa + ":4: al@t.pl: atrybut (po rozwinięciu odwołań)" + Zakoduje),
              std::string::npos)
        << tekst.Wyjscie;
}

// "FILE ADDRESS WHERE FIXABLE" of each address of a JSON report, sorted:
// lines and columns move when a rewrite changes the bytes before.
std::vector<std::string> MiejscaZRaportu(const std::string &raport)
{
    // Splits on whitespace, so no field may contain a space; line and column are dropped because
    // they move after a rewrite.
    std::vector<std::string> miejsca;
    std::istringstream wiersze(JsonWierszami(raport));
    // Tokens are read across line ends, so the final counts line, three tokens, fails the
    // seven-field read and ends the loop without adding a place.
    for (std::string plik, linia, kolumna, adres, gdzie, doPrzepisania, zdekodowany;
         wiersze >> plik >> linia >> kolumna >> adres >> gdzie >> doPrzepisania >> zdekodowany;)
        miejsca.push_back(plik + " " + adres + " " + gdzie + " " + doPrzepisania);
    // Sorted so two reports compare equal regardless of the order files were walked in.
    std::sort(miejsca.begin(), miejsca.end());
    return miejsca;
}

TEST(SprawdzenieStron, DoPrzepisaniaJestToCoPrzepisanieZmienia)
{
    WYMAGA(Potrzeba::NarzedziaPosix); // python3 reads the JSON reports
    TymczasowyFolder folder;
    // A generated site gives enough addresses of both kinds for the comparison to mean something.
    WygenerujWitryne(folder);
    TymczasowyFolder raporty;
    JakUruchomic jak;
    jak.Wyjscie = raporty / "przed.json";
    // Status 1: the unchanged site has addresses.
    ASSERT_EQ(UruchomCli({"--sprawdz", "--format", "json", folder.Sciezka()}, jak).Status, 1);
    const std::vector<std::string> przed = MiejscaZRaportu(jak.Wyjscie);
    std::vector<std::string> nieDoPrzepisania;
    // Entries whose verdict field is "False" are the ones the check says the rewrite cannot
    // change.
    std::copy_if(przed.begin(), przed.end(), std::back_inserter(nieDoPrzepisania),
                 [](const std::string &miejsce) { return miejsce.ends_with(" False"); });
    // Some of each, so that the comparison below says something.
    ASSERT_GT(nieDoPrzepisania.size(), 5u);
    // At least twenty more fixable places than unfixable ones.
    ASSERT_GT(przed.size(), nieDoPrzepisania.size() + 20);

    // A step of 1 leaves nothing of a changed address for a harvester.
    ASSERT_EQ(UruchomCli({"--przepisz", "--krok", "1", folder.Sciezka()}).Status, 0);
    jak.Wyjscie = raporty / "po.json";
    // The status is not checked; only the places left matter.
    UruchomCli({"--sprawdz", "--format", "json", folder.Sciezka()}, jak);
    // Every fixable place is gone and every unfixable one remains with the same file, address,
    // place and verdict.
    EXPECT_EQ(MiejscaZRaportu(jak.Wyjscie), nieDoPrzepisania);
}

// The places of a report without the verdict: what a harvester finds where.
std::vector<std::string> BezWerdyktu(std::vector<std::string> miejsca)
{
    // Each entry ends in " True" or " False", so the last space always exists and erasing from it
    // drops just the verdict.
    for (std::string &miejsce : miejsca)
        miejsce.erase(miejsce.rfind(' '));
    return miejsca;
}

// At the script level a harvester that decodes references still reads what
// the rewrite leaves with them: the check at that level says so of exactly
// those places, on a page written as sites are (icons and spans in links).
TEST(SprawdzenieStron, PoziomSkryptuZDekodowaniemDoPrzepisaniaJestToCoPrzepisanieUkrywa)
{
    WYMAGA(Potrzeba::NarzedziaPosix); // python3 reads the JSON reports
    TymczasowyFolder folder;
    WygenerujWitryne(folder);
    // The contact page adds link shapes with icons and spans around the address, titles, alt,
    // placeholder and JSON-LD, next to a plain-text address.
    Zapisz(
        folder / "kontakt.html",
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Contact</title>\n"
        "<script type=\"application/ld+json\">{\"@type\": \"Organization\", \"email\": \"biuro@firma.pl\"}</script>\n"
        "</head><body>\n"
        "<p><a href=\"mailto:jan@firma.pl\"><i class=\"icon-mail\"></i> jan@firma.pl</a></p>\n"
        "<p><a href=\"mailto:ola@firma.pl\">Write to Ola</a> or <a href=\"mailto:ewa@firma.pl\" "
        "title=\"ewa@firma.pl\">ewa@firma.pl</a></p>\n"
        "<p><a href=\"mailto:piotr@firma.pl\"><span>piotr@firma.pl</span></a></p>\n"
        "<img src=\"x.png\" alt=\"kontakt@firma.pl\"><input placeholder=\"twoj@adres.pl\">\n"
        "<p>Or write: sklep@firma.pl</p>\n</body></html>\n");
    TymczasowyFolder raporty;
    JakUruchomic jak;
    jak.Wyjscie = raporty / "przed.json";
    // The check is asked about a harvester that decodes, at the script protection level.
    const WynikCli przedWynik =
        UruchomCli({"--sprawdz", "--dekoduj", "--ochrona", "skrypt", "--format", "json", folder.Sciezka()}, jak);
    ASSERT_EQ(przedWynik.Status, 1) << przedWynik.Bledy;
    const std::vector<std::string> przed = MiejscaZRaportu(jak.Wyjscie);
    std::vector<std::string> nieUkryte;
    // Here "False" marks places the script-level rewrite will not hide from such a harvester.
    std::copy_if(przed.begin(), przed.end(), std::back_inserter(nieUkryte),
                 [](const std::string &miejsce) { return miejsce.ends_with(" False"); });
    const std::size_t naKontakcie = static_cast<std::size_t>(std::count_if(
        nieUkryte.begin(), nieUkryte.end(), [](const std::string &m) { return m.find("kontakt.html") != m.npos; }));
    // jan's link (twice), piotr's (twice), ewa's title, JSON-LD, alt and placeholder.
    EXPECT_EQ(naKontakcie, 8u);
    ASSERT_GT(przed.size(), nieUkryte.size() + 20);

    // The lines say it too, with the rewrite's reason.
    const WynikCli wiersze =
        UruchomCli({"--sprawdz", "--dekoduj", "--ochrona", "skrypt", "--verbose", folder / "kontakt.html"});
    // With --verbose the line gives the reason: in a link whose content has elements the rewrite
    // uses character references only, which a decoding harvester reads.
    EXPECT_NE(wiersze.Wyjscie.find(":5: jan@firma.pl: tekst; --przepisz --ochrona skrypt nie ukryje go przed tym "
                                   "zbieraczem (tylko odwołania znakowe: odsyłacz, którego treść z adresem ma "
                                   "elementy)\n"),
              std::string::npos)
        << wiersze.Wyjscie;
    // A plain text address is one the script level hides.
    EXPECT_NE(wiersze.Wyjscie.find(":9: sklep@firma.pl: tekst; --przepisz --ochrona skrypt go ukryje\n"),
              std::string::npos)
        << wiersze.Wyjscie;

    ASSERT_EQ(UruchomCli({"--przepisz", "--ochrona", "skrypt", folder.Sciezka()}).Status, 0);
    jak.Wyjscie = raporty / "po.json";
    // The second check decodes but runs without --ochrona skrypt, so only the places are compared,
    // not the verdicts.
    UruchomCli({"--sprawdz", "--dekoduj", "--format", "json", folder.Sciezka()}, jak);
    // What remains after the rewrite is exactly the set the first check said would not be hidden.
    EXPECT_EQ(BezWerdyktu(MiejscaZRaportu(jak.Wyjscie)), BezWerdyktu(nieUkryte));
}

} // namespace
