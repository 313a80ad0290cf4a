// Which pages a run takes and in what order: folders walked, standard
// input through a pipe, results in the order of the arguments whatever
// the threads do.
#include "ProgramCli.h"
#include "StronyProbne.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One mailto link, so a dry run reports one place per page.
const std::string Strona = "<p><a href=\"mailto:ab@cd.ef\">x</a></p>\n";
// The expected page after a rewrite, with Adres4 in place of the address.
const std::string Przepisana = "<p><a href=\"mailto:" + Adres4 + "\">x</a></p>\n";

TEST(Foldery, StronyWKolejnosciNazwBezDowiazanDoFolderow)
{
    WYMAGA(Potrzeba::DowiazaniaSymboliczne);
    TymczasowyFolder folder;
    const std::string witryna = folder / "witryna";
    std::filesystem::create_directories(witryna + "/pod/glebiej");
    std::filesystem::create_directories(folder / "obok");
    // "notatki.txt", "html" with no extension and "pod.html.bak" are not taken as pages and must
    // stay as written.
    for (const char *nazwa : {"a.html", "B.HTM", "c.xhtml", "notatki.txt", "html", "pod/d.html", "pod/glebiej/e.htm",
                              "z.html", "pod.html.bak"})
        Zapisz(witryna + "/" + nazwa, Strona);
    Zapisz(folder / "obok/x.html", Strona);
    Zapisz(folder / "pojedyncza.html", Strona);
    // "dowiazany" links to a folder outside the site, "folder.html" is a folder link with a page's
    // name, and "zz.html" links to a file inside the site.
    ASSERT_EQ(symlink("../obok", (witryna + "/dowiazany").c_str()), 0);
    ASSERT_EQ(symlink("../obok", (witryna + "/folder.html").c_str()), 0);
    ASSERT_EQ(symlink("z.html", (witryna + "/zz.html").c_str()), 0);

    // The folder is named with a trailing slash, and the expected paths show no doubled separator.
    const WynikCli sucho = UruchomCli({"--przepisz", "--sucho", folder / "pojedyncza.html", witryna + "/"});
    EXPECT_EQ(sucho.Status, 0) << sucho.Bledy;
    // The single file comes first as it was named, then the walk's pages in byte order of their
    // paths: "B.HTM" sorts before "a.html". The file link "zz.html" is taken; neither folder link
    // is followed.
    EXPECT_EQ(sucho.Wyjscie, folder / "pojedyncza.html: 1\n" + witryna + "/B.HTM: 1\n" + witryna + "/a.html: 1\n" +
                                 witryna + "/c.xhtml: 1\n" + witryna + "/pod/d.html: 1\n" + witryna +
                                 "/pod/glebiej/e.htm: 1\n" + witryna + "/z.html: 1\n" + witryna + "/zz.html: 1\n");

    const WynikCli przepisanie = UruchomCli({"--przepisz", witryna});
    EXPECT_EQ(przepisanie.Status, 0) << przepisanie.Bledy;
    for (const char *nazwa : {"a.html", "B.HTM", "c.xhtml", "pod/d.html", "pod/glebiej/e.htm", "z.html"})
        EXPECT_EQ(Czytaj(witryna + "/" + nazwa), Przepisana) << nazwa;
    for (const char *nazwa : {"notatki.txt", "html", "pod.html.bak"})
        EXPECT_EQ(Czytaj(witryna + "/" + nazwa), Strona) << nazwa;
    // x.html can only be reached through the folder links, so it stays as it was.
    EXPECT_EQ(Czytaj(folder / "obok/x.html"), Strona);
    // The rewrite leaves zz.html a symbolic link and does not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(witryna + "/zz.html"));

    // The other pages are already rewritten, so the check finds only this bare address and returns
    // status 1.
    Zapisz(witryna + "/pod/d.html", "ab@cd.ef\n");
    const WynikCli sprawdzenie = UruchomCli({"--sprawdz", witryna});
    EXPECT_EQ(sprawdzenie.Status, 1);
    EXPECT_EQ(sprawdzenie.Wyjscie, witryna + "/pod/d.html:1: ab@cd.ef: tekst; --przepisz go zakoduje\n");
}

// A build that wrote to another folder must not pass for a clean site.
TEST(Foldery, FolderBezStronJestZgloszonyZWlasnymStatusem)
{
    TymczasowyFolder folder;
    std::filesystem::create_directories(folder / "pusty");
    std::filesystem::create_directories(folder / "strony");
    Zapisz(folder / "pusty/notatki.txt", "ab@cd.ef");
    Zapisz(folder / "strony/a.html", Strona);
    const std::string pusty = folder / "pusty";
    const std::string zgloszenie = "zaveron-cli: " + pusty + ": brak stron w folderze\n";
    // Status 4 marks a folder without pages. An unreadable page wins instead: status 3 in a check
    // and 1 in a rewrite.
    const struct
    {
        std::vector<std::string> Argumenty;
        int Status;
    } przypadki[] = {
        {{"--przepisz", pusty}, 4},
        {{"--przepisz", "--sucho", pusty, folder / "strony"}, 4},
        {{"--sprawdz", pusty}, 4},
        {{"--sprawdz", folder / "strony", pusty}, 4},
        {{"--sprawdz", "--wyklucz", "*.html", folder / "strony"}, 4},
        // A page that cannot be read says more than a folder without pages.
        {{"--sprawdz", pusty, folder / "nie-ma.html"}, 3},
        {{"--przepisz", pusty, folder / "nie-ma.html"}, 1},
    };
    for (const auto &przypadek : przypadki) {
        const WynikCli wynik = UruchomCli(przypadek.Argumenty);
        EXPECT_EQ(wynik.Status, przypadek.Status) << przypadek.Argumenty.back() << wynik.Bledy;
        // Only the fifth case has "--wyklucz" second; there the folder reported is "strony",
        // emptied by its pattern.
        const bool wykluczone = przypadek.Argumenty[1] == "--wyklucz";
        EXPECT_NE(wynik.Bledy.find(wykluczone ? folder / "strony: brak stron w folderze\n" : zgloszenie),
                  std::string::npos)
            << wynik.Bledy;
    }
    // The reports name it too, as a JSON string, where a Windows path's "\" is escaped.
    std::string pustyWJson;
    // Each backslash is doubled, e.g. C:\a\b becomes C:\\a\\b; a POSIX path passes through
    // unchanged.
    for (const char znak : pusty)
        pustyWJson += znak == '\\' ? std::string("\\\\") : std::string(1, znak);
    for (const char *tryb : {"--przepisz", "--sprawdz"}) {
        const WynikCli json = UruchomCli({tryb, "--format", "json", pusty});
        EXPECT_EQ(json.Status, 4);
        EXPECT_NE(json.Wyjscie.find("\"folders_without_pages\": [\"" + pustyWJson + "\"]"), std::string::npos)
            << json.Wyjscie;
    }
    // notatki.txt holds an address but is not a page, so no run changed either file.
    EXPECT_EQ(Czytaj(folder / "pusty/notatki.txt"), "ab@cd.ef");
    EXPECT_EQ(Czytaj(folder / "strony/a.html"), Strona);
}

// Expected outcomes are compared whole: the status, the exact standard output, and the exact error
// stream.
struct PrzypadekWejscia
{
    const char *Opis;
    std::vector<std::string> Argumenty;
    std::string Strona;
    int Status;
    std::string Wyjscie;
    std::string Bledy;
};

class WejscieStandardowe : public testing::TestWithParam<PrzypadekWejscia>
{
};

// The page comes through a pipe, as from a site generator.
TEST_P(WejscieStandardowe, StronaZPotokuNaWyjscie)
{
    WYMAGA(Potrzeba::NarzedziaPosix);
    TymczasowyFolder folder;
    Zapisz(folder / "strona", GetParam().Strona);
    JakUruchomic jak;
    // sh runs with $0 set to the page's path and "$@" holding the command that follows the prefix,
    // so the program reads the page from a pipe.
    jak.Przedrostek = {"sh", "-c", "cat \"$0\" | \"$@\"", folder / "strona"};
    const WynikCli wynik = UruchomCli(GetParam().Argumenty, jak);
    EXPECT_EQ(wynik.Status, GetParam().Status);
    EXPECT_EQ(wynik.Wyjscie, GetParam().Wyjscie);
    EXPECT_EQ(wynik.Bledy, GetParam().Bledy);
}

// A UTF-16 byte order mark and "<a" in UTF-16; the length 6 keeps the NUL bytes.
const std::string Utf16 = std::string("\xFF\xFE<\0a\0", 6);

// "-" names standard input even after "--". A dry run prints "-: 1", while a rewrite prints the
// page itself. --cicho leaves the error stream empty. A UTF-16 page passes through unchanged with
// status 1, and "-" given twice stops with status 2 before any output.
INSTANTIATE_TEST_SUITE_P(
    Cli, WejscieStandardowe,
    testing::Values(
        PrzypadekWejscia{"przepisanie",
                         {"--przepisz", "-"},
                         Strona,
                         0,
                         Przepisana,
                         "zaveron-cli: strony: 1 (zmienione: 1, bez zmian: 0, z błędem: 0), zakodowane miejsca: 1, "
                         "pozostawione adresy: 0\n"},
        PrzypadekWejscia{"bezZmian",
                         {"--przepisz", "--", "-"},
                         "<p>nic</p>",
                         0,
                         "<p>nic</p>",
                         "zaveron-cli: strony: 1 (zmienione: 0, bez zmian: 1, z błędem: 0), zakodowane miejsca: 0, "
                         "pozostawione adresy: 0\n"},
        PrzypadekWejscia{"sucho",
                         {"--przepisz", "--sucho", "-"},
                         Strona,
                         0,
                         "-: 1\n",
                         "zaveron-cli: bez zapisu: strony: 1 (do zmiany: 1, bez zmian: 0, z błędem: 0), miejsca do "
                         "zakodowania: 1, pozostawione adresy: 0\n"},
        PrzypadekWejscia{"pozostawioneISumaPowodow",
                         {"--przepisz", "-"},
                         "<!-- ab@cd.ef -->\n<script>ab@cd.ef</script><!-- x@y.pl -->",
                         0,
                         "<!-- ab@cd.ef -->\n<script>ab@cd.ef</script><!-- x@y.pl -->",
                         "zaveron-cli: -:1: ab@cd.ef: nie można zakodować: komentarz\n"
                         "zaveron-cli: -:2: ab@cd.ef: nie można zakodować: skrypt\n"
                         "zaveron-cli: -:2: x@y.pl: nie można zakodować: komentarz\n"
                         "zaveron-cli: strony: 1 (zmienione: 0, bez zmian: 1, z błędem: 0), zakodowane miejsca: 0, "
                         "pozostawione adresy: 3 (komentarz: 2, skrypt: 1)\n"},
        PrzypadekWejscia{"cicho",
                         {"--przepisz", "--cicho", "-"},
                         "<!-- ab@cd.ef -->" + Strona,
                         0,
                         "<!-- ab@cd.ef -->" + Przepisana,
                         ""},
        PrzypadekWejscia{"sprawdzenie",
                         {"--sprawdz", "-"},
                         "\nab@cd.ef",
                         1,
                         "-:2: ab@cd.ef: tekst; --przepisz go zakoduje\n",
                         "zaveron-cli: sprawdzone pliki: 1, znalezione adresy: 1, pominięte miejsca: 0, nieczytelne "
                         "pliki: 0\n"},
        PrzypadekWejscia{
            "stronaPozostawionaIdzieDalej",
            {"--przepisz", "-"},
            Utf16,
            1,
            Utf16,
            "zaveron-cli: -: strona w UTF-16; obsługiwane są UTF-8 i zestawy, w których bajt ASCII jest zawsze znakiem "
            "ASCII (ISO-8859-*, Windows-125x, KOI8-R, KOI8-U, US-ASCII, EUC-JP...); pozostawiona bez zmian\n"
            "zaveron-cli: strony: 1 (zmienione: 0, bez zmian: 0, z błędem: 1), zakodowane miejsca: 0, pozostawione "
            "adresy: 0\n"},
        PrzypadekWejscia{"dwaRazy",
                         {"--przepisz", "-", "-"},
                         Strona,
                         2,
                         "",
                         "zaveron-cli: standardowe wejście („-”) można podać tylko raz\n"}),
    [](const testing::TestParamInfo<PrzypadekWejscia> &info) { return std::string(info.param.Opis); });

TEST(Kolejnosc, WynikiIBledyWKolejnosciArgumentow)
{
    // Pages of very different sizes finish out of order on several threads.
    TymczasowyFolder folder;
    std::vector<std::string> argumenty = {"--przepisz", "--sucho"};
    std::string wyjscie, bledy;
    // Of the 40 names, every i with i % 7 == 3 is never written (3, 10, ... 38, six files). Every
    // i % 5 == 0 page is 500,000 spaces, and each page holds i % 4 links; e.g. s5.html is large
    // with 1 link and is expected as "s5.html: 1".
    for (int i = 0; i < 40; ++i) {
        const std::string plik = folder / ("s" + std::to_string(i) + ".html");
        argumenty.push_back(plik);
        if (i % 7 == 3) {
            bledy += "zaveron-cli: " + plik + ": nie można odczytać pliku: nie ma takiego pliku\n";
            continue;
        }
        std::string strona(i % 5 == 0 ? 500'000 : 10, ' ');
        for (int link = 0; link < i % 4; ++link)
            strona += "<a href=mailto:ab@cd.ef>x</a>";
        Zapisz(plik, strona);
        wyjscie += plik + ": " + std::to_string(i % 4) + "\n";
    }
    const WynikCli wynik = UruchomCli(argumenty);
    // Status 1 comes from the six missing files.
    EXPECT_EQ(wynik.Status, 1);
    EXPECT_EQ(wynik.Wyjscie, wyjscie);
    // Once BezPodsumowania has been applied, the error stream must list the missing files in the
    // order of the arguments.
    EXPECT_EQ(BezPodsumowania(wynik.Bledy), bledy);
}

} // namespace
