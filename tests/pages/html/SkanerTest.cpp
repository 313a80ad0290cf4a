// The scanner: which hrefs are mailto links, where their values stand and
// which bytes are their text, for each tokenizer state that decides it.
#include "ZebraneOdsylacze.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A link written as its quote, raw value and quote, "|", and its text
// spans joined; the page's links one after the other, separated by " ".
std::string Opis(std::string_view strona)
{
    // A Cudzyslow of 0 means an unquoted value and adds nothing. WartoscOd..WartoscDo exclude the
    // quotes, so wrapping the value in its quote rebuilds the attribute as written. Text spans are
    // joined with nothing between them.
    std::string opis;
    for (const ZebranyOdsylacz &odsylacz : ZbierzOdsylacze(strona)) {
        const OdsylaczMailto &o = odsylacz.Odsylacz;
        const std::string cudzyslow = o.Cudzyslow ? std::string(1, o.Cudzyslow) : "";
        opis += (opis.empty() ? "" : " ") + cudzyslow +
                std::string(strona.substr(o.WartoscOd, o.WartoscDo - o.WartoscOd)) + cudzyslow + "|";
        for (const auto &[od, do_] : odsylacz.Tekst)
            opis += strona.substr(od, do_ - od);
    }
    return opis;
}

// One page and the links Opis must give for it; "" means no mailto link.
struct Przypadek
{
    const char *Nazwa;
    std::string Strona;
    std::string Odsylacze;
};

// Failure output prints only the case name; the test below adds the page itself.
void PrintTo(const Przypadek &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class Skaner : public testing::TestWithParam<Przypadek>
{
};

TEST_P(Skaner, ZnajdujeOdsylaczeITekstJakPrzegladarka)
{
    // The page is streamed on failure because Opis compresses it.
    EXPECT_EQ(Opis(GetParam().Strona), GetParam().Odsylacze) << GetParam().Strona;
}

// Some cases need a closer look. References decode before the "mailto" check, so "&#109;ailto"
// counts. Leading spaces and control characters (&#1; included) are skipped, and so are a newline
// and a tab inside the scheme, but "x mailto:c" is not a link. Only the first href of a tag
// counts. A link without "</a>" keeps gathering text across other elements, as in "123". Script,
// style, title and textarea text is never link text, and svg or math content is not HTML until a
// foreignObject or annotation-xml element.
const Przypadek Przypadki[] = {
    {"cudzyslowy", "<a href=mailto:a>1</a><a href='mailto:b'>2</a><a href=\"mailto:c\">3</a>",
     "mailto:a|1 'mailto:b'|2 \"mailto:c\"|3"},
    {"wielkieLitery", "<A HREF=MAILTO:a>1</A><a hReF=MailTo:b>2</a>", "MAILTO:a|1 MailTo:b|2"},
    {"inneAdresyToNieMailto", "<a href=http://x/?mailto:a>1</a><a href=mailto>2</a><a name=mailto:a>3</a>", ""},
    {"mailtoZapisaneOdwolaniami",
     "<a href=\"&#109;ailto:a\">1</a><a href='&#X6D;AILTO&colon;b'>2</a><a href=mailto&#58c>3</a>",
     "\"&#109;ailto:a\"|1 '&#X6D;AILTO&colon;b'|2 mailto&#58c|3"},
    {"odstepyPrzedISrodku",
     "<a href=\" \t&#1;mailto:a\">1</a><a href=\"mai\nl&#9;to:b\">2</a><a href=\"x mailto:c\">3</a>",
     "\" \t&#1;mailto:a\"|1 \"mai\nl&#9;to:b\"|2"},
    {"pierwszyHrefWygrywa", "<a href=mailto:a href=http://b>1</a><a href=http://c HREF=mailto:d>2</a>", "mailto:a|1"},
    {"atrybutyBezOdstepow", "<a/href=mailto:a>1</a><a id='x'href=mailto:b/>2</a><a href = \"mailto:c\" >3</a>",
     "mailto:a|1 mailto:b/|2 \"mailto:c\"|3"},
    {"niedomknietyZnacznikNieIstnieje", "<a href=mailto:a>1</a><a href=\"mailto:b>2</a>", "mailto:a|1"},
    {"brakKoncaOdsylacza", "<p><a href=mailto:a>1<p>2</p>3", "mailto:a|123"},
    {"zagniezdzoneOdsylacze", "<a href=mailto:a>1<a href=mailto:b>2</a>3<a href=http://c>4<a href=mailto:d>5",
     "mailto:a|1 mailto:b|2 mailto:d|5"},
    {"tekstBezZnacznikow", "<a href=mailto:a>T&amp;<b>U</b><!--c-->V<br/>W x < y</a>Z", "mailto:a|T&amp;UVW x < y"},
    {"surowyTekstToNieOdsylacz",
     "<script><a href=mailto:a>1</a></script><style><a href=mailto:b></style><xmp><a href=mailto:c></xmp>"
     "<iframe><a href=mailto:d></iframe><noembed><a href=mailto:e></noembed><noframes><a href=mailto:f></noframes>"
     "<title><a href=mailto:g></title><textarea><a href=mailto:h></textarea>",
     ""},
    {"koniecSurowegoTylkoPoNazwie", "<textarea></textareax><a href=mailto:a></TEXTAREA ><a href=mailto:b>1</a>",
     "mailto:b|1"},
    {"tekstSkryptuITytuluToNieTekstOdsylacza",
     "<a href=mailto:a>1<script>2</script><style>3</style><title>4</title><textarea>5</textarea>6</a>", "mailto:a|16"},
    {"skryptZUcieczka",
     "<script><!--<script></script><a href=mailto:a></script><a href=mailto:b>1</a>"
     "<script><!-- --><a href=mailto:c></script>",
     "mailto:b|1"},
    {"plaintextDoKonca", "<a href=mailto:a>1<plaintext></plaintext><a href=mailto:b>", "mailto:a|1"},
    {"komentarze",
     "<!-- <a href=mailto:a> --><!--> <a href=mailto:b>1</a><!---><a href=mailto:c>2</a>"
     "<!-- --!> <a href=mailto:d>3</a><!-- -- -!> <a href=mailto:e> -->",
     "mailto:b|1 mailto:c|2 mailto:d|3"},
    {"falszyweKomentarzeDoPierwszegoZamkniecia",
     "<? <a href=mailto:a>1</a><! <a href=mailto:b>2</a></ <a href=mailto:c>3</a>", ""},
    {"pustyZnacznikKoncowyNicNieZnaczy", "<a href=mailto:a>1</>2</a>", "mailto:a|12"},
    {"doctype", "<!DOCTYPE html \"<a href=mailto:a>\"><a href=mailto:b>1</a>", "mailto:b|1"},
    {"cdataTylkoWSvg", "<svg><![CDATA[<a href=mailto:a>]]></svg><![CDATA[<a href=mailto:b>]]><a href=mailto:c>1</a>",
     "mailto:c|1"},
    {"svgIMathToNieHtml",
     "<svg><a href=mailto:a>1</a></svg><math><a href=mailto:b>2</a></math><SVG><g></SVG><a href=mailto:c>3</a>",
     "mailto:c|3"},
    {"wyjscieZSvg", "<svg><g><p><a href=mailto:a>1</a><math><mi><a href=mailto:b>2</a></mi></math>",
     "mailto:a|1 mailto:b|2"},
    {"punktyIntegracji",
     "<svg><foreignObject><a href=mailto:a>1</a></foreignObject><a href=mailto:b>2</a></svg>"
     "<math><annotation-xml encoding=text/html><a href=mailto:c>3</a></annotation-xml></math>",
     "mailto:a|1 mailto:c|3"},
    {"samozamknieteSvg", "<svg/><a href=mailto:a>1</a>", "mailto:a|1"},
    {"tekstWSvgWOdsylaczu", "<a href=mailto:a>1<svg><text>2</text><a>3</a></svg>4</a>5", "mailto:a|1234"},
    {"szablonToZnaczniki", "<template><a href=mailto:a>1</a></template>", "mailto:a|1"},
};

// Names come from Nazwa, as in the character set tests.
INSTANTIATE_TEST_SUITE_P(Strony, Skaner, testing::ValuesIn(Przypadki),
                         [](const testing::TestParamInfo<Przypadek> &info) { return std::string(info.param.Nazwa); });

TEST(SkanerLinie, LiczyLfCrLfICr)
{
    const std::string strona = "x\r\n\r\n<a href=mailto:a>\n</a>\r\r\n\n<a href=mailto:b>\r</a>\r<a href=mailto:c>";
    std::vector<unsigned> linie;
    for (const ZebranyOdsylacz &odsylacz : ZbierzOdsylacze(strona))
        linie.push_back(odsylacz.Odsylacz.Linia);
    EXPECT_EQ(linie, (std::vector<unsigned>{3, 7, 9}));
}

TEST(SkanerPozycje, WartoscIZnacznikWskazujaBajtyStrony)
{
    // The spaces around "=" and the upper-case name and attribute test that positions still point
    // at the page's own bytes.
    const std::string strona = "ab<p><A title=x HREF = 'mailto:q'>t</A>";
    const auto odsylacze = ZbierzOdsylacze(strona);
    ASSERT_EQ(odsylacze.size(), 1u);
    // Znacznik is the byte offset of the tag's "<": "ab<p>" takes bytes 0 to 4, so "<A" starts at
    // 5.
    EXPECT_EQ(odsylacze[0].Odsylacz.Znacznik, 5u);
    EXPECT_EQ(strona.substr(odsylacze[0].Odsylacz.WartoscOd, 8), "mailto:q");
    // The value spans exactly the 8 bytes of "mailto:q", inside the single quotes recorded in
    // Cudzyslow.
    EXPECT_EQ(odsylacze[0].Odsylacz.WartoscDo, odsylacze[0].Odsylacz.WartoscOd + 8);
    EXPECT_EQ(odsylacze[0].Odsylacz.Cudzyslow, '\'');
}

} // namespace

namespace {

// Every report of the scan but the mailto links' own, in order: "u:" a
// mailto URL of area or form, "t:" text outside links, "at:" another
// attribute's value, "s0".."s4:" raw text by kind, "+" and "-" an opted-out element.
class WszystkieZgloszenia final : public ObserwatorSkanu
{
public:
    // Only a view of the page is kept, so the page must outlive the observer while Dopisz slices
    // it.
    explicit WszystkieZgloszenia(std::string_view strona) : FStrona(strona) {}
    // The link reports are left empty here; Zbieracz in ZebraneOdsylacze.cpp checks them.
    void Odsylacz(const OdsylaczMailto &) override {}
    void Tekst(std::size_t, std::size_t) override {}
    void KoniecOdsylacza() override {}
    void InnyUrl(const OdsylaczMailto &url) override { Dopisz("u:", url.WartoscOd, url.WartoscDo); }
    void TekstPoza(std::size_t od, std::size_t do_) override { Dopisz("t:", od, do_); }
    void Atrybut(const AtrybutZnacznika &atrybut) override { Dopisz("at:", atrybut.WartoscOd, atrybut.WartoscDo); }
    void Surowy(std::size_t od, std::size_t do_, RodzajSurowego rodzaj) override
    {
        // The kind is printed as its integer. In the table below, s0 is a script, s1 a JSON-LD
        // script, s2 a style, s3 a comment or processing instruction and s4 xmp or plaintext text,
        // so the expected strings depend on this numbering.
        Dopisz("s" + std::to_string(static_cast<int>(rodzaj)) + ":", od, do_);
    }
    // Pominiecie(true) opens an opted-out element and Pominiecie(false) closes it, printed as "+ "
    // and "- ".
    void Pominiecie(bool poczatek) override { Opis += poczatek ? "+ " : "- "; }

    std::string Opis;

private:
    void Dopisz(const std::string &co, std::size_t od, std::size_t do_)
    {
        // Every entry ends with a space, so an empty value prints as "at: " and the expected
        // strings end with a space.
        Opis += co + std::string(FStrona.substr(od, do_ - od)) + " ";
    }
    std::string_view FStrona;
};

std::string Zgloszenia(std::string_view strona)
{
    // The observer gets the same page that is scanned, so its offsets slice the right bytes.
    WszystkieZgloszenia zgloszenia(strona);
    Skanuj(strona, zgloszenia);
    return zgloszenia.Opis;
}

TEST(SkanerMiejsc, ZglaszaKazdeMiejsceZAdresemWKolejnosciStrony)
{
    // Some cases show less obvious reports. An area or form mailto URL comes as "u:", while other
    // URLs come as plain attributes. End tag attributes such as "</svg x=1>" are reported. The
    // opt-out value matches in any case ("Pomin"). A p with it ends at the next "<p>", so "d" is
    // inside and "e" is not. A void img closes at once, which gives "+ at:Pomin -".
    const std::pair<std::string, std::string> przypadki[] = {
        {"<area alt=A href=mailto:a title=B><form action='MAILTO:b'></form><area href=http://c>",
         "at:A u:mailto:a at:B u:MAILTO:b at:http://c "},
        {"<meta content=1 name=x><p content=2 data-a=3 DATA-=4 aria-label=5>x</p><svg><g title=6/></svg>",
         "at:1 at:x at:2 at:3 at:4 at:5 t:x at:6/ "},
        // Any element's, in svg too, a repeated one, an end tag's, but a link's own mailto URL.
        {"<svg><a href=mailto:b xlink:href=c></a></svg x=1><title>T</title y=2><a href=mailto:d href=mailto:e v=>",
         "at:mailto:b at:c at:1 t:T at:2 at:mailto:e "},
        {"<title>T</title><textarea>U</textarea><script type=' application/LD+json '>J</script>"
         "<script>S</script><style>C</style><xmp>X</xmp><!--K--><?P><plaintext>Z",
         "t:T t:U at: application/LD+json  s1:J s0:S s2:C s4:X s3:<!--K--> s3:<?P> s4:Z "},
        {"<div data-zaveron=pomin><div>a</div>b</div>c<p data-zaveron=pomin>d<p>e<img data-zaveron=Pomin>f",
         "+ at:pomin t:a t:b - t:c + at:pomin t:d - t:e + at:Pomin - t:f "},
        {"<svg><![CDATA[x]]></svg><a href=mailto:a title=t>y</a>", "at:t "},
        // A comment right after CDATA is a comment too.
        {"<svg><![CDATA[x]]><!--k--></svg>", "s3:<!--k--> "},
    };
    // Each page is printed on failure next to its expected reports.
    for (const auto &[strona, oczekiwane] : przypadki)
        EXPECT_EQ(Zgloszenia(strona), oczekiwane) << strona;
}

} // namespace
