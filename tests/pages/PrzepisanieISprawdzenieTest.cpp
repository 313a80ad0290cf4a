// The rewrite and the check read an address alike: after --przepisz,
// --sprawdz finds only the addresses the rewrite reported as left.
#include "pages/Przepisywanie.h"
#include "pages/PrzepisywanieXml.h"
#include "pages/SprawdzanieStron.h"

#include "OpisPozostawionych.h"
#include "ZdekodowanyXml.h"
#include "ZiarnoTestu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Draws random HTML pages and XML feeds from one generator, so a given seed yields the same
// sequence of documents. Strona and Kanal share that generator's state, so the order of calls
// changes what each one returns.
class Strony final
{
public:
    explicit Strony(unsigned ziarno) : FLos(ziarno) {}

    std::string Strona()
    {
        // Line endings vary so that both sides must count lines alike for "\n", "\r\n" and a lone
        // "\r". A space keeps two places on one line.
        static constexpr const char *Konce[] = {"\n", "\r\n", "\r", " "};
        std::string strona = "<!DOCTYPE html><meta charset=utf-8>";
        for (int i = Liczba(1, 6); i > 0; --i)
            strona.append(Miejsce()).append(Konce[Liczba(0, 3)]);
        return strona;
    }

    // A feed of the places XML has, addresses written with a reference
    // here and there among them.
    std::string Kanal()
    {
        static constexpr const char *Konce[] = {"\n", "\r\n", "\r", " "};
        std::string kanal = "<?xml version=\"1.0\"?>\n<rss><channel>";
        for (int i = Liczba(1, 6); i > 0; --i)
            kanal.append(MiejsceXml()).append(Konce[Liczba(0, 3)]);
        return kanal + "</channel></rss>";
    }

private:
    // An address, at times with one of its ASCII characters a reference.
    std::string AdresXml()
    {
        std::string adres = Adres();
        if (Liczba(0, 2) == 0) {
            const std::size_t p = static_cast<std::size_t>(Liczba(0, static_cast<int>(adres.size()) - 1));
            if (static_cast<unsigned char>(adres[p]) < 0x80)
                adres.replace(p, 1, "&#" + std::to_string(static_cast<int>(adres[p])) + ";");
        }
        return adres;
    }

    std::string MiejsceXml()
    {
        // Cases 3, 4, 5 and 7 use Adres, not AdresXml, because CDATA, comments, processing
        // instructions and names do not resolve references. In case 7 the address itself is an
        // element name.
        switch (Liczba(0, 7)) {
        case 0: return "<author>" + AdresXml() + " (Ann)</author>";
        case 1: return "<link href=\"mailto:" + AdresXml() + "\" title='" + AdresXml() + "'/>";
        case 2:
            // The address sits in escaped HTML link markup, once in its href and once as its text.
            return "<description>&lt;a href=\"mailto:" + AdresXml() + "\"&gt;" + AdresXml() +
                   "&lt;/a&gt;</description>";
        case 3: return "<content><![CDATA[" + Adres() + "]]></content>";
        case 4: return "<!-- " + Adres() + " -->";
        case 5: return "<?pi " + Adres() + "?>";
        case 6: return "<email>" + AdresXml() + "&amp;" + AdresXml() + "</email>";
        default: return "<" + Adres() + "/>";
        }
    }

    // Both bounds are inclusive.
    int Liczba(int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(FLos); }

    template <std::size_t N> const char *Jeden(const char *const (&z)[N]) { return z[Liczba(0, N - 1)]; }

    // Characters of names and domains, letters beyond ASCII among them,
    // and a few that are neither.
    std::string Znaki(int od, int do_, bool litery)
    {
        // Wszystkie mixes ASCII name characters, letters beyond ASCII and symbols such as "×" and
        // "—". Litery holds letters only and is used for the part after the dot.
        static constexpr const char *Wszystkie[] = {
            "a", "Z", "q", "0", "7", ".", "_", "%", "+", "-", "µ", "ß",
            "ł", "Ł", "α", "Ω", "д", "Ж", "ё", "ª", "º", "×", "—", "€",
        };
        static constexpr const char *Litery[] = {"a", "Z", "µ", "ß", "ł", "α", "д", "ª"};
        std::string znaki;
        for (int i = Liczba(od, do_); i > 0; --i)
            znaki += litery ? Jeden(Litery) : Jeden(Wszystkie);
        return znaki;
    }

    std::string Adres()
    {
        // "%40" is an "@" to the harvester.
        std::string adres =
            Znaki(0, 2, false) + Znaki(0, 3, false) + (Liczba(0, 5) ? (Liczba(0, 4) ? "@" : "%40") : "");
        adres += Znaki(1, 3, false) + "." + Znaki(2, 3, true) + Znaki(0, 2, false);
        // One draw in four appends another address after a space, recursively, so a place may hold
        // several addresses.
        return Liczba(0, 3) ? adres : adres + " " + Adres();
    }

    std::string Miejsce()
    {
        // Cases 9 to 13 reach foreign content, raw-text and escapable raw-text elements, end tags
        // with attributes, and tags whose name is an address.
        switch (Liczba(0, 14)) {
        case 9: return "<input value='" + Adres() + "' " + Adres() + "=1><object data=\"mailto:" + Adres() + "\">";
        case 10: return "<svg><a href=\"mailto:" + Adres() + "\">" + Adres() + "</a><![CDATA[" + Adres() + "]]></svg>";
        case 11: return "<math><mi>" + Adres() + "</mi></math><textarea>" + Adres() + "</textarea>";
        case 12: return "<xmp>" + Adres() + "</xmp></p title=\"" + Adres() + "\"><" + Adres() + ">";
        case 13: return "<noscript>" + Adres() + "</noscript><title>" + Adres() + "</title" + Adres() + ">";
        case 0: return "<p>" + Adres() + "</p>";
        case 1: return "<img alt=\"" + Adres() + "\" title='" + Adres() + "'>";
        case 2: return "<div data-x=\"" + Adres() + "\">" + Adres() + "</div>";
        case 3: return "<a href=\"mailto:" + Adres() + "\">" + Adres() + "</a>";
        case 4: return "<a href=\"mailto:" + Adres() + "?subject=" + Adres() + "\">x</a>";
        case 5: return "<script>var s = \"" + Adres() + "\";</script>";
        case 6: return "<style>/* " + Adres() + " */</style>";
        case 7: return "<!-- " + Adres() + " -->";
        case 8: return "<script type=\"application/ld+json\">{\"email\": \"" + Adres() + "\"}</script>";
        // The page ends inside a tag.
        default: return "<a href=\"mailto:" + Adres() + "\" title=" + Adres();
        }
    }

    std::mt19937 FLos;
};

// At the script level, whatever is not a protected element keeps
// references and is reported: neither the check nor one that decodes
// references and escapes first finds an address on a line with no report.
void SprawdzPoziomSkryptu(const std::string &strona, int krok, std::uint32_t ziarno)
{
    // The script protection is used, with the plain rewrite's step and the drawn seed.
    OpcjePrzepisywania opcje{krok, false, {}};
    opcje.Ochrona = SposobOchrony::Skrypt;
    const WynikPrzepisania wynik = PrzepiszStrone(strona, opcje, ziarno);
    ASSERT_FALSE(wynik.Blad) << *wynik.Blad;
    const std::string przepisana = wynik.Tresc.value_or(strona);
    // A second rewrite of the output must change nothing, so nothing the first rewrite left is
    // still rewritable.
    ASSERT_EQ(PrzepiszStrone(przepisana, opcje, ziarno).Tresc, std::nullopt) << strona;
    // The check runs once on the page as it is, and once after decoding references and escapes
    // first.
    for (const bool dekoduj : {false, true}) {
        SprawdzonyPlik plik;
        SprawdzStrone(przepisana, dekoduj, plik);
        ASSERT_FALSE(plik.Blad);
        for (const AdresNaStronie &znaleziony : plik.Adresy) {
            const std::string linia = std::to_string(znaleziony.Adres.Linia) + ": ";
            // Decoded, an address may read otherwise than the rewrite wrote it: its line tells.
            const std::string zgloszony = dekoduj ? linia : linia + znaleziony.Adres.Adres + ": ";
            const auto naLinii = [&](const std::vector<std::string> &raporty) {
                return std::any_of(raporty.begin(), raporty.end(),
                                   [&](const std::string &r) { return r.starts_with(zgloszony); });
            };
            // A find counts as reported if a left-address report or a note starts with its line
            // and, when undecoded, its address.
            ASSERT_TRUE(naLinii(Opisy(wynik.Pozostawione)) || naLinii(wynik.Uwagi))
                << "script level, decoded " << dekoduj << ", step " << krok << ": " << strona
                << "\nrewritten: " << przepisana << "\nfound: " << znaleziony.Adres.Linia << ": "
                << znaleziony.Adres.Adres;
        }
    }
}

TEST(PrzepisanieISprawdzenie, SprawdzenieZnajdujeTylkoToCoPrzepisanieZglosiloJakoPozostawione)
{
    // The seed is printed with every failure so the same sequence of pages can be drawn again.
    const unsigned ziarno = ZiarnoTestu();
    SCOPED_TRACE("pages drawn with seed " + std::to_string(ziarno) + " (ZAVERON_SEED)");
    Strony strony(ziarno);
    // Steps come from a second generator, so drawing them does not shift the pages drawn.
    std::mt19937 kroki(ziarno);
    for (int numer = 0; numer < 2000; ++numer) {
        const std::string strona = strony.Strona();
        const OpcjePrzepisywania opcje{std::uniform_int_distribution<int>(1, 10)(kroki), false, {}};
        // This rewrite uses seed 0; only the script level below uses the drawn seed.
        const WynikPrzepisania wynik = PrzepiszStrone(strona, opcje, 0);
        ASSERT_FALSE(wynik.Blad) << *wynik.Blad;
        SprawdzonyPlik plik;
        SprawdzStrone(wynik.Tresc.value_or(strona), false, plik);
        ASSERT_FALSE(plik.Blad);
        for (const AdresNaStronie &znaleziony : plik.Adresy) {
            // This is the same "LINE: ADDRESS: " prefix that Opis produces, so a left report
            // matches by plain prefix.
            const std::string zgloszony = std::to_string(znaleziony.Adres.Linia) + ": " + znaleziony.Adres.Adres + ": ";
            // A mailto URL with a character it cannot encode is left whole,
            // and that note names its line.
            const std::vector<std::string> pozostawione = Opisy(wynik.Pozostawione);
            const bool jest = std::any_of(pozostawione.begin(), pozostawione.end(),
                                          [&](const std::string &p) { return p.starts_with(zgloszony); }) ||
                              std::any_of(wynik.Uwagi.begin(), wynik.Uwagi.end(), [&](const std::string &u) {
                                  // Such a note is matched by its line and its closing words only.
                                  return u.starts_with(std::to_string(znaleziony.Adres.Linia) + ": ") &&
                                         u.ends_with("pozostawiony bez zmian");
                              });
            ASSERT_TRUE(jest) << "page " << numer << ", step " << opcje.Krok << ": " << strona
                              << "\nrewritten: " << wynik.Tresc.value_or(strona) << "\nfound: " << zgloszony;
        }
        SprawdzPoziomSkryptu(strona, opcje.Krok, ziarno);
        // A failed ASSERT in SprawdzPoziomSkryptu returns only from that function, so the test
        // stops here instead of drawing more pages.
        if (HasFatalFailure())
            return;
    }
}

// And so for feeds, whose meaning the rewrite keeps: the same pieces, the
// same characters in text and attribute values.
TEST(PrzepisanieISprawdzenie, KanalSprawdzanyJakPrzepisanyIZnaczyToSamo)
{
    const unsigned ziarno = ZiarnoTestu();
    SCOPED_TRACE("feeds drawn with seed " + std::to_string(ziarno) + " (ZAVERON_SEED)");
    Strony strony(ziarno);
    std::mt19937 kroki(ziarno);
    for (int numer = 0; numer < 2000; ++numer) {
        const std::string kanal = strony.Kanal();
        const OpcjePrzepisywania opcje{std::uniform_int_distribution<int>(1, 10)(kroki), false, {}};
        const WynikPrzepisania wynik = PrzepiszXml(kanal, opcje, 0);
        ASSERT_FALSE(wynik.Blad) << *wynik.Blad;
        // Feeds may produce no notes at all, unlike pages.
        ASSERT_EQ(wynik.Uwagi, std::vector<std::string>{});
        const std::string przepisany = wynik.Tresc.value_or(kanal);
        // Comparing decoded forms lets the rewrite add references while still requiring the same
        // text and attribute values.
        ASSERT_EQ(ZdekodowanyXml(przepisany), ZdekodowanyXml(kanal)) << kanal << "\nrewritten: " << przepisany;
        // The rewritten feed must also be left unchanged by a second rewrite.
        ASSERT_EQ(PrzepiszXml(przepisany, opcje, 0).Tresc, std::nullopt) << przepisany;

        // Before: what the check calls fixable is what the rewrite does not report.
        SprawdzonyPlik przed;
        SprawdzXml(kanal, false, przed);
        std::vector<std::string> nienaprawialne;
        // When DoPrzepisania is false, the check marks an address the rewrite cannot encode. Its
        // "LINE: ADDRESS" is collected in the order found.
        for (const AdresNaStronie &znaleziony : przed.Adresy)
            if (!znaleziony.Miejsce.DoPrzepisania)
                nienaprawialne.push_back(std::to_string(znaleziony.Adres.Linia) + ": " + znaleziony.Adres.Adres);
        std::vector<std::string> zgloszone;
        for (const PozostawionyAdres &pozostawiony : wynik.Pozostawione)
            zgloszone.push_back(std::to_string(pozostawiony.Linia) + ": " + pozostawiony.Adres);
        // This is vector equality, so the rewrite must report the same addresses, in the same
        // order, and no others.
        ASSERT_EQ(zgloszone, nienaprawialne) << kanal;

        // After: only what was reported.
        SprawdzonyPlik po;
        SprawdzXml(przepisany, false, po);
        std::vector<std::string> znalezione;
        for (const AdresNaStronie &znaleziony : po.Adresy)
            znalezione.push_back(std::to_string(znaleziony.Adres.Linia) + ": " + znaleziony.Adres.Adres);
        // After the rewrite, the check must find exactly the reported addresses, in the same
        // order, and nothing else.
        ASSERT_EQ(znalezione, zgloszone) << "feed " << numer << ", step " << opcje.Krok << ": " << kanal
                                         << "\nrewritten: " << przepisany;
    }
}

} // namespace
