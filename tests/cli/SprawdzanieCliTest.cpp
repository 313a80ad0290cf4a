// "zaveron-cli --sprawdz": what a harvester would take from the raw bytes.
#include "ProgramCli.h"
#include "StronyProbne.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

namespace {

struct PrzypadekSprawdzenia
{
    const char *Opis;
    std::string Tresc;
    std::string Znalezione; // lines after "FILE:"
};

class SprawdzenieStrony : public testing::TestWithParam<PrzypadekSprawdzenia>
{
};

TEST_P(SprawdzenieStrony, WypisujePlikWierszIAdres)
{
    TymczasowyFolder folder;
    const std::string plik = folder / "strona.html";
    Zapisz(plik, GetParam().Tresc);
    const WynikCli wynik = UruchomCli({"--sprawdz", plik});

    std::string oczekiwane;
    for (std::size_t od = 0; od < GetParam().Znalezione.size();) {
        const std::size_t koniec = GetParam().Znalezione.find('\n', od) + 1;
        oczekiwane += plik + ":" + GetParam().Znalezione.substr(od, koniec - od);
        od = koniec;
    }
    EXPECT_EQ(wynik.Wyjscie, oczekiwane);
    EXPECT_EQ(wynik.Status, oczekiwane.empty() ? 0 : 1);
    EXPECT_EQ(wynik.Bledy, "");
}

INSTANTIATE_TEST_SUITE_P(
    Strony, SprawdzenieStrony,
    testing::Values(
        PrzypadekSprawdzenia{"czystaStrona", "<p>Napisz: <a href=\"mailto:" + Adres4 + "\">&#97;b@c</a></p>\n", ""},
        PrzypadekSprawdzenia{"tekstAtrybutIMailto",
                             "<p>\n  jan.kowalski@example.com.pl, ala_1+x@sub-domena.pl\r\n"
                             "<img alt=\"Ab.Cd@Ef.GH\"><a href=\"mailto:ab@cd.ef?subject=x\">mnie</a>\n",
                             "2: jan.kowalski@example.com.pl\n2: ala_1+x@sub-domena.pl\n3: Ab.Cd@Ef.GH\n3: ab@cd.ef\n"},
        PrzypadekSprawdzenia{"komentarzISkrypt",
                             "<!-- stary: ab@cd.ef -->\n<script>var a = 'x' + '@' + 'y.pl', b = \"q@r.st\";</script>",
                             "1: ab@cd.ef\n2: q@r.st\n"},
        PrzypadekSprawdzenia{"odwolaniaNieSaRozwijane", "ab&#64;cd.ef ab@cd&#46;ef &#97;b@cd.e&#102 ab@cd.e", ""},
        PrzypadekSprawdzenia{"koniecDomeny", "x@cd.ef. y@1.2.3 z@cd.ef2 -@-.--.museum",
                             "1: x@cd.ef\n1: z@cd.ef\n1: -@-.--.museum\n"}),
    [](const testing::TestParamInfo<PrzypadekSprawdzenia> &info) { return std::string(info.param.Opis); });

TEST(SprawdzenieStron, PoPrzepisaniuZostajaTylkoAdresyPozaOdsylaczami)
{
    TymczasowyFolder folder;
    const std::string plik = folder / "strona.html";
    Zapisz(plik, "<a href=\"mailto:jan.kowalski@example.com\">jan.kowalski@example.com</a>\n"
                 "<a href=mailto:ab@cd.ef?subject=Pytanie>Napisz</a>\n"
                 "<!-- ab@cd.ef -->\n");
    ASSERT_EQ(UruchomCli({"--sprawdz", plik}).Wyjscie, plik + ":1: jan.kowalski@example.com\n" + plik +
                                                           ":1: jan.kowalski@example.com\n" + plik + ":2: ab@cd.ef\n" +
                                                           plik + ":3: ab@cd.ef\n");

    ASSERT_EQ(UruchomCli({"--przepisz", "--szyfruj-tresc", plik}).Status, 0);
    const WynikCli wynik = UruchomCli({"--sprawdz", plik});
    EXPECT_EQ(wynik.Wyjscie, plik + ":3: ab@cd.ef\n");
    EXPECT_EQ(wynik.Status, 1);
}

TEST(SprawdzenieStron, KilkaPlikowIPlikNieczytelny)
{
    TymczasowyFolder folder;
    Zapisz(folder / "a.html", "ok");
    Zapisz(folder / "b.html", "\n\nab@cd.ef");
    const WynikCli czyste = UruchomCli({"--sprawdz", folder / "a.html"});
    EXPECT_EQ(czyste.Status, 0);
    EXPECT_EQ(czyste.Wyjscie, "");

    const WynikCli wynik = UruchomCli({"--sprawdz", folder / "a.html", folder / "nie-ma.html", folder / "b.html"});
    EXPECT_EQ(wynik.Status, 1);
    EXPECT_EQ(wynik.Wyjscie, folder / "b.html" + ":3: ab@cd.ef\n");
    EXPECT_EQ(wynik.Bledy,
              "zaveron-cli: " + folder / "nie-ma.html" + ": nie można odczytać pliku: nie ma takiego pliku\n");

    // A missing page alone is no clean page either.
    EXPECT_EQ(UruchomCli({"--sprawdz", folder / "nie-ma.html"}).Status, 1);
}

} // namespace
