// Generated links put into pages and read back from headless Chromium:
// every combination of the three options, steps 1 to 10 and a random one,
// in a Windows-1250 page and (under the ISO option) an ISO-8859-2 page.

#include "coding/Odsylacz.h"

#include "Badanie.h"
#include "Oczekiwane.h"
#include "Teksty.h"
#include "TymczasowyFolder.h"
#include "ZiarnoTestu.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Texts as the user types them (UTF-8 here, Windows-1250 in the program).
struct PrzypadekLinku
{
    std::string Nazwa;
    std::string Adres;
    std::string Tekst;
    std::string Temat;
    std::string Obrazek = ""; // the link text is an <img> tag with this src
};

const std::vector<PrzypadekLinku> Przypadki = {
    {"zwykly", "ab@cd.ef", "Napisz do mnie", "Moja opinia"},
    {"polskie-litery", "józef.łęcki@poczta.pl", "Zażółć gęślą jaźń ĄŚŹ", "Pytanie o ofertę"},
    {"cudzyslow-ukosnik", "\"jan\\nowak\"@x.pl", "Cytat \"x\" i ukośnik \\ tu", "Q&A #5 100%"},
    {"ampersand-krzyzyk-procent", "r&d%1@x.pl", "R&D #1 w 100%", ""},
    {"obrazek", "ab@cd.ef", "<img src=\"poczta.png\" alt=\"Poczta\">", " ", "poczta.png"},
    {"spacje-w-tekscie", "ab@cd.ef", " dwie  spacje ", "a  b c"},
    {"spacja-krzyzyk-pytajnik-w-adresie", "jan kowalski#5?x@x.pl", "Napisz", "Moja opinia"},
    // What would end the unquoted href or the tag.
    {"znacznik-w-adresie-wiersze-w-temacie", "a<b>@x.pl", "Napisz", "linia1\nlinia2 'x'=`y`"},
};

struct Wariant
{
    const PrzypadekLinku *Przypadek;
    bool Iso, Szyfruj, JavaScript;
    int Krok; // 0: drawn at random
};

std::string Identyfikator(std::size_t przypadek, int opcje, int krok)
{
    return "p" + std::to_string(przypadek) + "-o" + std::to_string(opcje) + "-k" + std::to_string(krok);
}

std::string Strona(const std::string &kodowanie, const std::string &tresc)
{
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + kodowanie +
           "\"></head><body>\n" + tresc + "</body></html>\n";
}

void SprawdzOdnosnik(const OdnosnikWPrzegladarce &odnosnik, const Wariant &wariant)
{
    const PrzypadekLinku &p = *wariant.Przypadek;
    SCOPED_TRACE(odnosnik.Przypadek + " (" + p.Nazwa + ")");
    EXPECT_EQ(odnosnik.Ramka, wariant.Iso ? 1u : 0u);
    EXPECT_EQ(odnosnik.HrefAtrybut, OczekiwanyHref(p.Adres, p.Temat));

    const ListZOdnosnika list = CzytajJakProgramPocztowy(odnosnik.Url);
    EXPECT_FALSE(list.MaFragment) << odnosnik.Url;
    EXPECT_EQ(list.Adres, "mailto:" + p.Adres);
    EXPECT_EQ(list.IleParametrow, p.Temat.empty() ? 0 : 1) << odnosnik.Url;
    EXPECT_EQ(list.Temat, SpacjeNaTwarde(p.Temat));

    // A tag in the link text is markup, unless the text is encoded: then its
    // first character, the "<", is a reference and the tag shows as typed.
    if (!p.Obrazek.empty() && !wariant.Szyfruj) {
        EXPECT_EQ(odnosnik.Tekst, "");
        EXPECT_EQ(odnosnik.ZrodlaObrazow, p.Obrazek);
    } else {
        EXPECT_EQ(odnosnik.Tekst, p.Tekst);
        EXPECT_EQ(odnosnik.ZrodlaObrazow, "");
    }
}

// Every combination of the options and steps 0..10 of each case, in one
// page per code page, loaded once.
void SprawdzWChromium(const std::vector<PrzypadekLinku> &przypadki)
{
    const unsigned ziarno = ZiarnoTestu();
    SCOPED_TRACE("random steps seeded with " + std::to_string(ziarno) + " (ZAVERON_SEED)");
    std::mt19937 generator(ziarno);
    std::uniform_int_distribution<int> zeroDoDziewieciu(0, 9);
    const ZrodloLosowe losuj = [&] { return zeroDoDziewieciu(generator); };

    std::string trescCp1250;
    std::string trescIso;
    std::map<std::string, Wariant> warianty;
    for (std::size_t i = 0; i < przypadki.size(); ++i) {
        const PrzypadekLinku &p = przypadki[i];
        for (int opcje = 0; opcje < 8; ++opcje) {
            for (int krok = 0; krok <= 10; ++krok) {
                const Wariant wariant{&p, (opcje & 1) != 0, (opcje & 2) != 0, (opcje & 4) != 0, krok};
                const Ustawienia ustawienia{Cp1250ZUtf8(p.Tekst),
                                            Cp1250ZUtf8(p.Adres),
                                            Cp1250ZUtf8(p.Temat),
                                            wariant.Iso,
                                            wariant.Szyfruj,
                                            wariant.JavaScript,
                                            krok};
                const Odsylacz odsylacz = ZlozOdsylacz(ustawienia, losuj);
                ASSERT_GE(odsylacz.Krok, 1);
                ASSERT_LE(odsylacz.Krok, 10);
                const std::string id = Identyfikator(i, opcje, krok);
                (wariant.Iso ? trescIso : trescCp1250) += "<div data-case=\"" + id + "\">" + odsylacz.Kod + "</div>\n";
                warianty.emplace(id, wariant);
            }
        }
    }
    TymczasowyFolder folder;
    Zapisz(folder / "windows-1250.htm", Strona("windows-1250", trescCp1250));
    Zapisz(folder / "iso-8859-2.htm", Strona("ISO-8859-2", trescIso));

    const WynikBadania wynik =
        ZbadajWChromium(folder.Sciezka(), {folder / "windows-1250.htm", folder / "iso-8859-2.htm"});
    EXPECT_EQ(wynik.Strony[0].Kodowanie, "windows-1250");
    EXPECT_EQ(wynik.Strony[1].Kodowanie, "ISO-8859-2");

    std::map<std::string, const OdnosnikWPrzegladarce *> odnosniki;
    for (const OdnosnikWPrzegladarce &odnosnik : wynik.Odnosniki) {
        const auto wariant = warianty.find(odnosnik.Przypadek);
        if (wariant == warianty.end()) {
            ADD_FAILURE() << "a link outside its case: " << odnosnik.OuterHtml;
            continue;
        }
        EXPECT_TRUE(odnosniki.emplace(odnosnik.Przypadek, &odnosnik).second)
            << odnosnik.Przypadek << " shows more than one link";
        SprawdzOdnosnik(odnosnik, wariant->second);
    }
    EXPECT_EQ(odnosniki.size(), warianty.size()) << "some cases show no link";

    // The JavaScript form writes the very element that the plain form holds.
    for (const auto &[id, wariant] : warianty) {
        if (!wariant.JavaScript || wariant.Krok == 0)
            continue;
        const std::size_t przypadek = static_cast<std::size_t>(wariant.Przypadek - przypadki.data());
        const int opcjeBezSkryptu = (wariant.Iso ? 1 : 0) | (wariant.Szyfruj ? 2 : 0);
        const auto zeSkryptem = odnosniki.find(id);
        const auto bezSkryptu = odnosniki.find(Identyfikator(przypadek, opcjeBezSkryptu, wariant.Krok));
        if (zeSkryptem != odnosniki.end() && bezSkryptu != odnosniki.end()) {
            EXPECT_EQ(zeSkryptem->second->OuterHtml, bezSkryptu->second->OuterHtml) << id;
        }
    }
}

} // namespace

TEST(OdsylaczWPrzegladarce, KazdaKombinacjaOpcjiIKrokuPokazujeOczekiwanyOdnosnik) { SprawdzWChromium(Przypadki); }

// In the ISO-8859-2 page an unencoded "ś", "ą" or "ź" of the address or the
// subject must still read as itself.
TEST(OdsylaczWPrzegladarce, PolskieLiteryAdresuITematuWStronieIso)
{
    SprawdzWChromium({{"s-a-z-w-adresie-i-temacie", "ślązak@źródło.pl", "Napisz", "Świetna strona"}});
}
