// --przepisz with --ochrona skrypt: the script file each site needs, written
// once and named by each page relative to its folder.
#include "cli/NapisJson.h"
#include "coding/OchronaSkryptem.h"

#include "ProgramCli.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

namespace {

// The digest is computed once from the script text, and every tag a rewrite inserts in these tests
// must carry it.
const std::string Sri = SkrotSri(SkryptOchrony());
// What follows the src of the tag a rewrite inserts.
const std::string PoSrc = "\" integrity=\"" + Sri + "\" crossorigin=\"anonymous\" defer></script>";

// A site of a page with head, one in a subfolder and one with no address.
void ZbudujWitryne(const TymczasowyFolder &folder)
{
    std::filesystem::create_directories(SciezkaUtf8(folder / "witryna/sub"));
    // index.html has a head for the tag to go into. sub/b.html has a mailto link but no head.
    // sub/c.html has no address and must keep its bytes.
    Zapisz(folder / "witryna/index.html", "<html><head><title>T</title></head><body>ab@cd.ef</body></html>\n");
    Zapisz(folder / "witryna/sub/b.html", "<p><a href=\"mailto:ab@cd.ef\">Napisz</a></p>\n");
    Zapisz(folder / "witryna/sub/c.html", "<p>bez adresu</p>\n");
}

// Ile counts matches by restarting one character past each hit, so overlapping matches count:
// Ile("aaa", "aa") is 2.
std::size_t Ile(const std::string &tekst, const std::string &czego)
{
    std::size_t ile = 0;
    for (std::size_t p = tekst.find(czego); p != std::string::npos; p = tekst.find(czego, p + 1))
        ++ile;
    return ile;
}

// Given a folder, the rewrite writes one zaveron.js at its root. Each page names it relative to
// its own folder: "zaveron.js" from index.html and "../zaveron.js" from sub/b.html. The tag lands
// right before </head>, after the title.
TEST(OchronaStronCli, SkryptWKorzeniuFolderuRazIWzgledemKazdejStrony)
{
    TymczasowyFolder folder;
    ZbudujWitryne(folder);
    const std::string witryna = folder / "witryna";
    // As the program names it: the folder named, its separator, the file.
    const std::string nazwany = witryna + folder.Sciezka().back() + "zaveron.js";
    const WynikCli wynik = UruchomCli({"--przepisz", "--ochrona", "skrypt", "--ziarno", "3", witryna});
    ASSERT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(Czytaj(witryna + "/zaveron.js"), std::string(SkryptOchrony()));
    // The report names the script with the separator character taken from the temporary path,
    // while the files are opened through "/" joins.
    EXPECT_NE(wynik.Bledy.find("skrypt ochrony " + nazwany + ": zapisany, integrity " + Sri + "\n"), std::string::npos)
        << wynik.Bledy;
    const std::string index = Czytaj(witryna + "/index.html");
    EXPECT_NE(index.find("<title>T</title><script src=\"zaveron.js" + PoSrc + "</head>"), std::string::npos) << index;
    // Exactly one script tag in index.html: the rewrite adds its own and nothing more.
    EXPECT_EQ(Ile(index, "<script"), 1u) << index;
    EXPECT_NE(Czytaj(witryna + "/sub/b.html").find("<script src=\"../zaveron.js" + PoSrc), std::string::npos);
    EXPECT_EQ(Czytaj(witryna + "/sub/c.html"), "<p>bez adresu</p>\n");
    // ZawartoscFolderu lists directories and files relative to the folder. The set shows the only
    // new entry is zaveron.js, with no temporary file left behind.
    EXPECT_EQ(ZawartoscFolderu(witryna),
              std::set<std::string>({"index.html", "sub", "sub/b.html", "sub/c.html", "zaveron.js"}));

    // Again: no page and not the script changes, and the script is not written anew.
    Postarz(witryna + "/zaveron.js", 100);
    // The script is aged before its time is read. A second write, even within the same clock tick,
    // would then show as a changed time.
    const auto czas = std::filesystem::last_write_time(SciezkaUtf8(witryna + "/zaveron.js"));
    // The pages as the first run left them; the second run must give back the same bytes.
    const std::string przedDrugim = index + Czytaj(witryna + "/sub/b.html");
    const WynikCli drugi = UruchomCli({"--przepisz", "--ochrona", "skrypt", "--ziarno", "3", witryna});
    ASSERT_EQ(drugi.Status, 0) << drugi.Bledy;
    EXPECT_EQ(Czytaj(witryna + "/index.html") + Czytaj(witryna + "/sub/b.html"), przedDrugim);
    EXPECT_EQ(std::filesystem::last_write_time(SciezkaUtf8(witryna + "/zaveron.js")), czas);
    EXPECT_NE(drugi.Bledy.find("skrypt ochrony " + nazwany + ": bez zmian"), std::string::npos) << drugi.Bledy;
}

// With --skrypt pointing outside the site, each page's src becomes the relative path from the
// page's folder to that file. --sucho still reports the integrity, but writes neither the script
// nor any page.
TEST(OchronaStronCli, PodanySkryptWzgledemStronyASuchoNicNiePisze)
{
    TymczasowyFolder folder;
    ZbudujWitryne(folder);
    const std::string witryna = folder / "witryna";
    const std::string skrypt = folder / "js/z.js";
    std::filesystem::create_directories(SciezkaUtf8(folder / "js"));

    const WynikCli sucho = UruchomCli({"--przepisz", "--ochrona", "skrypt", "--sucho", "--skrypt", skrypt, witryna});
    ASSERT_EQ(sucho.Status, 0) << sucho.Bledy;
    EXPECT_NE(sucho.Bledy.find("skrypt ochrony " + skrypt + ": bez zapisu, integrity " + Sri), std::string::npos)
        << sucho.Bledy;
    // The js folder stays empty, and both pages read back as ZbudujWitryne wrote them.
    EXPECT_EQ(ZawartoscFolderu(folder / "js"), std::set<std::string>{});
    EXPECT_EQ(Czytaj(witryna + "/sub/c.html") + Czytaj(witryna + "/sub/b.html"),
              "<p>bez adresu</p>\n<p><a href=\"mailto:ab@cd.ef\">Napisz</a></p>\n");

    // An attribute keeps references, reported by a name programs read.
    Zapisz(witryna + "/sub/d.html", "<img alt=\"ab@cd.ef\">\n");
    // The English aliases with --format json. The report goes to standard output, with a "scripts"
    // array holding the path JSON-escaped by NapisJson, whether it was written, and its integrity.
    const WynikCli wynik =
        UruchomCli({"--przepisz", "--protection", "script", "--script", skrypt, "--format", "json", witryna});
    ASSERT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(Czytaj(skrypt), std::string(SkryptOchrony()));
    EXPECT_NE(wynik.Wyjscie.find("\"scripts\": [{\"path\": " + NapisJson(skrypt) +
                                 ", \"written\": true, \"integrity\": \"" + Sri + "\"}]"),
              std::string::npos)
        << wynik.Wyjscie;
    // The tag's src runs from index.html at the site root to folder/js/z.js as "../js/z.js". From
    // sub/b.html it is "../../js/z.js".
    EXPECT_NE(Czytaj(witryna + "/index.html").find("<script src=\"../js/z.js" + PoSrc), std::string::npos);
    EXPECT_NE(Czytaj(witryna + "/sub/b.html").find("<script src=\"../../js/z.js" + PoSrc), std::string::npos);
    EXPECT_NE(wynik.Wyjscie.find("\"left\": [{\"line\": 1, \"address\": \"ab@cd.ef\", \"reason\": "
                                 "\"references-only-attribute\"}]"),
              std::string::npos)
        << wynik.Wyjscie;
    // No zaveron.js appears in the site, because the script went to the given path. d.html is
    // listed with the other pages.
    EXPECT_EQ(ZawartoscFolderu(witryna),
              std::set<std::string>({"index.html", "sub", "sub/b.html", "sub/c.html", "sub/d.html"}));

    // The check looks for the script the rewrite was told of.
    const WynikCli zeSkryptem = UruchomCli({"--sprawdz", "--skrypt", skrypt, witryna + "/sub/b.html"});
    // --sprawdz needs the same --skrypt to find the file the rewrite named. Without it, the check
    // looks for zaveron.js and fails with status 1 on b.html, which loads z.js.
    EXPECT_EQ(zeSkryptem.Status, 0) << zeSkryptem.Bledy;
    const WynikCli bezSkryptu = UruchomCli({"--sprawdz", witryna + "/sub/b.html"});
    EXPECT_EQ(bezSkryptu.Status, 1);
    EXPECT_NE(bezSkryptu.Bledy.find("nie wczytuje zaveron.js"), std::string::npos) << bezSkryptu.Bledy;
}

// Given a single page file, the script is written into that page's folder and named without any
// path.
TEST(OchronaStronCli, StronaPodanaJakoPlikMaSkryptObok)
{
    TymczasowyFolder folder;
    ZbudujWitryne(folder);
    const WynikCli wynik = UruchomCli({"--przepisz", "--ochrona", "skrypt", folder / "witryna/sub/b.html"});
    ASSERT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(Czytaj(folder / "witryna/sub/zaveron.js"), std::string(SkryptOchrony()));
    EXPECT_NE(Czytaj(folder / "witryna/sub/b.html").find("<script src=\"zaveron.js" + PoSrc), std::string::npos);
}

// A link there was put by somebody else: the run fails rather than write through it.
TEST(OchronaStronCli, NiePiszeSkryptuPrzezDowiazanie)
{
    WYMAGA(Potrzeba::DowiazaniaSymboliczne);
    TymczasowyFolder folder;
    ZbudujWitryne(folder);
    Zapisz(folder / "cudzy.txt", "cudzy");
    // The link stands where the site's script would be written, and points at a file outside the
    // site.
    ASSERT_EQ(symlink((folder / "cudzy.txt").c_str(), (folder / "witryna/zaveron.js").c_str()), 0);
    const WynikCli wynik = UruchomCli({"--przepisz", "--ochrona", "skrypt", folder / "witryna"});
    // The rewrite fails with status 1, and the message names the script path and the reason. The
    // linked-to file keeps its content.
    EXPECT_EQ(wynik.Status, 1);
    EXPECT_NE(wynik.Bledy.find(folder / "witryna/zaveron.js: nie można zapisać pliku: w miejscu pliku jest "
                                        "dowiązanie symboliczne, a program ich nie tworzy\n"),
              std::string::npos)
        << wynik.Bledy;
    EXPECT_EQ(Czytaj(folder / "cudzy.txt"), "cudzy");
}

} // namespace

// After a full rewrite, both check forms report 0 addresses left, print nothing to standard output
// and exit 0. Those forms are plain and with --dekoduj. They count 2 protected elements, one in
// index.html and one in sub/b.html, and 0 pages without the script.
TEST(OchronaStronCli, SprawdzenieLiczyChronioneIZglaszaStroneBezSkryptu)
{
    TymczasowyFolder folder;
    ZbudujWitryne(folder);
    const std::string witryna = folder / "witryna";
    ASSERT_EQ(UruchomCli({"--przepisz", "--ochrona", "skrypt", witryna}).Status, 0);
    for (const std::vector<std::string> &sprawdz : {std::vector<std::string>{"--sprawdz", witryna},
                                                    std::vector<std::string>{"--sprawdz", "--dekoduj", witryna}}) {
        const WynikCli wynik = UruchomCli(sprawdz);
        EXPECT_EQ(wynik.Status, 0) << wynik.Wyjscie << wynik.Bledy;
        EXPECT_EQ(wynik.Wyjscie, "");
        EXPECT_NE(wynik.Bledy.find("znalezione adresy: 0,"), std::string::npos) << wynik.Bledy;
        EXPECT_NE(wynik.Bledy.find("elementy chronione skryptem: 2, strony bez skryptu: 0\n"), std::string::npos)
            << wynik.Bledy;
    }

    // The tag gone, the link is dead: an error of that page.
    std::string index = Czytaj(witryna + "/index.html");
    // The erased length runs from "<script" to the end of "</script>", whose 9 characters are
    // added. That takes out the whole tag and leaves the protected element in the page.
    index.erase(index.find("<script"), index.find("</script>") + 9 - index.find("<script"));
    Zapisz(witryna + "/index.html", index);
    // With --format json the per-page error still goes to stderr and the counts to stdout. The
    // element is still counted as protected, so the total stays 2, while one page is now without
    // the script. That error makes the status 1.
    const WynikCli wynik = UruchomCli({"--sprawdz", "--format", "json", witryna});
    EXPECT_EQ(wynik.Status, 1);
    // The page is named with the separator character of the temporary path, as the program prints
    // it.
    EXPECT_NE(wynik.Bledy.find(witryna + folder.Sciezka().back() +
                               "index.html: elementy chronione skryptem: 1, ale żaden element script nie "
                               "wczytuje zaveron.js; bez niego nie odsłonią odsyłaczy\n"),
              std::string::npos)
        << wynik.Bledy;
    EXPECT_NE(wynik.Wyjscie.find("\"addresses_found\": 0,"), std::string::npos) << wynik.Wyjscie;
    EXPECT_NE(wynik.Wyjscie.find("\"protected_by_script\": 2,\n  \"pages_without_script\": 1\n"), std::string::npos)
        << wynik.Wyjscie;
}

// A <base href> sends a relative src elsewhere: the rewrite puts the tag before it, and the check follows
// the src through the base to the file the page really loads.
TEST(OchronaStronCli, BazaStronyNieOdsylaSkryptuGdzieIndziej)
{
    TymczasowyFolder folder;
    const std::string witryna = folder / "witryna";
    std::filesystem::create_directories(SciezkaUtf8(folder / "witryna/sub"));
    const std::string baza = "<base href=\"/inne/dalej/\">";
    // The base href is an absolute path that is not the page's folder. A relative src read after
    // it would therefore point somewhere else.
    Zapisz(witryna + "/sub/d.html", "<html><head>" + baza + "<title>T</title></head><body>ab@cd.ef</body></html>\n");
    ASSERT_EQ(UruchomCli({"--przepisz", "--ochrona", "skrypt", witryna}).Status, 0);
    const std::string strona = Czytaj(witryna + "/sub/d.html");
    const std::string znacznik = "<script src=\"../zaveron.js" + PoSrc;
    // The tag is inserted straight after <head>, before the base, so its "../zaveron.js" is read
    // relative to sub/. The check accepts that order.
    EXPECT_NE(strona.find("<head>" + znacznik + baza + "<title>"), std::string::npos) << strona;
    WynikCli wynik = UruchomCli({"--sprawdz", witryna});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;

    // After the base the same src leads to /inne/zaveron.js, which the site does not have; nor has it sub/'s.
    const std::string reszta = strona.substr(strona.find("<title>"));
    const std::string blad = "d.html: elementy chronione skryptem: 1, ale żaden element script nie wczytuje zaveron.js";
    // Each head keeps the rest of the page from <title> on, so only the head differs between the
    // two failing runs.
    for (const std::string &glowa : {baza + znacznik, std::string("<script src=\"zaveron.js\" defer></script>")}) {
        Zapisz(witryna + "/sub/d.html", "<html><head>" + glowa + reszta);
        wynik = UruchomCli({"--sprawdz", witryna});
        EXPECT_EQ(wynik.Status, 1) << glowa;
        EXPECT_NE(wynik.Bledy.find(blad), std::string::npos) << wynik.Bledy;
    }
    // Off the site the check cannot look: the name is taken.
    Zapisz(witryna + "/sub/d.html", "<html><head><base href=\"https://cdn.example/\">" + znacznik + reszta);
    // With the base pointing to another host, the check cannot resolve the file and accepts the
    // page.
    EXPECT_EQ(UruchomCli({"--sprawdz", witryna}).Status, 0);
}
