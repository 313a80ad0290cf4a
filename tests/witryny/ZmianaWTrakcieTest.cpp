// A page that another program changes between its reading and its
// replacement is left as that program left it, and reported; the run goes
// on with the other pages.
#include "files/PlikZwykly.h"

#include "ProcesPotomny.h"
#include "StronyProbne.h"
#include "TymczasowyFolder.h"
#include "witryny/CzytanieStron.h"
#include "witryny/PrzepisywanieStron.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The page holds one mailto address, and a run rewrites it to Adres4, which gives Przepisana;
// comparing a file with these two shows whether it was rewritten or left alone.
const std::string Strona = "<p><a href=\"mailto:ab@cd.ef\">x</a></p>\n";
const std::string Przepisana = "<p><a href=\"mailto:" + Adres4 + "\">x</a></p>\n";

// One way another program can change the page between the run's reading of it and its replacement,
// with the page's expected bytes afterwards.
struct PrzypadekZmiany
{
    const char *Nazwa;
    std::function<void(const std::string &strona)> Zmiana; // what the other program does
    std::optional<std::string> Potem;                      // the page after the run; nothing: gone
};

// Lets gtest print a case by its name in failure messages and test names, not as raw bytes.
void PrintTo(const PrzypadekZmiany &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class ZmianaWTrakcie : public testing::TestWithParam<PrzypadekZmiany>
{
};

TEST_P(ZmianaWTrakcie, StronaZostajeJakJaZostawionoIJestZgloszona)
{
    TymczasowyFolder folder;
    const std::string zmieniana = folder / "zmieniana.html";
    const std::string inna = folder / "inna.html";
    Zapisz(zmieniana, Strona);
    Zapisz(inna, Strona);
    Postarz(zmieniana, 3600);

    OpcjePrzepisywaniaStron opcje;
    // With one thread the results come in the order of the paths given, which the checks on
    // wyniki[0] and wyniki[1] rely on.
    opcje.Watki = 1;
    // The hook runs just before a page is replaced. Only the changed page gets the change, and the
    // assertion also fails the test if the child's marker does not come back.
    opcje.PrzedZastapieniem = [&](const std::string &sciezka) {
        if (sciezka != zmieniana)
            return;
        // Another process, as another program would be.
        ASSERT_EQ(WProcesiePotomnym(
                      [&] {
                          GetParam().Zmiana(sciezka);
                          // This marker comes back only if the change ran to its end in the child.
                          return std::string("zmieniona");
                      },
                      false),
                  "zmieniona");
    };
    std::vector<PrzepisanyPlik> wyniki;
    PrzepiszStrony({zmieniana, inna}, opcje, [&](PrzepisanyPlik &&plik) { wyniki.push_back(std::move(plik)); });

    // Both pages must give a result. The changed one fails with the changed-file reason, and the
    // other one still succeeds, so one page's failure does not stop the run.
    ASSERT_EQ(wyniki.size(), 2u);
    EXPECT_EQ(wyniki[0].Blad, "nie można zapisać pliku: " + std::string(PowodZmienionyPlik));
    EXPECT_FALSE(wyniki[0].Udany());
    EXPECT_TRUE(wyniki[1].Udany()) << wyniki[1].Blad.value_or("");
    // An empty Potem means the change removed the page, so the run must not have written it back.
    if (GetParam().Potem)
        EXPECT_EQ(Czytaj(zmieniana), *GetParam().Potem);
    else
        EXPECT_FALSE(std::filesystem::exists(zmieniana));
    EXPECT_EQ(Czytaj(inna), Przepisana);
}

// The cases are text appended, bytes overwritten in place with the size unchanged, the file
// deleted, and the file replaced through a rename.
INSTANTIATE_TEST_SUITE_P(
    Strony, ZmianaWTrakcie,
    testing::Values(PrzypadekZmiany{"dopisana",
                                    [](const std::string &strona) {
                                        std::ofstream(strona, std::ios::app | std::ios::binary) << "<p>dopisane</p>\n";
                                    },
                                    Strona + "<p>dopisane</p>\n"},
                    PrzypadekZmiany{"zmienionaNaMiejscuTejSamejDlugosci",
                                    [](const std::string &strona) {
                                        // Opening with in and out keeps the content and writes
                                        // "<P>" over the first three bytes, so the page keeps its
                                        // length.
                                        std::fstream plik(strona, std::ios::in | std::ios::out);
                                        plik << "<P>";
                                    },
                                    "<P>" + Strona.substr(3)},
                    PrzypadekZmiany{"usunieta", [](const std::string &strona) { std::remove(strona.c_str()); },
                                    std::nullopt},
                    PrzypadekZmiany{"zastapionaInnymPlikiem",
                                    [](const std::string &strona) {
                                        Zapisz(strona + ".nowa", "<p>nowa</p>");
                                        // After the rename the path names a different file, while
                                        // the one the run read is gone.
                                        std::filesystem::rename(strona + ".nowa", strona);
                                    },
                                    "<p>nowa</p>"}),
    [](const testing::TestParamInfo<PrzypadekZmiany> &info) { return std::string(info.param.Nazwa); });

TEST(DuzeStrony, NastepnaJestCzytanaDopieroPoPoprzedniej)
{
    // Pages over the memory budget are held one at a time: the second is
    // read only once the first is done, so what happens to it meanwhile is
    // what the run reads.
    const std::string reszta(CzytanieStron::Budzet, ' ');
    TymczasowyFolder folder;
    Zapisz(folder / "a.html", Strona + reszta);
    Zapisz(folder / "b.html", Strona + reszta);
    OpcjePrzepisywaniaStron opcje;
    // Two threads, yet b must be read only after a has been replaced, or the text appended in a's
    // hook would not be in b's result.
    opcje.Watki = 2;
    opcje.PrzedZastapieniem = [&](const std::string &sciezka) {
        // This appends to b while a is being replaced. If b had already been read, its result
        // would lack the appended text or b would be reported as changed.
        if (sciezka == folder / "a.html")
            std::ofstream(folder / "b.html", std::ios::app) << "<p>dopisane</p>";
    };
    std::vector<PrzepisanyPlik> wyniki;
    PrzepiszStrony({folder / "a.html", folder / "b.html"}, opcje,
                   [&](PrzepisanyPlik &&plik) { wyniki.push_back(std::move(plik)); });
    ASSERT_EQ(wyniki.size(), 2u);
    EXPECT_TRUE(wyniki[0].Udany() && wyniki[1].Udany()) << wyniki[1].Blad.value_or("");
    EXPECT_TRUE(Czytaj(folder / "a.html") == Przepisana + reszta);
    // b is rewritten with the appended text still at its end.
    EXPECT_TRUE(Czytaj(folder / "b.html") == Przepisana + reszta + "<p>dopisane</p>");
}

} // namespace
