// Hostile pages rewritten in a child whose address space is capped at a
// few times the page: the rewrite ends, and leaves the page whole.
#include "pages/Przepisywanie.h"

#include "PodSanitizerem.h"
#include "Powtorz.h"
#include "ProcesPotomny.h"
#include "TylkoPosix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {

// Every page opens and ends with the same link, so a rewrite that stops early or drops the tail
// leaves the last link unencoded. The middle of each page is what makes the parse costly.
std::string Strona(int ktora)
{
    const std::string odsylacz = "<a href=mailto:ab@cd.ef>x</a>";
    switch (ktora) {
    case 0: return odsylacz + Powtorz("<table><tr><td>", 30000) + odsylacz;
    case 1: return odsylacz + Powtorz("<div>", 100000) + odsylacz;
    // Inside SVG there are 100000 nested "<g>" tags, then 100000 end tags for an element never
    // opened.
    case 3: return odsylacz + "<svg>" + Powtorz("<g>", 100000) + Powtorz("</x>", 100000) + "</svg>" + odsylacz;
    // The filler repeats pieces of the address without an "@", and the paragraph ends with a real
    // address in its text.
    case 4: return odsylacz + "<p>" + Powtorz("Tom i Jerry ab cd ef ", 40000) + "ab@cd.ef</p>" + odsylacz;
    // Index 2 lands here. Its first link is only an opening tag, followed by 100000 "<b>" tags
    // with distinct ids that are never closed.
    default: {
        std::string strona = "<a href=mailto:ab@cd.ef>";
        for (int i = 0; i < 100000; ++i)
            strona += "<b id=" + std::to_string(i) + ">";
        return strona + Powtorz("<p>", 1000) + odsylacz;
    }
    }
}

class WrogaStrona : public testing::TestWithParam<int>
{
};

TEST_P(WrogaStrona, PrzepisanaWOgraniczonejPamieci)
{
    if (PodSanitizerem)
        GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
    WYMAGA(Potrzeba::LimitPamieci);
    const std::optional<std::string> wynik = WProcesiePotomnym(
        [] {
            const std::string strona = Strona(GetParam());
            // The page, a rewritten copy and a few MB; the page is already in.
            if (!OgraniczPrzestrzenAdresowa(2 * strona.size() + (8u << 20)))
                return std::string("no address-space limit");
            // An allocation past the cap throws bad_alloc. This is turned into a result of its
            // own, so the child reports it instead of terminating.
            try {
                const WynikPrzepisania wynik = PrzepiszStrone(strona, {4, true, {}}, 0);
                std::string oczekiwana = strona;
                const std::string stary = "<a href=mailto:ab@cd.ef>x</a>";
                const std::string nowy = "<a href=mailto:&#97;b@c&#100;.ef>&#120;</a>";
                // The last link is found from the end. The first link is matched separately
                // because on the default page it is only the 24-character opening tag.
                oczekiwana.replace(oczekiwana.rfind(stary), stary.size(), nowy);
                if (oczekiwana.compare(0, stary.size(), stary) == 0)
                    oczekiwana.replace(0, stary.size(), nowy);
                else
                    oczekiwana.replace(0, 24, "<a href=mailto:&#97;b@c&#100;.ef>");
                // Only page 4 holds the address in paragraph text, and it is encoded with the same
                // step.
                const std::string wTekscie = "ab@cd.ef</p>";
                if (const std::size_t adres = oczekiwana.rfind(wTekscie); adres != std::string::npos)
                    oczekiwana.replace(adres, wTekscie.size(), "&#97;b@c&#100;.ef</p>");
                return std::string(wynik.Tresc == oczekiwana ? "whole" : "changed otherwise");
            } catch (const std::bad_alloc &) {
                return std::string("out of memory");
            }
        },
        false, 60);
    // Any other string, or no result at all from the child, fails the test.
    EXPECT_EQ(wynik, "whole");
}

constexpr const char *NazwyStron[] = {"tabele", "zagniezdzoneDivy", "formatowanieIAkapity",
                                      "zagniezdzoneSvgIObceZnacznikiKoncowe", "dlugiAkapitZAdresem"};

// Each name is looked up in NazwyStron by the parameter, which runs from 0 to 4.
INSTANTIATE_TEST_SUITE_P(Strony, WrogaStrona, testing::Values(0, 1, 2, 3, 4),
                         [](const testing::TestParamInfo<int> &info) { return std::string(NazwyStron[info.param]); });

// Long runs of characters that addresses are made of, in each place where
// the rewrite looks for addresses, and a short address after them: the
// rewrite keeps no more of a run than of a short text, so that it needs
// the page, its rewritten copy and a constant.
struct DlugiCiag
{
    const char *Nazwa, *Przed, *Kawalek, *Po;
    const char *PrzedPrzepisane = nullptr; // when the rewrite changes it
};

class CiagZnakowAdresu : public testing::TestWithParam<DlugiCiag>
{
};

TEST_P(CiagZnakowAdresu, PrzepisanyWPamieciStronyIStalej)
{
    if (PodSanitizerem)
        GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
    WYMAGA(Potrzeba::LimitPamieci);
    const std::optional<std::string> wynik = WProcesiePotomnym(
        [] {
            const DlugiCiag &ciag = GetParam();
            // 4 << 20 is 4194304 bytes. A five-character chunk such as "&#64;" repeats 838860
            // times, giving 4194300 bytes.
            const std::string srodek = Powtorz(ciag.Kawalek, (4 << 20) / static_cast<int>(std::strlen(ciag.Kawalek)));
            const std::string strona = std::string(ciag.Przed).append(srodek).append(ciag.Po).append(" ab@cd.ef");
            // The run itself must come out unchanged. Only the address after it is rewritten, plus
            // the opening tag on the link case.
            const std::string oczekiwana = std::string(ciag.PrzedPrzepisane ? ciag.PrzedPrzepisane : ciag.Przed)
                                               .append(srodek)
                                               .append(ciag.Po)
                                               .append(" &#97;b@c&#100;.ef");
            // The page and its rewritten copy are in already.
            if (!OgraniczPrzestrzenAdresowa(strona.size() + (8u << 20)))
                return std::string("no address-space limit");
            try {
                // The step is 4, as above, so the encoded tail address is the same.
                const WynikPrzepisania wynik = PrzepiszStrone(strona, {4, false, {}}, 0);
                return std::string(wynik.Tresc == oczekiwana ? "whole" : "changed otherwise");
            } catch (const std::bad_alloc &) {
                return std::string("out of memory");
            }
        },
        false, 60);
    EXPECT_EQ(wynik, "whole");
}

INSTANTIATE_TEST_SUITE_P(
    Ciagi, CiagZnakowAdresu,
    testing::Values(DlugiCiag{"malpyWTekscie", "<p>", "a@", "</p>"}, DlugiCiag{"kropkiWDomenie", "<p>x@", "a.", "</p>"},
                    DlugiCiag{"literyPrzedMalpa", "<p>", "a", "@</p>"},
                    DlugiCiag{"odwolaniaDoMalpy", "<p>", "&#64;", "</p>"},
                    DlugiCiag{"malpyWAtrybucie", "<p title=\"", "a@", "\">x</p>"},
                    DlugiCiag{"malpyWTekscieOdsylacza", "<a href=mailto:ab@cd.ef>", "a@", "</a>",
                              "<a href=mailto:&#97;b@c&#100;.ef>"},
                    DlugiCiag{"malpyWJsonLd", "<script type=application/ld+json>\"", "a@", "\"</script>"},
                    DlugiCiag{"malpyWSkrypcie", "<script>", "a@", "</script>"}),
    [](const testing::TestParamInfo<DlugiCiag> &info) { return std::string(info.param.Nazwa); });

} // namespace
