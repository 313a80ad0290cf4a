// What the command line says of a large site: each report once, errors
// where they cannot be missed, the full list when asked.
#include "ProgramCli.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

// Pages a..f share a footer comment; c holds a script's address of its own.
class WitrynaZeStopka : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *nazwa : {"a", "b", "c", "d", "e", "f"})
            Zapisz(Strona(nazwa), std::string("<p><a href=\"mailto:ab@cd.ef\">x</a></p>\n<!-- stopka@firma.pl -->\n") +
                                      (nazwa == std::string("c") ? "<script>jedyny@firma.pl</script>\n" : ""));
    }

    // The path of a page inside the test's temporary folder.
    std::string Strona(const std::string &nazwa) const { return FFolder / (nazwa + ".html"); }

    TymczasowyFolder FFolder;
};

// Counts "\n" characters, since every reported line ends with one.
std::size_t Wiersze(const std::string &tekst)
{
    return static_cast<std::size_t>(std::count(tekst.begin(), tekst.end(), '\n'));
}

// A repeated address is reported once, under its first page. The three pages after it are named,
// and the rest are counted.
TEST_F(WitrynaZeStopka, SprawdzenieWypisujeKazdyAdresRazZLiczbaStron)
{
    const std::string stopka = ": stopka@firma.pl: komentarz; --przepisz go nie ukryje";
    const WynikCli wynik = UruchomCli({"--sprawdz", FFolder.Sciezka()});
    EXPECT_EQ(wynik.Status, 1);
    // Six pages: a is the first, b, c and d are listed, and e and f become "i 2 innych". The
    // script address is on c alone, so it has no summary.
    EXPECT_EQ(wynik.Wyjscie, Strona("a") + ":1: ab@cd.ef: adres URL; --przepisz go zakoduje [stron: 6; także " +
                                 Strona("b") + ":1, " + Strona("c") + ":1, " + Strona("d") +
                                 ":1 i 2 innych; wszystkie: --verbose]\n" + Strona("a") + ":2" + stopka +
                                 " [stron: 6; także " + Strona("b") + ":2, " + Strona("c") + ":2, " + Strona("d") +
                                 ":2 i 2 innych; wszystkie: --verbose]\n" + Strona("c") +
                                 ":3: jedyny@firma.pl: skrypt; --przepisz go nie ukryje\n");

    const WynikCli wszystko = UruchomCli({"--sprawdz", "--verbose", FFolder.Sciezka()});
    // With --verbose every place gets its own line: 6 + 6 + 1 = 13.
    EXPECT_EQ(Wiersze(wszystko.Wyjscie), 13u) << wszystko.Wyjscie;
    EXPECT_NE(wszystko.Wyjscie.find(Strona("f") + ":2" + stopka + "\n"), std::string::npos) << wszystko.Wyjscie;
}

// Rewrites the folder together with a missing page. The read error comes first, then the addresses
// that cannot be encoded, then the summary line.
TEST_F(WitrynaZeStopka, PrzepisanieMowiOBledachNajpierwIKonczySumami)
{
    const std::string brak = FFolder / "nie-ma.html";
    const WynikCli wynik = UruchomCli({"--przepisz", FFolder.Sciezka(), brak});
    EXPECT_EQ(wynik.Status, 1);
    // The totals are traced from SetUp: 7 pages given, the 6 real ones changed and the missing one
    // failed. The 6 mailto links were encoded, while 6 comments and 1 script were left.
    EXPECT_EQ(wynik.Bledy,
              "zaveron-cli: " + brak + ": nie można odczytać pliku: nie ma takiego pliku\n" + "zaveron-cli: " +
                  Strona("a") + ":2: stopka@firma.pl: nie można zakodować: komentarz [stron: 6; także " + Strona("b") +
                  ":2, " + Strona("c") + ":2, " + Strona("d") + ":2 i 2 innych; wszystkie: --verbose]\n" +
                  "zaveron-cli: " + Strona("c") + ":3: jedyny@firma.pl: nie można zakodować: skrypt\n" +
                  "zaveron-cli: strony: 7 (zmienione: 6, bez zmian: 0, z błędem: 1), zakodowane miejsca: 6, "
                  "pozostawione adresy: 7 (komentarz: 6, skrypt: 1)\n");

    // A second run changes nothing and says so; the dry run counts.
    const WynikCli sucho = UruchomCli({"--przepisz", "--sucho", "--cicho", FFolder.Sciezka()});
    // The pages are already rewritten, so a quiet dry run has nothing to report and ends with
    // status 0.
    EXPECT_EQ(sucho.Status, 0);
    EXPECT_EQ(sucho.Wyjscie + sucho.Bledy, "");
    const WynikCli drugi = UruchomCli({"--przepisz", "--verbose", FFolder.Sciezka()});
    // A second verbose run prints 7 left-address lines plus the summary, 8 in all.
    EXPECT_EQ(Wiersze(drugi.Bledy), 8u) << drugi.Bledy;
    EXPECT_NE(drugi.Bledy.find("zaveron-cli: strony: 6 (zmienione: 0, bez zmian: 6, z błędem: 0), zakodowane miejsca: "
                               "0, pozostawione adresy: 7 (komentarz: 6, skrypt: 1)\n"),
              std::string::npos)
        << drugi.Bledy;
}

TEST_F(WitrynaZeStopka, PrzepisanieWJsonMaKazdaStroneIKazdeMiejsce)
{
    // python3 is run through popen to parse the JSON independently of the program.
    WYMAGA(Potrzeba::NarzedziaPosix); // python3 reads the report
    const std::string raport = FFolder / "raport.json";
    JakUruchomic jak;
    jak.Wyjscie = raport;
    // Standard output goes to raport, which the script below reads.
    const WynikCli wynik = UruchomCli({"--przepisz", "--sucho", "--format", "json", FFolder.Sciezka()}, jak);
    EXPECT_EQ(wynik.Status, 0);
    EXPECT_EQ(wynik.Bledy, "zaveron-cli: bez zapisu: strony: 6 (do zmiany: 6, bez zmian: 0, z błędem: 0), miejsca do "
                           "zakodowania: 6, pozostawione adresy: 7 (komentarz: 6, skrypt: 1)\n");
    // Prints a totals line, then one line per left address with the file's base name. "2>&1" lets
    // a Python error show up in the compared text instead of vanishing.
    const std::string polecenie = "python3 -c \"import json, sys\n"
                                  "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                                  "print(len(d['files']), sum(f['changed'] for f in d['files']), d['dry_run'],"
                                  " d['pages_changed'], d['addresses_left'])\n"
                                  "for f in d['files']:\n"
                                  "    for l in f['left']: print(f['file'].rsplit('/', 1)[1], l['line'], l['address'],"
                                  " l['reason'])\" " +
                                  raport + " 2>&1";
    std::FILE *potok = popen(polecenie.c_str(), "r");
    ASSERT_NE(potok, nullptr);
    std::string wiersze;
    char bufor[4096];
    // Reads until fread returns 0, so output longer than the buffer is kept whole.
    for (std::size_t n; (n = std::fread(bufor, 1, sizeof bufor, potok)) > 0;)
        wiersze.append(bufor, n);
    pclose(potok);
    // A dry run still marks all six files as changed, though nothing was written.
    EXPECT_EQ(wiersze, "6 6 True 6 {'comment': 6, 'script': 1}\n"
                       "a.html 2 stopka@firma.pl comment\nb.html 2 stopka@firma.pl comment\n"
                       "c.html 2 stopka@firma.pl comment\nc.html 3 jedyny@firma.pl script\n"
                       "d.html 2 stopka@firma.pl comment\ne.html 2 stopka@firma.pl comment\n"
                       "f.html 2 stopka@firma.pl comment\n");
}

} // namespace
