// The browser check: headless Chromium finds the same links (href and text)
// in each rewritten page as in the original.
#include "Chromium.h"
#include "ProgramCli.h"
#include "StronyProbne.h"
#include "TymczasowyFolder.h"
#include "WygenerowanaWitryna.h"

#include <gtest/gtest.h>

namespace {

// Put first in both pages (behind a BOM), so that a page that ends inside a
// tag cannot swallow it: on load it lists document.links, each link as its
// href and text, URI-encoded, into an element that --dump-dom shows.
constexpr const char *SkryptSpisu =
    "<script>addEventListener('load',function(){var p=document.createElement('pre');"
    "p.id='zaveron-odsylacze';p.textContent=Array.from(document.links,function(a){"
    "return encodeURIComponent(a.href)+' '+encodeURIComponent(a.textContent)}).join('\\n');"
    "document.documentElement.appendChild(p)})</script>";

std::string ZeSkryptem(const std::string &strona)
{
    const std::string bom = "\xEF\xBB\xBF";
    if (strona.rfind(bom, 0) == 0)
        return bom + SkryptSpisu + strona.substr(bom.size());
    return SkryptSpisu + strona;
}

// What a person or a script reads from a page: the links with their text,
// the forms' actions, the JSON-LD values, the read attributes and the
// body's text, listed like SkryptSpisu.
constexpr const char *SkryptWszystkiego =
    "<script>addEventListener('load',function(){var e=encodeURIComponent,w=[];"
    "Array.from(document.links,function(a){w.push('a '+e(a.href)+' '+e(a.textContent))});"
    "Array.from(document.forms,function(f){w.push('form '+e(f.action))});"
    "document.querySelectorAll('script[type=\"application/ld+json\"]').forEach(function(s){"
    "w.push('json '+e(JSON.stringify(JSON.parse(s.textContent))))});"
    "document.querySelectorAll('*').forEach(function(x){Array.from(x.attributes).forEach(function(t){"
    "if(/^(title|alt|aria-label|content|data-.*)$/.test(t.name))w.push('attr '+t.name+' '+e(t.value))})});"
    "w.push('title '+e(document.title));w.push('text '+e(document.body.innerText));"
    "var p=document.createElement('pre');p.id='zaveron-odsylacze';p.textContent=w.join('\\n');"
    "document.documentElement.appendChild(p)})</script>";

// The links Chromium finds in a page, one "href text" a line.
std::string OdsylaczeWChromium(const std::string &plik)
{
    const std::string dom = ZrzutDomZChromium(plik);
    const std::string poczatek = "<pre id=\"zaveron-odsylacze\">";
    const std::size_t od = dom.find(poczatek);
    if (od == std::string::npos)
        return "(no list in the DOM: the script did not run)";
    const std::size_t koniec = dom.find("</pre>", od);
    return dom.substr(od + poczatek.size(), koniec - od - poczatek.size());
}

class Przegladarka : public testing::TestWithParam<StronaProbna>
{
};

TEST_P(Przegladarka, PrzepisanaStronaMaTeSameOdsylacze)
{
    const StronaProbna &strona = GetParam();
    TymczasowyFolder folder;
    const std::string oryginal = folder / "oryginal.html";
    const std::string przepisana = folder / "przepisana.html";
    Zapisz(oryginal, ZeSkryptem(strona.Tresc));
    Zapisz(przepisana, ZeSkryptem(strona.Tresc));

    // Random steps, and link texts too, try more than the fixed step does.
    const WynikCli wynik = UruchomCli({"--przepisz", "--szyfruj-tresc", "--krok", "0", "--ziarno", "11", przepisana});
    ASSERT_EQ(wynik.Status, 0) << wynik.Bledy;
    ASSERT_NE(Czytaj(przepisana), Czytaj(oryginal)) << "nothing was rewritten: the check would prove nothing";

    const std::string odsylacze = OdsylaczeWChromium(oryginal);
    EXPECT_NE(odsylacze.find("mailto"), std::string::npos) << odsylacze;
    EXPECT_EQ(OdsylaczeWChromium(przepisana), odsylacze);
}

// A link text in a set read for its ASCII alone: its bytes beyond ASCII
// stay (and are reported), the rest is encoded, and the text reads the same.
TEST(PrzegladarkaZestawy, TekstOdsylaczaZBajtamiSpozaAsciiCzytaSieTakSamo)
{
    for (const std::string strona : {"<meta charset=windows-1252><a href=mailto:ab@cd.ef>Caf\xE9 \x80 Ren\xE9\x65</a>",
                                     "<meta charset=koi8-r><a href=mailto:ab@cd.ef>\xF0\xC9\xDB\xC9\xD4\xC5 nam</a>"}) {
        TymczasowyFolder folder;
        const std::string oryginal = folder / "oryginal.html";
        const std::string przepisana = folder / "przepisana.html";
        Zapisz(oryginal, ZeSkryptem(strona));
        Zapisz(przepisana, ZeSkryptem(strona));
        const WynikCli wynik =
            UruchomCli({"--przepisz", "--szyfruj-tresc", "--krok", "0", "--ziarno", "11", przepisana});
        EXPECT_EQ(wynik.Status, 1);
        EXPECT_NE(wynik.Bledy.find("w tekście odsyłacza; te bajty pozostawione bez zmian"), std::string::npos)
            << wynik.Bledy;
        ASSERT_NE(Czytaj(przepisana), Czytaj(oryginal)) << "nothing was rewritten: the check would prove nothing";
        const std::string odsylacze = OdsylaczeWChromium(oryginal);
        EXPECT_NE(odsylacze.find("mailto"), std::string::npos) << odsylacze;
        EXPECT_EQ(OdsylaczeWChromium(przepisana), odsylacze) << Czytaj(przepisana);
    }
}

// The generated site, rewritten as in the site test: Chromium reads the same
// links, JSON-LD values, attributes and text from every page.
TEST(PrzegladarkaWitryna, PrzepisanaWitrynaCzytaSieTakSamo)
{
    TymczasowyFolder przed, po;
    const Witryna oryginal = WygenerujWitryne(przed, SkryptWszystkiego);
    const Witryna przepisana = WygenerujWitryne(po, SkryptWszystkiego);
    const WynikCli wynik =
        UruchomCli({"--przepisz", "--krok", "0", "--ziarno", "5", "--pomin", WzorzecPominiecia, po.Sciezka()});
    ASSERT_EQ(wynik.Status, 0) << wynik.Bledy;
    for (std::size_t i = 0; i < oryginal.Strony.size(); ++i) {
        ASSERT_NE(Czytaj(przepisana.Strony[i]), Czytaj(oryginal.Strony[i])) << "nothing was rewritten";
        const std::string widok = OdsylaczeWChromium(oryginal.Strony[i]);
        EXPECT_NE(widok.find("json "), std::string::npos) << widok;
        EXPECT_EQ(OdsylaczeWChromium(przepisana.Strony[i]), widok) << przepisana.Strony[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Strony, Przegladarka, testing::ValuesIn(StronyProbne),
                         [](const testing::TestParamInfo<StronaProbna> &info) {
                             return std::string(info.param.Nazwa);
                         });

// The UTF-8 link, plain and standards-clean, with copies and a body: each
// gives Chromium the link (target and text) that the same link written
// plainly by hand gives.
TEST(PrzegladarkaOdsylaczUtf8, DajeTenSamOdsylaczCoNapisanyWprost)
{
    const std::vector<std::string> dane = {
        "--adres", "paweł@przykład.pl", "--tekst",       "Łódź 😀 ok", "--temat",         "Q&A 100% ok",
        "--cc",    "x@yz.pl,q@rs.pl",   "--tresc-listu", "A\nB",      "--szyfruj-tresc", "--krok",
        "3"};
    std::vector<std::string> scisle = dane;
    scisle.push_back("--scisle");
    const WynikCli zwykly = UruchomCli(dane);
    const WynikCli sciskly = UruchomCli(scisle);
    ASSERT_EQ(zwykly.Status, 0) << zwykly.Bledy;
    ASSERT_EQ(sciskly.Status, 0) << sciskly.Bledy;

    TymczasowyFolder folder;
    const std::string plik = folder / "odsylacze.html";
    Zapisz(plik, std::string("<meta charset=utf-8>") + SkryptSpisu + zwykly.Wyjscie +
                     "<a href=mailto:paweł@przykład.pl?subject=Q%26A&nbsp;100%25&nbsp;ok&cc=x@yz.pl,q@rs.pl"
                     "&body=A%0D%0AB>Łódź 😀 ok</a>\n" +
                     sciskly.Wyjscie +
                     "<a href=\"mailto:paweł@przykład.pl?subject=Q%26A%20100%25%20ok&amp;cc=x@yz.pl,q@rs.pl"
                     "&amp;body=A%0D%0AB\">Łódź 😀 ok</a>\n");
    const std::string odsylacze = OdsylaczeWChromium(plik);
    std::vector<std::string> wiersze;
    for (std::size_t od = 0; od <= odsylacze.size();) {
        const std::size_t koniec = std::min(odsylacze.find('\n', od), odsylacze.size());
        wiersze.push_back(odsylacze.substr(od, koniec - od));
        od = koniec + 1;
    }
    ASSERT_EQ(wiersze.size(), 4u) << odsylacze;
    EXPECT_NE(wiersze[0].find("mailto"), std::string::npos) << odsylacze;
    EXPECT_EQ(wiersze[0], wiersze[1]);
    EXPECT_EQ(wiersze[2], wiersze[3]);
}

} // namespace
