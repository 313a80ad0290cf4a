// The script level of the rewrite: which places become protected elements,
// what their payloads carry, where the script is loaded, and that a page
// rewritten or built again keeps its bytes.
#include "coding/OchronaSkryptem.h"

#include "coding/Cp1250.h"
#include "coding/TekstAscii.h"
#include "pages/OchronaNaStronie.h"
#include "pages/Przepisywanie.h"
#include "pages/SprawdzanieStron.h"
#include "pages/html/ZnakiStrony.h"

#include "OpisPozostawionych.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>

namespace {

// The page with each payload shown as {HREF|TEXT} (or {HREF} without a
// text) in place of data-zaveron-skrypt="PAYLOAD", so that cases read as
// the page does; an invalid payload shows as {?}.
std::string Odslonieta(const std::string &strona)
{
    static const std::regex Ladunek("data-zaveron-skrypt=\"([^\"]*)\"");
    std::string wynik;
    auto dalej = strona.cbegin();
    for (std::sregex_iterator it(strona.begin(), strona.end(), Ladunek), koniec; it != koniec; ++it) {
        wynik.append(dalej, (*it)[0].first);
        const auto odkodowany = OdkodujLadunek((*it)[1].str());
        wynik += !odkodowany                  ? "{?}"
                 : odkodowany->second.empty() ? "{" + odkodowany->first + "}"
                                              : "{" + odkodowany->first + "|" + odkodowany->second + "}";
        dalej = (*it)[0].second;
    }
    return wynik.append(dalej, strona.cend());
}

struct Przypadek
{
    const char *Nazwa;
    std::string Strona;
    std::string Odslonieta;                // the rewritten page, payloads shown
    std::vector<std::string> Pozostawione; // "LINE: ADDRESS: why"
    int Zmienione;
    std::vector<std::string> Pomin = {};
    std::string StronaKontaktu = {};
    std::string TekstZastepczy = {}; // UTF-8; the default when empty
};

void PrintTo(const Przypadek &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class Ochrona : public testing::TestWithParam<Przypadek>
{
};

OpcjePrzepisywania Opcje(const Przypadek &przypadek)
{
    OpcjePrzepisywania opcje{4, false, przypadek.Pomin};
    opcje.Ochrona = SposobOchrony::Skrypt;
    opcje.StronaKontaktu = przypadek.StronaKontaktu;
    if (!przypadek.TekstZastepczy.empty())
        opcje.TekstZastepczy = przypadek.TekstZastepczy;
    return opcje;
}

TEST_P(Ochrona, ChroniTeMiejscaRazIDrugiRazNicNieZmienia)
{
    const Przypadek &przypadek = GetParam();
    const WynikPrzepisania wynik = PrzepiszStrone(przypadek.Strona, Opcje(przypadek), 7);
    ASSERT_FALSE(wynik.Blad) << *wynik.Blad;
    const std::string przepisana = wynik.Tresc.value_or(przypadek.Strona);
    EXPECT_EQ(Odslonieta(przepisana), przypadek.Odslonieta);
    EXPECT_EQ(Opisy(wynik.Pozostawione), przypadek.Pozostawione);
    EXPECT_EQ(wynik.ZmienioneOdsylacze, przypadek.Zmienione);
    EXPECT_EQ(wynik.Uwagi, std::vector<std::string>{});
    // Built again from the same page, the same bytes; rewritten again, none change.
    EXPECT_EQ(PrzepiszStrone(przypadek.Strona, Opcje(przypadek), 7).Tresc, wynik.Tresc);
    const WynikPrzepisania drugi = PrzepiszStrone(przepisana, Opcje(przypadek), 7);
    EXPECT_EQ(drugi.Tresc, std::nullopt) << *drugi.Tresc;
    EXPECT_EQ(drugi.ZmienioneOdsylacze, 0);
}

const std::string Sri = SkrotSri(SkryptOchrony());
const std::string Skrypt =
    "<script src=\"zaveron.js\" integrity=\"" + Sri + "\" crossorigin=\"anonymous\" defer></script>";
const std::string Adres = "&#97;b@c&#100;.ef"; // ab@cd.ef with references, step 4
const std::string Odwolania = "nie można zakodować: tylko odwołania znakowe: ";

const Przypadek Przypadki[] = {
    {"odsylaczZeZwyklymTekstemGoZachowuje",
     "<p><a class=k href=\"mailto:ab@cd.ef\" title=x>Napisz do nas</a>",
     "<p>" + Skrypt + "<a class=k {mailto:ab@cd.ef} title=x>Napisz do nas</a>",
     {},
     1},
    {"odsylaczZAdresemWTekscieNiesieGoUkrytego",
     "<a href=mailto:&#97;b@cd.ef>&#97;b&#64;cd.ef</a>",
     Skrypt + "<a {mailto:ab@cd.ef|ab@cd.ef}>Napisz e-mail</a>",
     {},
     1},
    {"tematKopiaITrescWedlugRfc6068",
     "<a href='MAILTO:ab@cd.ef?subject=Za%C5%BC%C3%B3%C5%82%C4%87 ja&amp;cc=gh@ij.kl&body=a%0Ab%26c=d#frag'>x</a>",
     Skrypt + "<a {mailto:ab@cd.ef?subject=Za%C5%BC%C3%B3%C5%82%C4%87%20ja&cc=gh@ij.kl&body=a%0Ab%26c%3Dd}>x</a>",
     {},
     1},
    {"odsylaczBezTresciIZObrazkiemZachowujeTresc",
     "<a href=mailto:ab@cd.ef></a><a href=mailto:ab@cd.ef><img src=m.png alt=\"\"> Poczta</a>",
     Skrypt + "<a {mailto:ab@cd.ef}></a><a {mailto:ab@cd.ef}><img src=m.png alt=\"\"> Poczta</a>",
     {},
     2},
    {"adresWTekscieStajeSieElementem",
     "<p>Pisz: ab@cd.ef.\n<b>x&#64;cd.ef</b></p>",
     "<p>Pisz: " + Skrypt +
         "<a {mailto:ab@cd.ef|ab@cd.ef}>Napisz e-mail</a>.\n<b><a {mailto:x@cd.ef|x@cd.ef}>Napisz e-mail</a></b></p>",
     {},
     2},
    {"skryptPrzedKoncemGlowyRaz",
     "<html><head><title>T</title></head><body><p>ab@cd.ef</p><a href=mailto:ab@cd.ef>x</a></body>",
     "<html><head><title>T</title>" + Skrypt +
         "</head><body><p><a {mailto:ab@cd.ef|ab@cd.ef}>Napisz e-mail</a></p><a {mailto:ab@cd.ef}>x</a></body>",
     {},
     2},
    // A src after a <base href> is read against the base: the script goes before it.
    {"skryptPrzedBaza",
     "<html><head><meta charset=utf-8><base target=_top><BASE HREF=\"/a/b/\"><base href=/c/></head><p>ab@cd.ef",
     "<html><head><meta charset=utf-8><base target=_top>" + Skrypt +
         "<BASE HREF=\"/a/b/\"><base href=/c/></head><p><a {mailto:ab@cd.ef|ab@cd.ef}>Napisz e-mail</a>",
     {},
     1},
    {"xhtmlBezAtrybutuBezWartosci",
     "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head/><body>ab@cd.ef</body></html>",
     "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head/><body><script "
     "src=\"zaveron.js\" integrity=\"" +
         Sri +
         "\" crossorigin=\"anonymous\" defer=\"defer\"></script><a {mailto:ab@cd.ef|ab@cd.ef}>Napisz "
         "e-mail</a></body></html>",
     {},
     1},
    {"stronaZeSkryptemGoNieDostaje",
     "<head><script src=\"/js/zaveron.js?v=2\" defer></script></head><p>ab@cd.ef</p>",
     "<head><script src=\"/js/zaveron.js?v=2\" defer></script></head><p><a {mailto:ab@cd.ef|ab@cd.ef}>Napisz "
     "e-mail</a></p>",
     {},
     1},
    // A page that loads the script with the integrity value of an older one gets this one's, fetched with
    // CORS (a tag --adres once gave had no crossorigin).
    {"staraWartoscIntegralnosciZastapiona",
     "<head><script integrity=sha384-stara SRC=zaveron.js defer></script><script src=a.js integrity=sha384-a>"
     "</script><script crossorigin=use-credentials src='/x/zaveron.js' integrity='sha384-b'></script></head>"
     "<p>ab@cd.ef</p>",
     "<head><script integrity=" + Sri +
         " crossorigin=\"anonymous\" SRC=zaveron.js defer></script><script src=a.js integrity=sha384-a></script>"
         "<script crossorigin=use-credentials src='/x/zaveron.js' integrity='" +
         Sri + "'></script></head><p><a {mailto:ab@cd.ef|ab@cd.ef}>Napisz e-mail</a></p>",
     {},
     3},
    // The author's role and tabindex stay, none added: the script gives what is missing when it runs.
    {"rolaITabindexAutoraZostajaBezPowtorzen",
     "<a role=button tabindex=-1 href=mailto:ab@cd.ef>x</a><a TABINDEX=2 href=mailto:ab@cd.ef>y</a>",
     Skrypt + "<a role=button tabindex=-1 {mailto:ab@cd.ef}>x</a><a TABINDEX=2 {mailto:ab@cd.ef}>y</a>",
     {},
     2},
    // In place of a content with an address: its words without it where they say something, else the
    // fallback of the page's language; one given wins.
    {"tekstBezAdresuAlboZastepczyWJezykuStrony",
     "<html lang=EN-gb><p>Questions? Email ab@cd.ef</p><a href=mailto:ab@cd.ef>Sales: AB@cd.ef!</a>"
     "<a href=mailto:ab@cd.ef>(ab@cd.ef)</a><a href=mailto:ab@cd.ef> Biuro\n ab@cd.ef (pn&ndash;pt)</a>",
     "<html lang=EN-gb><p>Questions? Email " + Skrypt +
         "<a {mailto:ab@cd.ef|ab@cd.ef}>Send an email</a></p><a {mailto:ab@cd.ef|Sales: AB@cd.ef!}>Sales</a>"
         "<a {mailto:ab@cd.ef|(ab@cd.ef)}>Send an email</a><a {mailto:ab@cd.ef| Biuro\n ab@cd.ef (pn–pt)}>Biuro "
         "(pn–pt)</a>",
     {},
     4},
    // Without lang, Polish; a later html tag adds no lang the first has (as the parser merges them).
    {"tekstZastepczyPoPolskuBezJezykaIWedlugPierwszegoHtml",
     "<html><p>ab@cd.ef</p>\n<html lang=pl-PL><p>xy@cd.ef</p></html><html lang=en><p>gh@ij.kl",
     "<html><p>" + Skrypt +
         "<a {mailto:ab@cd.ef|ab@cd.ef}>Napisz e-mail</a></p>\n<html lang=pl-PL><p><a "
         "{mailto:xy@cd.ef|xy@cd.ef}>Napisz e-mail</a></p></html><html lang=en><p><a "
         "{mailto:gh@ij.kl|gh@ij.kl}>Napisz e-mail</a>",
     {},
     3},
    {"podanyTekstZastepczyWygrywa",
     "<html lang=en><a href=mailto:ab@cd.ef>Sales: ab@cd.ef</a>",
     "<html lang=en>" + Skrypt + "<a {mailto:ab@cd.ef|Sales: ab@cd.ef}>Pisz</a>",
     {},
     1,
     {},
     {},
     "Pisz"},
    {"stronaKontaktuZamiastRoli",
     "<p>ab@cd.ef</p><a href=mailto:ab@cd.ef>x</a>",
     "<p>" + Skrypt + "<a href=\"kontakt.html?a=1&amp;b=&quot;\" {mailto:ab@cd.ef|ab@cd.ef}>Napisz e-mail</a></p>" +
         "<a href=\"kontakt.html?a=1&amp;b=&quot;\" {mailto:ab@cd.ef}>x</a>",
     {},
     2,
     {},
     "kontakt.html?a=1&b=\""},
    // A page in another set gets the UTF-8 fallback's letters as references.
    {"tekstZastepczyNaStronieWWindows1250",
     "<meta charset=windows-1250><p>ab@cd.ef</p>",
     "<meta charset=windows-1250><p>" + Skrypt + "<a {mailto:ab@cd.ef|ab@cd.ef}>Wy&#347;lij &amp; &#380;yj</a></p>",
     {},
     1,
     {},
     {},
     "Wyślij & żyj"},
    // Protected before, by hand or by an older run, whose script went missing.
    {"elementBezSkryptuGoDostaje",
     "<p>x</p>" + ZlozElementOchrony({"mailto:ab@cd.ef", "ab@cd.ef", "Pisz", ""}, 9),
     "<p>x</p>" + Skrypt + "<a {mailto:ab@cd.ef|ab@cd.ef}>Pisz</a>",
     {},
     1},
    // Where a link cannot stand, or the script cannot reach, references stay and are reported.
    {"miejscaBezOdsylaczaZostajaPrzyOdwolaniach",
     "<title>ab@cd.ef</title><a href=http://x>ab@cd.ef</a>\n<button>ab@cd.ef</button>"
     "<select><option>ab@cd.ef</select><svg><text>ab@cd.ef</text></svg>\n<textarea>ab@cd.ef</textarea>",
     "<title>" + Adres + "</title><a href=http://x>" + Adres + "</a>\n<button>" + Adres + "</button><select><option>" +
         Adres + "</select><svg><text>" + Adres + "</text></svg>\n<textarea>" + Adres + "</textarea>",
     {"1: ab@cd.ef: " + Odwolania + "tekst, w którym nie może stanąć odsyłacz",
      "1: ab@cd.ef: " + Odwolania + "tekst, w którym nie może stanąć odsyłacz",
      "2: ab@cd.ef: " + Odwolania + "tekst, w którym nie może stanąć odsyłacz",
      "2: ab@cd.ef: " + Odwolania + "tekst, w którym nie może stanąć odsyłacz",
      "2: ab@cd.ef: " + Odwolania + "tekst, w którym nie może stanąć odsyłacz",
      "3: ab@cd.ef: " + Odwolania + "tekst, w którym nie może stanąć odsyłacz"},
     6},
    {"odsylaczZAdresemWsrodElementowZostajePrzyOdwolaniach",
     "<a href=mailto:ab@cd.ef title=ab@cd.ef><b>ab@cd.ef</b></a>",
     "<a href=mailto:" + Adres + " title=" + Adres + "><b>" + Adres + "</b></a>",
     {"1: ab@cd.ef: " + Odwolania + "odsyłacz, którego treść z adresem ma elementy",
      "1: ab@cd.ef: " + Odwolania + "atrybut",
      "1: ab@cd.ef: " + Odwolania + "odsyłacz, którego treść z adresem ma elementy"},
     2},
    {"jsonLdIObszarZostajaPrzyOdwolaniach",
     "<script type=application/ld+json>{\"email\": \"ab@cd.ef\"}</script><map><area href=mailto:ab@cd.ef></map>",
     "<script type=application/ld+json>{\"email\": \"\\u0061b@c\\u0064.ef\"}</script><map><area href=mailto:" + Adres +
         "></map>",
     {"1: ab@cd.ef: " + Odwolania + "napis JSON-LD", "1: ab@cd.ef: " + Odwolania + "adres URL elementu area lub form"},
     2},
    // What a harvester reads once it decodes escapes is reported where no reference works.
    {"ucieczkiWSkrypcieIJsonLdZgloszone",
     "<script>var s = \"ab\\u0040cd.ef\";</script>\n<script type=application/ld+json>{\"e\": "
     "\"gh\\u0040ij.kl\"}</script>",
     "<script>var s = \"ab\\u0040cd.ef\";</script>\n<script type=application/ld+json>{\"e\": "
     "\"gh\\u0040ij.kl\"}</script>",
     {"1: ab@cd.ef: nie można zakodować: skrypt", "2: gh@ij.kl: " + Odwolania + "napis JSON-LD"},
     0},
    {"pominieteZostajaJakByly",
     "<p data-zaveron=pomin>ab@cd.ef</p><!-- zaveron:wylacz --><a href=mailto:ab@cd.ef>ab@cd.ef</a>"
     "<!-- zaveron:wlacz --><p>gh@ij.kl <a href=mailto:gh@ij.kl>x</a> xy@cd.ef</p>",
     "<p data-zaveron=pomin>ab@cd.ef</p><!-- zaveron:wylacz --><a href=mailto:ab@cd.ef>ab@cd.ef</a>"
     "<!-- zaveron:wlacz --><p>gh@ij.kl <a href=mailto:gh@ij.kl>x</a> " +
         Skrypt + "<a {mailto:xy@cd.ef|xy@cd.ef}>Napisz e-mail</a></p>",
     {},
     1,
     {"*@ij.kl"}},
};

INSTANTIATE_TEST_SUITE_P(Przypadki, Ochrona, testing::ValuesIn(Przypadki),
                         [](const testing::TestParamInfo<Przypadek> &info) { return info.param.Nazwa; });

// What a mail program takes from a mailto URL (RFC 6068): the addresses of
// its path and each field's name and value, all decoded.
std::vector<std::string> Znaczenie(std::string url)
{
    std::erase_if(url, [](char znak) { return znak == '\t' || znak == '\n' || znak == '\r'; });
    url = std::string(BezOdstepow(url, " "));
    EXPECT_TRUE(RowneBezWielkosci(url.substr(0, 7), "mailto:")) << url;
    url = url.substr(7, url.find('#') - 7);
    std::vector<std::string> czesci;
    std::size_t p = 0;
    for (char koniec = '?'; p <= url.size(); koniec = '&') {
        const std::size_t do_ = std::min(url.find(koniec, p), url.size());
        const std::string czesc = url.substr(p, do_ - p);
        const std::size_t rowna = koniec == '&' ? czesc.find('=') : std::string::npos;
        czesci.push_back(rowna == std::string::npos ? ZdekodujProcenty(czesc)
                                                    : ZdekodujProcenty(czesc.substr(0, rowna)) + " = " +
                                                          ZdekodujProcenty(czesc.substr(rowna + 1)));
        p = do_ + 1;
    }
    return czesci;
}

// The href a browser reads from the rewritten link's attribute.
std::string HrefOdwolan(const std::string &strona)
{
    const std::size_t od = strona.find("href=\"") + 6;
    const std::size_t do_ = strona.find('"', od);
    std::string href;
    CzytnikZnakow czytnik(strona, od, do_, ZestawZnakow::Utf8, true);
    for (ZnakStrony znak; czytnik.Nastepny(znak);)
        DopiszUtf8(href, znak.Punkt);
    return href;
}

class Ladunek : public testing::TestWithParam<const char *>
{
};

// The revealed href means what the reference level's link means.
TEST_P(Ladunek, ZnaczyToSamoCoOdsylaczZOdwolaniami)
{
    const std::string strona = std::string("<a href=\"") + GetParam() + "\">x</a>";
    OpcjePrzepisywania opcje{3, false, {}};
    const std::string zOdwolaniami = PrzepiszStrone(strona, opcje, 0).Tresc.value_or(strona);
    opcje.Ochrona = SposobOchrony::Skrypt;
    const std::string zeSkryptem = PrzepiszStrone(strona, opcje, 0).Tresc.value_or(strona);
    const std::size_t ladunek = zeSkryptem.find("data-zaveron-skrypt=\"") + 21;
    const auto odkodowany = OdkodujLadunek(zeSkryptem.substr(ladunek, zeSkryptem.find('"', ladunek) - ladunek));
    ASSERT_TRUE(odkodowany) << zeSkryptem;
    EXPECT_EQ(Znaczenie(odkodowany->first), Znaczenie(HrefOdwolan(zOdwolaniami))) << odkodowany->first;
    // Plain characters but where RFC 6068 asks for an escape.
    EXPECT_EQ(odkodowany->first.find_first_of(" \"<>&#\x7F\x80\xFF", odkodowany->first.find('?') + 1),
              odkodowany->first.find('&', odkodowany->first.find('?') + 1))
        << odkodowany->first;
}

INSTANTIATE_TEST_SUITE_P(
    Adresy, Ladunek,
    testing::Values("mailto:ab@cd.ef",
                    "mailto:ab@cd.ef, gh@ij.kl?cc=x@yz.pl&amp;bcc=q@rs.pl&amp;subject=Zażółć%20gęślą",
                    "MAILTO:%61b@cd.ef?subject=a%26b%3Dc&body=50%25+x%0D%0Ay&x=%3F%23",
                    "mailto:&#97;b@cd.ef?subject=&lt;tag&gt; &quot;x&quot;&amp;body=x#frag",
                    " mailto:ab@cd.ef&#9;?to=gh@ij.kl&amp;Subject=%C5%BC%C3%B3%C5%82w"));

// The check counts valid payloads only, and takes the script by its file name alone.
TEST(OchronaWSprawdzeniu, LiczyWazneLadunkiIWidziSkryptPoNazwiePliku)
{
    const std::string element = ZlozElementOchrony({"mailto:ab@cd.ef", "ab@cd.ef", "Napisz", ""}, 5);
    const struct
    {
        std::string Strona;
        std::size_t Chronione;
        bool BezSkryptu;
    } przypadki[] = {
        {element + "<script src=\"zaveron.js\"></script>", 1, false},
        {"<SCRIPT SRC='/a/zaveron.js?v=3#x' defer></SCRIPT>" + element + element, 2, false},
        {element + "<script src=\"/a/mojzaveron.js\"></script><img src=zaveron.js>", 1, true},
        {element + "<!-- <script src=zaveron.js></script> -->", 1, true},
        {"<a data-zaveron-skrypt=\"z1zz\">x</a><a data-zaveron-skrypt=\"\">y</a>", 0, false},
    };
    for (const auto &przypadek : przypadki) {
        SprawdzonyPlik plik;
        SprawdzStrone(przypadek.Strona, true, plik);
        EXPECT_EQ(plik.ChronioneSkryptem, przypadek.Chronione) << przypadek.Strona;
        EXPECT_EQ(plik.BezSkryptu, przypadek.BezSkryptu) << przypadek.Strona;
        EXPECT_TRUE(plik.Adresy.empty()) << przypadek.Strona;
    }
}

// A src as the browser reads it against the page and its base, as a path of the site's files.
TEST(OchronaWSprawdzeniu, SciezkaSkryptuWWitrynieJakCzytaPrzegladarka)
{
    using Baza = std::optional<std::string_view>;
    const struct
    {
        const char *Strona;
        Baza BazaStrony;
        const char *Src;
        bool Korzen;
        std::optional<std::string> Sciezka;
    } przypadki[] = {
        {"index.html", {}, "zaveron.js", true, "zaveron.js"},
        {"sub/b.html", {}, "../zaveron.js?v=2#x", true, "zaveron.js"},
        {"sub/b.html", {}, " /js/./z%61veron.js\n", true, "js/zaveron.js"},
        {"sub/b.html", {}, "..\\..\\..\\zaveron.js", true, "zaveron.js"},
        {"sub/b.html", Baza("/inne/dalej/"), "../zaveron.js", true, "inne/zaveron.js"},
        {"sub/b.html", Baza("../"), "zaveron.js", true, "zaveron.js"},
        {"sub/b.html", Baza("x/strona.html"), "zaveron.js", true, "sub/x/zaveron.js"},
        {"sub/b.html", Baza(""), "zaveron.js", true, "sub/zaveron.js"},
        {"b.html", {}, "../zaveron.js", false, std::nullopt},
        {"b.html", {}, "/zaveron.js", false, std::nullopt},
        {"b.html", Baza("https://cdn.example/"), "zaveron.js", true, std::nullopt},
        {"b.html", Baza("//cdn.example/"), "zaveron.js", true, std::nullopt},
        {"b.html", {}, "HTTPS://example.com/zaveron.js", true, std::nullopt},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(SciezkaWWitrynie(p.Strona, p.BazaStrony, p.Src, p.Korzen), p.Sciezka)
            << p.Strona << " " << p.BazaStrony.value_or("-") << " " << p.Src;
}

} // namespace
