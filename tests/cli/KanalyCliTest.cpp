// Feeds in folder walks, read by XML's rules, and the patterns that choose
// what a walk takes.
#include "files/FolderProgramu.h"

#include "ProgramCli.h"
#include "StronyProbne.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

const std::string TrescPliku = "<a>ab@cd.ef</a>\n";

struct PrzypadekWyboru
{
    const char *Nazwa;
    std::vector<std::string> Opcje;
    std::vector<std::string> Pliki; // taken, in the walk's order
};

void PrintTo(const PrzypadekWyboru &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class WyborPlikowWFolderze : public testing::TestWithParam<PrzypadekWyboru>
{
};

TEST_P(WyborPlikowWFolderze, FolderBierzeStronyIKanalyAlboTeWskazaneWzorcami)
{
    TymczasowyFolder folder;
    const std::string witryna = folder / "witryna";
    std::filesystem::create_directories(witryna + "/blog/2024");
    std::filesystem::create_directories(witryna + "/szkice");
    for (const char *nazwa :
         {"index.html", "index.xml", "sitemap.xml", "config.xml", "notatki.txt", "blog/feed.xml", "blog/wpis.rss",
          "blog/Atom.ATOM", "blog/RSS.XML", "blog/2024/stary.rss", "szkice/s.html", "szkice/feed.xml"})
        Zapisz(witryna + "/" + nazwa, TrescPliku);

    std::vector<std::string> sucho = {"--przepisz", "--sucho"};
    sucho.insert(sucho.end(), GetParam().Opcje.begin(), GetParam().Opcje.end());
    sucho.push_back(witryna);
    const WynikCli wynik = UruchomCli(sucho);
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    std::string oczekiwane, znalezione;
    for (std::string plik : GetParam().Pliki) {
        // The walk names a page with the platform's separator.
        std::replace(plik.begin(), plik.end(), '/', SeparatorSciezki);
        oczekiwane += witryna + SeparatorSciezki + plik + ": 1\n";
        znalezione += witryna + SeparatorSciezki + plik + ":1: ab@cd.ef: tekst; --przepisz go zakoduje\n";
    }
    EXPECT_EQ(wynik.Wyjscie, oczekiwane);

    // The check takes the same files.
    std::vector<std::string> sprawdzenie = {"--sprawdz", "--verbose"};
    sprawdzenie.insert(sprawdzenie.end(), GetParam().Opcje.begin(), GetParam().Opcje.end());
    sprawdzenie.push_back(witryna);
    EXPECT_EQ(UruchomCli(sprawdzenie).Wyjscie, znalezione);
}

INSTANTIATE_TEST_SUITE_P(
    Kanaly, WyborPlikowWFolderze,
    testing::Values(
        PrzypadekWyboru{"domyslnieStronyIKanaly",
                        {},
                        {"blog/2024/stary.rss", "blog/Atom.ATOM", "blog/RSS.XML", "blog/feed.xml", "blog/wpis.rss",
                         "index.html", "index.xml", "szkice/feed.xml", "szkice/s.html"}},
        PrzypadekWyboru{"wykluczonyFolder",
                        {"--wyklucz", "szkice/", "--wyklucz=index.*"},
                        {"blog/2024/stary.rss", "blog/Atom.ATOM", "blog/RSS.XML", "blog/feed.xml", "blog/wpis.rss"}},
        PrzypadekWyboru{"uwzglednioneNazwy",
                        {"--uwzglednij", "*.xml", "--uwzglednij", "*.TXT"},
                        {"blog/RSS.XML", "blog/feed.xml", "config.xml", "index.xml", "notatki.txt", "sitemap.xml",
                         "szkice/feed.xml"}},
        PrzypadekWyboru{"sciezkiIWykluczenieZUwzglednieniem",
                        {"--uwzglednij", "blog/*", "--uwzglednij", "**/s.html", "--wyklucz", "*.rss"},
                        {"blog/Atom.ATOM", "blog/RSS.XML", "blog/feed.xml", "szkice/s.html"}},
        // In a path "*" stays in one folder, "**" stands for any number of them.
        PrzypadekWyboru{"gwiazdkaWJednymFolderze", {"--uwzglednij", "blog/*.rss"}, {"blog/wpis.rss"}},
        PrzypadekWyboru{
            "sciezkaOdFolderuPodanego", {"--uwzglednij", "/*.xml"}, {"config.xml", "index.xml", "sitemap.xml"}},
        PrzypadekWyboru{"dwieGwiazdki", {"--uwzglednij", "blog/**/*.rss"}, {"blog/2024/stary.rss", "blog/wpis.rss"}}),
    [](const testing::TestParamInfo<PrzypadekWyboru> &info) { return std::string(info.param.Nazwa); });

// Patterns choose in folders; a file named on its own is taken anyway.
TEST(Kanaly, WzorceNieDotyczaPlikowPodanychWprost)
{
    TymczasowyFolder folder;
    Zapisz(folder / "notatki.txt", TrescPliku);
    const WynikCli wynik = UruchomCli({"--przepisz", "--sucho", "--wyklucz", "*.txt", folder / "notatki.txt"});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(wynik.Wyjscie, folder / "notatki.txt" + ": 1\n");
}

// A feed is read by XML's rules: its CDATA section is one (an HTML page
// would hold a comment there), and the check's "fixable" says what the
// rewrite then does.
TEST(Kanaly, KanalWFolderzeSprawdzanyIPrzepisywanyJakXml)
{
    TymczasowyFolder folder;
    const std::string kanal = folder / "feed.xml";
    Zapisz(kanal, "<?xml version=\"1.0\"?>\n<rss><author>ab@cd.ef</author>\n"
                  "<c><![CDATA[gh@ij.kl]]></c></rss>\n");
    const WynikCli przed = UruchomCli({"--sprawdz", "--format", "json", folder.Sciezka()});
    EXPECT_EQ(przed.Status, 1) << przed.Bledy;
    EXPECT_NE(przed.Wyjscie.find("\"line\": 2, \"column\": 14, \"address\": \"ab@cd.ef\", \"where\": \"text\", "
                                 "\"fixable\": true"),
              std::string::npos)
        << przed.Wyjscie;
    EXPECT_NE(przed.Wyjscie.find("\"line\": 3, \"column\": 13, \"address\": \"gh@ij.kl\", \"where\": \"text\", "
                                 "\"fixable\": false"),
              std::string::npos)
        << przed.Wyjscie;

    const WynikCli przepisanie = UruchomCli({"--przepisz", folder.Sciezka()});
    EXPECT_EQ(przepisanie.Status, 0);
    EXPECT_EQ(BezPodsumowania(przepisanie.Bledy),
              "zaveron-cli: " + kanal + ":3: gh@ij.kl: nie można zakodować: sekcja CDATA\n");
    EXPECT_EQ(Czytaj(kanal),
              "<?xml version=\"1.0\"?>\n<rss><author>" + Adres4 + "</author>\n<c><![CDATA[gh@ij.kl]]></c></rss>\n");
    const WynikCli po = UruchomCli({"--sprawdz", folder.Sciezka()});
    EXPECT_EQ(po.Wyjscie, kanal + ":3: gh@ij.kl: tekst; --przepisz go nie ukryje\n");
}

// A file named like a feed that does not start as XML (a resource script
// of a documentation tree) is left byte for byte and named once; a feed
// after a byte order mark and blank lines is still one.
TEST(Kanaly, PlikRssKtoryNieJestXmlZostajeINazwanyRaz)
{
    TymczasowyFolder folder;
    const std::string skrypt = folder / "app.rss", kanal = folder / "feed.rss";
    const std::string zasoby = "#include \"app.rh\"\nresource STR_POMOC\n{\n    buf = \"support@example.com\"\n}\n";
    Zapisz(skrypt, zasoby);
    Zapisz(kanal, "\xEF\xBB\xBF\n  \n<?xml version=\"1.0\"?><rss><author>ab@cd.ef</author></rss>\n");
    const auto razy = [](const std::string &tekst, const std::string &fragment) {
        std::size_t ile = 0;
        for (std::size_t gdzie = tekst.find(fragment); gdzie != std::string::npos;
             gdzie = tekst.find(fragment, gdzie + 1))
            ++ile;
        return ile;
    };
    const std::string powod = "plik nie zaczyna się jak dokument XML (po BOM i odstępach „<?xml” albo „<”), więc nie "
                              "jest czytany jako kanał (--wyklucz go pomija)";

    const WynikCli przepisanie = UruchomCli({"--przepisz", folder.Sciezka()});
    EXPECT_EQ(przepisanie.Status, 1);
    EXPECT_EQ(Czytaj(skrypt), zasoby);
    EXPECT_EQ(razy(przepisanie.Bledy, skrypt), 1u) << przepisanie.Bledy;
    EXPECT_EQ(razy(przepisanie.Bledy, "zaveron-cli: " + skrypt + ": " + powod + "; plik pozostawiony bez zmian\n"), 1u)
        << przepisanie.Bledy;
    EXPECT_EQ(Czytaj(kanal), "\xEF\xBB\xBF\n  \n<?xml version=\"1.0\"?><rss><author>" + Adres4 + "</author></rss>\n");

    // The check reads neither its bytes nor an address in them.
    const WynikCli sprawdzenie = UruchomCli({"--sprawdz", folder.Sciezka()});
    EXPECT_EQ(sprawdzenie.Status, 3);
    EXPECT_EQ(sprawdzenie.Wyjscie, "");
    EXPECT_EQ(razy(sprawdzenie.Bledy, "zaveron-cli: " + skrypt + ": " + powod + "\n"), 1u) << sprawdzenie.Bledy;
}

} // namespace
