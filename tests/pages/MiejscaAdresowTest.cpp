// Where the check says each address stands, and whether the rewrite
// changes it: the check reads the page with the rewrite's own scan, so both
// follow the tokenizer's states (raw text, RCDATA, svg and math content,
// comments) and the opt-outs alike.
#include "pages/Przepisywanie.h"
#include "pages/SprawdzanieStron.h"

#include <gtest/gtest.h>

namespace {

struct PrzypadekMiejsca
{
    const char *Nazwa;
    std::string Strona;
    std::string Opisy; // "where:fixable" of each address found
};

void PrintTo(const PrzypadekMiejsca &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class Miejsca : public testing::TestWithParam<PrzypadekMiejsca>
{
};

TEST_P(Miejsca, NazywaMiejsceIMowiCzyPrzepisanieJeZmieni)
{
    const std::string &strona = GetParam().Strona;
    SprawdzonyPlik plik;
    SprawdzStrone(strona, false, plik);
    ASSERT_FALSE(plik.Blad);
    std::string opisy;
    std::vector<std::string> zostana;
    for (const AdresNaStronie &adres : plik.Adresy) {
        opisy += std::string(NazwaMiejsca(adres.Miejsce.Gdzie)) + (adres.Miejsce.DoPrzepisania ? ":tak " : ":nie ");
        if (!adres.Miejsce.DoPrzepisania)
            zostana.push_back(adres.Adres.Adres);
    }
    EXPECT_EQ(opisy, GetParam().Opisy);

    // With a step of 1 the rewrite hides every address it changes: what the
    // check finds afterwards is exactly what it called not fixable.
    const WynikPrzepisania wynik = PrzepiszStrone(strona, {1, false, {}}, 0);
    SprawdzonyPlik po;
    const std::string przepisana = wynik.Tresc.value_or(strona);
    SprawdzStrone(przepisana, false, po);
    std::vector<std::string> zostaly;
    for (const AdresNaStronie &adres : po.Adresy)
        zostaly.push_back(adres.Adres.Adres);
    EXPECT_EQ(zostaly, zostana) << przepisana;
}

INSTANTIATE_TEST_SUITE_P(
    Strony, Miejsca,
    testing::Values(
        PrzypadekMiejsca{"tekstKomentarzDeklaracja",
                         "a@b.pl<!-- c@d.pl -> e@f.pl -->g@h.pl<!DOCTYPE i@j.pl><?x k@l.pl>< m@n.pl",
                         "text:tak comment:nie comment:nie text:tak comment:nie comment:nie text:tak "},
        PrzypadekMiejsca{"atrybuty",
                         "<p title='a@b.pl>' class=c@d.pl data-x=\"e@f.pl\" g@h.pl=1><img alt=i@j.pl>"
                         "<meta content=\"k@l.pl\"><x content=m@n.pl></p o@p.pl>",
                         "attribute:tak attribute:tak attribute:tak attribute:nie attribute:tak attribute:tak "
                         "attribute:tak attribute:nie "},
        // Wherever the parser reads references: any attribute of any element, svg and math included.
        PrzypadekMiejsca{"kazdyAtrybutITekst",
                         "<input value=a@b.pl placeholder=\"c@d.pl\" style=\"--x:'e@f.pl'\">"
                         "<iframe srcdoc=\"&lt;p&gt;g@h.pl\"></iframe><object data=\"mailto:i@j.pl\"></object>"
                         "<math><mi>k@l.pl</mi><a href=\"mailto:m@n.pl\">x</a></math><noscript>o@p.pl</noscript>"
                         "<textarea>q@r.pl</textarea><svg><a xlink:href=\"mailto:s@t.pl\"/></svg>",
                         "attribute:tak attribute:tak attribute:tak attribute:tak attribute:tak text:tak href:tak "
                         "text:tak text:tak href:tak "},
        // And nowhere else: raw text, declarations, names of tags and attributes.
        PrzypadekMiejsca{"surowyTekstINazwy",
                         "<xmp>a@b.pl</xmp><iframe>c@d.pl</iframe><noembed>e@f.pl</noembed><noframes>g@h.pl"
                         "</noframes><!DOCTYPE i@j.pl><k@l.pl x><p m@n.pl=1><plaintext>o@p.pl",
                         "text:nie text:nie text:nie text:nie comment:nie attribute:nie attribute:nie text:nie "},
        PrzypadekMiejsca{"odnosniki",
                         "<a href=\"mailto:a@b.pl\">x</a><area HREF=' MAILTO:c@d.pl'><form action=mailto:e@f.pl>"
                         "<a href=\"https://x/g@h.pl\">y</a><link href=\"mailto:i@j.pl\">"
                         "<button formaction=\"mailto:k@l.pl\">",
                         "href:tak href:tak href:tak href:tak href:tak href:tak "},
        PrzypadekMiejsca{"polaMailto",
                         "<a href=\"mailto:a@b.pl, c@d.pl?cc=e@f.pl&amp;subject=g@h.pl&amp;BCC=i@j.pl#k@l.pl\">",
                         "href:tak href:tak href:tak href:tak href:tak href:tak "},
        // The rewrite leaves a URL whole when a character of its addresses has no reference; not the text.
        PrzypadekMiejsca{"znakSpozaWindows1250JakWAtrybucie", "<a href=\"mailto:a@b.pl?cc=иван@пример.рф\">a@b.pl</a>",
                         "href:tak href:tak text:tak "},
        PrzypadekMiejsca{"bledneBajtyZostawiajaUrl", "<a href=\"mailto:a\xFF b@c.pl?subject=d@e.pl\">",
                         "href:nie href:nie "},
        PrzypadekMiejsca{"procent40", "jan%40example.com <a href=\"mailto:ewa%40example.com\">", "text:nie href:tak "},
        PrzypadekMiejsca{"skryptyIStyle",
                         "<script>'</scriptx>a@b.pl'</SCRIPT >c@d.pl<script type=' application/LD+JSON '>"
                         "{\"e\": \"e@f.pl\", g@h.pl: 1}</script><style>i@j.pl</style><title>k@l.pl</title>",
                         "script:nie text:tak script:tak script:nie style:nie text:tak "},
        PrzypadekMiejsca{"skryptZPodwojnaUcieczka", "<script><!--<script></script>a@b.pl</script>-->c@d.pl",
                         "script:nie text:tak "},
        PrzypadekMiejsca{"niedomknieteDoKonca", "<script>a@b.pl", "script:nie "},
        PrzypadekMiejsca{"niedomknietyKomentarz", "<!-- a@b.pl", "comment:nie "},
        PrzypadekMiejsca{"niedomknietyZnacznik", "<p title=\"a@b.pl", "attribute:nie "},
        PrzypadekMiejsca{"konceKomentarzy", "<!--> a@b.pl --><!-- x --!> c@d.pl --></3 e@f.pl><!x g@h.pl>",
                         "text:tak text:tak comment:nie comment:nie "},
        // Links of svg are no HTML links; its text and title are text.
        PrzypadekMiejsca{"svg",
                         "<svg><a href=\"mailto:a@b.pl\">c@d.pl</a><title>e@f.pl</title></svg>"
                         "<a href=\"mailto:g@h.pl\">",
                         "href:tak text:tak text:tak href:tak "},
        PrzypadekMiejsca{"cdata", "<svg><![CDATA[ a@b.pl ]]></svg><![CDATA[ c@d.pl ]]>", "text:nie comment:nie "},
        // Title and textarea hold only text, where references work.
        PrzypadekMiejsca{"rcdata",
                         "<title><!-- a@b.pl --></title><textarea><a href=\"mailto:c@d.pl\">e@f.pl</a></textarea>",
                         "text:tak text:tak text:tak "},
        PrzypadekMiejsca{"surowyTekst",
                         "<xmp><a href=\"mailto:a@b.pl\">c@d.pl</a></xmp><noembed>e@f.pl</noembed>"
                         "<plaintext></plaintext>g@h.pl",
                         "text:nie text:nie text:nie text:nie "},
        PrzypadekMiejsca{"template", "<template><a href=\"mailto:a@b.pl\">c@d.pl</a></template>", "href:tak text:tak "},
        PrzypadekMiejsca{"pominiecia",
                         "<p data-zaveron=\"pomin\" title=\"a@b.pl\">c@d.pl <b>e@f.pl</b></p>g@h.pl"
                         "<!-- zaveron:wylacz --><a href=\"mailto:i@j.pl\">k@l.pl</a><!-- zaveron:wlacz -->m@n.pl",
                         "attribute:nie text:nie text:nie text:tak href:nie text:nie text:tak "},
        // Bogus comments switch the rewrite off and on as well.
        PrzypadekMiejsca{"pominiecieBlednymKomentarzem", "<!x zaveron:wylacz>a@b.pl<?zaveron:wlacz>c@d.pl",
                         "text:nie text:tak "},
        // A set in which an ASCII byte can be part of another character: the rewrite leaves the whole page.
        PrzypadekMiejsca{"nieczytanyZestaw", "<meta charset=shift_jis><p>a@b.pl", "text:nie "},
        PrzypadekMiejsca{"zestawCzytanyWAscii", "<meta charset=koi8-r><p>\xF0\xC9 a@b.pl", "text:tak "}),
    [](const testing::TestParamInfo<PrzypadekMiejsca> &info) { return std::string(info.param.Nazwa); });

} // namespace
