// What a rewrite must not do to files: block on a FIFO or a device, lose
// what a page is beside its content (owner, group, mode, ACL, extended
// attributes, its other names), or trip over two names of one page.

#include "ProcesPotomny.h"
#include "ProgramCli.h"
#include "StanPliku.h"
#include "StronyProbne.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

const std::string Strona = "<p><a href=\"mailto:ab@cd.ef\">x</a></p>\n";
const std::string Przepisana = "<p><a href=\"mailto:" + Adres4 + "\">x</a></p>\n";

// A run that blocks ends with timeout's status 124 instead of hanging the tests.
WynikCli UruchomZLimitem(std::vector<std::string> argumenty)
{
    JakUruchomic jak;
    jak.Przedrostek = {"timeout", "20"};
    return UruchomCli(argumenty, jak);
}

TEST(NieZwyklePliki, FifoIUrzadzenieSaZgloszoneBezCzekania)
{
    WYMAGA(Potrzeba::Fifo);
    TymczasowyFolder folder;
    const std::string fifo = folder / "rura.html";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    Zapisz(folder / "strona.html", Strona);
    const std::string powod = ": nie można odczytać pliku: nie jest zwykłym plikiem\n";

    for (const std::vector<std::string> &polecenie :
         {std::vector<std::string>{"--przepisz"}, {"--przepisz", "--sucho"}, {"--sprawdz"}}) {
        std::vector<std::string> argumenty = polecenie;
        argumenty.insert(argumenty.end(), {fifo, "/dev/null", folder.Sciezka()});
        const WynikCli wynik = UruchomZLimitem(argumenty);
        const bool sprawdzenie = polecenie.back() == "--sprawdz";
        EXPECT_EQ(wynik.Status, sprawdzenie ? 3 : 1) << polecenie.back();
        // The folder's walk meets the FIFO too.
        EXPECT_EQ(BezPodsumowania(wynik.Bledy),
                  "zaveron-cli: " + fifo + powod + "zaveron-cli: /dev/null" + powod + "zaveron-cli: " + fifo + powod +
                      (sprawdzenie ? "zaveron-cli: sprawdzone pliki: 4, znalezione adresy: 0, pominięte miejsca: 0, "
                                     "nieczytelne pliki: 3\n"
                                   : ""))
            << polecenie.back();
    }
    EXPECT_EQ(Czytaj(folder / "strona.html"), Przepisana);
    struct stat opis = {};
    ASSERT_EQ(::lstat(fifo.c_str(), &opis), 0);
    EXPECT_TRUE(S_ISFIFO(opis.st_mode));
}

struct PrzypadekZachowania
{
    const char *Nazwa;
    std::optional<Potrzeba> Wymaga;
    // Makes the page in the folder; returns the name to rewrite and every
    // name that must show the new content.
    std::function<std::pair<std::string, std::vector<std::string>>(const TymczasowyFolder &)> Przygotuj;
};

void PrintTo(const PrzypadekZachowania &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class ZachowanieStrony : public testing::TestWithParam<PrzypadekZachowania>
{
};

TEST_P(ZachowanieStrony, PrzepisanaStronaJestTymSamymPlikiem)
{
    if (GetParam().Wymaga)
        WYMAGA(*GetParam().Wymaga);
    TymczasowyFolder folder;
    const auto [przepisywana, nazwy] = GetParam().Przygotuj(folder);
    std::vector<StanPliku> przed;
    for (const std::string &nazwa : nazwy)
        przed.push_back(OpiszPlik(nazwa));

    const WynikCli wynik = UruchomCli({"--przepisz", przepisywana});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
        EXPECT_EQ(Czytaj(nazwy[i]), Przepisana) << nazwy[i];
        EXPECT_EQ(OpiszPlik(nazwy[i]), przed[i]) << nazwy[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pliki, ZachowanieStrony,
    testing::Values(
        PrzypadekZachowania{
            "wlascicielGrupaTrybAclIAtrybut", Potrzeba::AtrybutyRozszerzone,
            [](const TymczasowyFolder &folder) {
                const std::string plik = folder / "strona.html";
                Zapisz(plik, Strona);
                const std::string ktos = std::to_string(NieuprzywilejowanyUzytkownik);
                EXPECT_EQ(::chown(plik.c_str(), NieuprzywilejowanyUzytkownik, 100), 0);
                EXPECT_EQ(::chmod(plik.c_str(), 0640), 0);
                EXPECT_EQ(std::system(("setfacl -m u:" + ktos + ":rw-,g::r--,m::rw- '" + plik + "'").c_str()), 0);
                EXPECT_EQ(::setxattr(plik.c_str(), "user.zaveron", "abc", 3, 0), 0);
                return std::pair{plik, std::vector{plik}};
            }},
        PrzypadekZachowania{"dowiazaniaTwarde", std::nullopt,
                            [](const TymczasowyFolder &folder) {
                                Zapisz(folder / "a.html", Strona);
                                std::filesystem::create_hard_link(folder / "a.html", folder / "b.html");
                                return std::pair{folder / "a.html", std::vector{folder / "a.html", folder / "b.html"}};
                            }},
        PrzypadekZachowania{"dowiazanieSymboliczne", Potrzeba::DowiazaniaSymboliczne,
                            [](const TymczasowyFolder &folder) {
                                std::filesystem::create_directory(folder / "cel");
                                Zapisz(folder / "cel/strona.html", Strona);
                                std::filesystem::create_symlink("cel/strona.html", folder / "link.html");
                                return std::pair{folder / "link.html", std::vector{folder / "cel/strona.html"}};
                            }}),
    [](const testing::TestParamInfo<PrzypadekZachowania> &info) { return std::string(info.param.Nazwa); });

TEST(ZachowanieStrony, KilkaNazwJednejStronyWJednymPrzebiegu)
{
    // Names of one page are worked on one after another, in order: each
    // rewrites what the one before wrote, and none finds the page
    // "changed since it was read" by its own run.
    WYMAGA(Potrzeba::DowiazaniaSymboliczne);
    TymczasowyFolder folder;
    const std::string adres = "abcdefghijkl@mnop.pl";
    // Large enough that the names would be worked on at once if nothing
    // kept them apart.
    const std::string reszta = "<p>" + std::string(300'000, 'x') + "</p>";
    Zapisz(folder / "a.html", "<a href=\"mailto:" + adres + "\">x</a>" + reszta);
    std::filesystem::create_hard_link(folder / "a.html", folder / "b.html");
    std::filesystem::create_symlink("a.html", folder / "c.html");
    std::filesystem::create_symlink("b.html", folder / "d.html");
    const WynikCli wynik = UruchomCli({"--przepisz", "--krok", "0", "--ziarno", "10", folder.Sciezka()});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(BezPodsumowania(wynik.Bledy), "");
    // The first name rewrites the page; the others find its address
    // written already and leave it.
    Zapisz(folder / "sama.html", "<a href=\"mailto:" + adres + "\">x</a>" + reszta);
    EXPECT_EQ(UruchomCli({"--przepisz", "--krok", "0", "--ziarno", "10", folder / "sama.html"}).Status, 0);
    EXPECT_NE(Czytaj(folder / "sama.html").find("&#"), std::string::npos);
    EXPECT_EQ(Czytaj(folder / "a.html"), Czytaj(folder / "sama.html"));
}

} // namespace
