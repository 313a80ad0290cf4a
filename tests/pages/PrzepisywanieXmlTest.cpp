// Feeds rewritten by XML's rules: references where a parser reads them
// back, every other place reported, every other byte kept.
#include "pages/PrzepisywanieXml.h"

#include "coding/Losowanie.h"
#include "pages/SprawdzanieStron.h"

#include "OpisPozostawionych.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PrzypadekXml
{
    const char *Nazwa;
    std::string Dokument;
    int Krok;
    // Patterns such as "*@example.com". A matching address stays plain and is not listed among the
    // left ones, as the wylaczoneIPominiete case shows.
    std::vector<std::string> Pomin;
    std::string Przepisany;
    // Compared through Opisy, one string per left address: line, address and phrase. In
    // NieKodowalne each construct sits on its own line, so the lines run from 1 to 5.
    std::vector<std::string> Pozostawione;
    // Defaults to empty, so only the truncated-document cases have to name a note.
    std::vector<std::string> Uwagi = {};
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PrzypadekXml &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

// Holds nothing of its own: it only carries the PrzypadekXml parameter into TEST_P.
class PrzepisanieXml : public testing::TestWithParam<PrzypadekXml>
{
};

// For each case, the first pass must match the expected text and reports. A second pass over its
// output must change nothing, yet report the same left addresses.
TEST_P(PrzepisanieXml, ZglaszaCoZostaloIDrugiRazNicNieZmienia)
{
    const PrzypadekXml &przypadek = GetParam();
    // The second option stays false in every XML case here; only the step and the patterns vary.
    const OpcjePrzepisywania opcje{przypadek.Krok, false, przypadek.Pomin};
    const WynikPrzepisania wynik = PrzepiszXml(przypadek.Dokument, opcje, 0);
    // ASSERT stops the case on an error before the comparisons below. The streamed *wynik.Blad is
    // only evaluated on failure, when it holds a value.
    ASSERT_FALSE(wynik.Blad) << *wynik.Blad;
    // No copy of a document that stays as it was.
    EXPECT_EQ(wynik.Tresc.has_value(), przypadek.Przepisany != przypadek.Dokument);
    // An unchanged document comes back without Tresc, so the input stands in for it. That way
    // cases like juzZakodowane compare equal.
    const std::string przepisany = wynik.Tresc.value_or(przypadek.Dokument);
    EXPECT_EQ(przepisany, przypadek.Przepisany);
    EXPECT_EQ(Opisy(wynik.Pozostawione), przypadek.Pozostawione);
    EXPECT_EQ(wynik.Uwagi, przypadek.Uwagi);

    // References written by the first pass must read as already written. Otherwise each run would
    // encode the page further.
    const WynikPrzepisania drugi = PrzepiszXml(przepisany, opcje, 0);
    EXPECT_EQ(drugi.Tresc, std::nullopt);
    EXPECT_EQ(drugi.ZmienioneOdsylacze, 0);
    // Left places are still plain in the output, so the second pass reports exactly the same list
    // again.
    EXPECT_EQ(Opisy(drugi.Pozostawione), przypadek.Pozostawione);
}

// Holds one address in each place where an XML parser would not read a reference back: DOCTYPE,
// CDATA, comment, processing instruction and an attribute name. The expected output is the input
// unchanged.
const std::string NieKodowalne = "<!DOCTYPE rss [<!ENTITY x \"dt@ex.com\">]>\n<r><![CDATA[cd@ex.com]]>\n"
                                 "<!-- ko@ex.com -->\n<?pi pi@ex.com?>\n<x a@b.com=\"1\"/></r>";

// The lambda names each generated test after Nazwa. Every Nazwa must therefore be unique and a
// valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(
    Kanaly, PrzepisanieXml,
    testing::Values(
        PrzypadekXml{"tekst",
                     "<rss><author>ann@example.com (Ann)</author></rss>",
                     4,
                     {},
                     "<rss><author>&#97;nn@&#101;xam&#112;le.&#99;om (Ann)</author></rss>",
                     {}},
        PrzypadekXml{"atrybuty",
                     "<feed><link href=\"mailto:bob@example.org\" title='c@d.pl'/></feed>",
                     4,
                     {},
                     "<feed><link href=\"mailto:&#98;ob@&#101;xam&#112;le.&#111;rg\" title='&#99;@d.&#112;l'/></feed>",
                     {}},
        PrzypadekXml{
            "htmlWOpisie",
            "<description>&lt;a href=\"mailto:eve@example.net\"&gt;Eve&lt;/a&gt;</description>",
            4,
            {},
            "<description>&lt;a href=\"mailto:&#101;ve@&#101;xam&#112;le.&#110;et\"&gt;Eve&lt;/a&gt;</description>",
            {}},
        PrzypadekXml{"juzZakodowane",
                     "<a>&#97;nn&#64;example.com x&#x40;y.pl</a>",
                     4,
                     {},
                     "<a>&#97;nn&#64;example.com x&#x40;y.pl</a>",
                     {}},
        // The reference it has stays, the plain rest is written with the step.
        PrzypadekXml{"czesciowoZakodowany", "<a>&#97;b@c.de</a>", 4, {}, "<a>&#97;b@c&#46;de</a>", {}},
        // A large step leaves "ab@cd.ef" plain: the "@" goes too.
        PrzypadekXml{"malpaGdyZbieraczWciazZnajdzie", "<a>zab@cd.ef</a>", 10, {}, "<a>&#122;ab&#64;cd.ef</a>", {}},
        // Even then "a%40b.cd" is one: every character goes.
        PrzypadekXml{"procentWNazwie",
                     "<a>xa%40b.cd@e.fg</a>",
                     10,
                     {},
                     "<a>&#120;&#97;&#37;&#52;&#48;&#98;&#46;&#99;&#100;&#64;&#101;&#46;&#102;&#103;</a>",
                     {}},
        // The harvester's "cd@example.copi" reaches into the next address,
        // and "pi@example.com" would be one once the first is written.
        PrzypadekXml{"adresZachodzacyNaNastepny",
                     "<r>cd@example.copi@example.com7</r>",
                     4,
                     {},
                     "<r>&#99;&#100;&#64;&#101;&#120;&#97;&#109;&#112;&#108;&#101;&#46;&#99;&#111;&#112;&#105;"
                     "@example.com7</r>",
                     {}},
        PrzypadekXml{"nieKodowalne",
                     NieKodowalne,
                     4,
                     {},
                     NieKodowalne,
                     {"1: dt@ex.com: nie można zakodować: deklaracja DOCTYPE",
                      "2: cd@ex.com: nie można zakodować: sekcja CDATA", "3: ko@ex.com: nie można zakodować: komentarz",
                      "4: pi@ex.com: nie można zakodować: instrukcja przetwarzania",
                      "5: a@b.com: nie można zakodować: znacznik"}},
        PrzypadekXml{"wylaczoneIPominiete",
                     "<r><!-- zaveron:wylacz --><a>x@y.pl</a><!-- zaveron:wlacz --><b>no@example.com</b>"
                     "<![CDATA[cd@example.com]]><c>ok@z.pl</c></r>",
                     4,
                     {"*@example.com"},
                     "<r><!-- zaveron:wylacz --><a>x@y.pl</a><!-- zaveron:wlacz --><b>no@example.com</b>"
                     "<![CDATA[cd@example.com]]><c>&#111;k@z&#46;pl</c></r>",
                     {}},
        // Bytes beyond ASCII of a set read for its ASCII alone stay as they are.
        PrzypadekXml{"iso88591",
                     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>caf\xE9 ann@ex.com</a>",
                     4,
                     {},
                     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>caf\xE9 &#97;nn@&#101;x.c&#111;m</a>",
                     {}},
        // A reference names the character, not the byte of the set.
        PrzypadekXml{"windows1250",
                     "<?xml version='1.0' encoding='windows-1250'?><a>\xB3ukasz@ex.pl</a>",
                     4,
                     {},
                     "<?xml version='1.0' encoding='windows-1250'?><a>&#322;uka&#115;z@e&#120;.pl</a>",
                     {}},
        PrzypadekXml{"urwanyKoniec",
                     "<r><a>x@y.pl</a>\n<b c=\"v@w.pl",
                     4,
                     {},
                     "<r><a>&#120;@y.&#112;l</a>\n<b c=\"v@w.pl",
                     {"2: v@w.pl: nie można zakodować: niedomknięta konstrukcja XML"},
                     {"2: niedomknięta konstrukcja XML; reszta pliku pozostawiona bez zmian"}},
        PrzypadekXml{"urwanyKomentarz",
                     "<r>x@y.pl<!-- v@w.pl",
                     4,
                     {},
                     "<r>&#120;@y.&#112;l<!-- v@w.pl",
                     {"1: v@w.pl: nie można zakodować: niedomknięta konstrukcja XML"},
                     {"1: niedomknięta konstrukcja XML; reszta pliku pozostawiona bez zmian"}},
        PrzypadekXml{"procentZamiastMalpy",
                     "<a>ann%40ex.com</a>",
                     4,
                     {},
                     "<a>ann%40ex.com</a>",
                     {"1: ann%40ex.com: nie można zakodować: %40 zamiast @"}},
        // A value without quotes is no XML: the tag is left whole.
        PrzypadekXml{"atrybutBezCudzyslowu",
                     "<r><a t=x@y.pl>z</a></r>",
                     4,
                     {},
                     "<r><a t=x@y.pl>z</a></r>",
                     {"1: x@y.pl: nie można zakodować: znacznik"}}),
    [](const testing::TestParamInfo<PrzypadekXml> &info) { return std::string(info.param.Nazwa); });

// One document whose declared or detected character set is judged. It comes with the exact error
// expected, or nullopt when it is accepted.
struct PrzypadekZestawu
{
    const char *Nazwa;
    std::string Dokument;
    // Full refusal text, built from the set's reason, the Obslugiwane tail and the closing phrase.
    // nullopt means no error.
    std::optional<std::string> Blad;
};

void PrintTo(const PrzypadekZestawu &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class ZestawKanalu : public testing::TestWithParam<PrzypadekZestawu>
{
};

// A set whose bytes do not show the addresses is refused, naming it, and
// the check refuses UTF-16 alike.
TEST_P(ZestawKanalu, NieczytelnyZestawOdrzuconyZNazwa)
{
    const PrzypadekZestawu &przypadek = GetParam();
    // Default options are enough, since the outcome depends only on the set and on whether an
    // address appears.
    const WynikPrzepisania wynik = PrzepiszXml(przypadek.Dokument, {}, 0);
    EXPECT_EQ(wynik.Blad, przypadek.Blad);
    // No rewritten text comes back in any of these cases: refused documents are not rewritten.
    // Shift_JIS without an address holds nothing to change.
    EXPECT_EQ(wynik.Tresc, std::nullopt);
    SprawdzonyPlik plik;
    // The separate page check is run on the same bytes with the flag false.
    SprawdzXml(przypadek.Dokument, false, plik);
    // Only the UTF-16 cases must make the check fail too. Shift_JIS and an unknown set pass the
    // check and are refused by the rewrite alone.
    EXPECT_EQ(plik.Blad.has_value(), przypadek.Blad && przypadek.Blad->starts_with("strona w UTF-16"));
}

// Common middle part of each refusal, listing the sets whose ASCII bytes always mean ASCII
// characters.
const std::string Obslugiwane = "; obsługiwane są UTF-8 i zestawy, w których bajt ASCII jest zawsze znakiem ASCII "
                                "(ISO-8859-*, Windows-125x, KOI8-R, KOI8-U, US-ASCII, EUC-JP...)";

// shiftJisBezAdresu expects no error. A set whose second byte may look like ASCII is refused only
// when the document holds an address, as shiftJisZAdresem shows.
INSTANTIATE_TEST_SUITE_P(
    Kanaly, ZestawKanalu,
    testing::Values(
        PrzypadekZestawu{"utf16ZBom", std::string("\xFF\xFE<\0a\0>\0", 8),
                         "strona w UTF-16" + Obslugiwane + "; pozostawiony bez zmian"},
        PrzypadekZestawu{"utf16Zadeklarowany", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>x@y.pl</a>",
                         "strona w UTF-16" + Obslugiwane + "; pozostawiony bez zmian"},
        PrzypadekZestawu{"shiftJisZAdresem", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>x@y.pl</a>",
                         "zestaw znaków „shift_jis”: drugi bajt jego znaku może być bajtem ASCII" + Obslugiwane +
                             "; plik pozostawiony bez zmian"},
        PrzypadekZestawu{"shiftJisBezAdresu", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>x</a>", std::nullopt},
        PrzypadekZestawu{"nieznany", "<?xml version=\"1.0\" encoding=\"x-bogus\"?><a>x@y.pl</a>",
                         "nieznany zestaw znaków „x-bogus”" + Obslugiwane + "; plik pozostawiony bez zmian"}),
    [](const testing::TestParamInfo<PrzypadekZestawu> &info) { return std::string(info.param.Nazwa); });

// Step 0 draws each place's step from the seed, the address and how many
// places held it before, one written with references already among them.
TEST(PrzepisanieXmlKroki, KrokZerowyLosowanyDlaKazdegoMiejsca)
{
    // The address is long enough for different steps to give visibly different encodings.
    const std::string adres = "ann.kowalska@example.com";
    // Rewrites the address alone in one element with a fixed step and seed 0. It dereferences
    // Tresc, so it relies on the address always being changed.
    const auto krokiem = [&](int krok) { return *PrzepiszXml("<a>" + adres + "</a>", {krok, false, {}}, 0).Tresc; };
    // Has a reference already, so it stays as it is but still counts as a place holding the
    // address.
    const std::string zakodowany = "<a>ann.kowalska&#64;example.com</a>";
    const WynikPrzepisania wynik =
        PrzepiszXml(zakodowany + "<a>" + adres + "</a><a>" + adres + "</a>", {0, false, {}}, 7);
    ASSERT_TRUE(wynik.Tresc);
    // Each plain place must match the text a fixed step would give, where the step is what
    // KrokAdresu returns for this seed, address and occurrence. Two equal addresses can thus get
    // different encodings.
    EXPECT_EQ(*wynik.Tresc, zakodowany + krokiem(KrokAdresu(7, adres, 1)) + krokiem(KrokAdresu(7, adres, 2)));
}

} // namespace
