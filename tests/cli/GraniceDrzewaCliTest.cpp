// What a run may touch: links among the pages lead only into the folder it
// was given, temporary files that killed runs left go, and a page that
// does not fit in memory fails alone.
#include "files/PlikTymczasowy.h"

#include "PodSanitizerem.h"
#include "ProcesPotomny.h"
#include "ProgramCli.h"
#include "StronyProbne.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A page with one mailto link. Przepisana is what a rewrite makes of it, with Adres4 from
// StronyProbne.
const std::string Strona = "<p><a href=\"mailto:ab@cd.ef\">x</a></p>\n";
const std::string Przepisana = "<p><a href=\"mailto:" + Adres4 + "\">x</a></p>\n";

bool Zawiera(const std::string &tekst, const std::string &fragment)
{
    return tekst.find(fragment) != std::string::npos;
}

// One way of pointing the run at a page that is a symlink leading out of the site folder.
struct PrzypadekDowiazania
{
    const char *Opis;
    std::vector<std::string> Opcje; // before the folder or page
    bool CalaWitryna;               // the folder given, or the linked page alone
    bool PozaZmieniona;             // the file outside is rewritten
};

// Makes gtest print the case's Opis instead of raw bytes.
void PrintTo(const PrzypadekDowiazania &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Opis; }

class DowiazaniePozaFolder : public testing::TestWithParam<PrzypadekDowiazania>
{
};

// Builds a site with two links into its tree, one relative and one absolute, and about.html, which
// links out to ../poza/app.env. It then checks whether the file outside gets rewritten.
TEST_P(DowiazaniePozaFolder, StronaZostajeIJestZgloszonaChybaZeUzytkownikChce)
{
    WYMAGA(Potrzeba::DowiazaniaSymboliczne);
    const PrzypadekDowiazania &przypadek = GetParam();
    TymczasowyFolder folder;
    const std::string witryna = folder / "witryna";
    std::filesystem::create_directories(witryna + "/pod");
    std::filesystem::create_directories(folder / "poza");
    Zapisz(witryna + "/index.html", Strona);
    Zapisz(folder / "poza/app.env", Strona);
    // Into the tree, relative and absolute: followed as always.
    ASSERT_EQ(symlink("../index.html", (witryna + "/pod/wewnatrz.html").c_str()), 0);
    ASSERT_EQ(symlink((witryna + "/index.html").c_str(), (witryna + "/bezwzgledny.html").c_str()), 0);
    // Out of it: another user's file linked in as a page.
    ASSERT_EQ(symlink("../poza/app.env", (witryna + "/about.html").c_str()), 0);

    std::vector<std::string> argumenty = {"--przepisz"};
    argumenty.insert(argumenty.end(), przypadek.Opcje.begin(), przypadek.Opcje.end());
    // Gives either the whole site folder or only the linked page as the argument.
    argumenty.push_back(przypadek.CalaWitryna ? witryna : witryna + "/about.html");
    const WynikCli wynik = UruchomCli(argumenty);

    // The file outside is touched only when --poza-folder is given.
    EXPECT_EQ(Czytaj(folder / "poza/app.env"), przypadek.PozaZmieniona ? Przepisana : Strona);
    if (przypadek.PozaZmieniona) {
        EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    } else {
        // The refused page alone makes the status 1 and is named in the errors.
        EXPECT_EQ(wynik.Status, 1);
        EXPECT_TRUE(Zawiera(wynik.Bledy, witryna + "/about.html: nie można odczytać pliku: dowiązanie prowadzi poza "
                                                   "podany folder\n"))
            << wynik.Bledy;
    }
    // Pages inside the tree are still rewritten when one link is refused.
    if (przypadek.CalaWitryna) {
        EXPECT_EQ(Czytaj(witryna + "/index.html"), Przepisana);
    }
    // The rewrite must leave about.html a symlink, not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(witryna + "/about.html"));
}

INSTANTIATE_TEST_SUITE_P(Przypadki, DowiazaniePozaFolder,
                         testing::Values(PrzypadekDowiazania{"wFolderze", {}, true, false},
                                         PrzypadekDowiazania{"podanaStrona", {}, false, false},
                                         PrzypadekDowiazania{"wFolderzePozaFolder", {"--poza-folder"}, true, true},
                                         PrzypadekDowiazania{"podanaStronaPozaFolder", {"--poza-folder"}, false, true}),
                         [](const auto &info) { return std::string(info.param.Opis); });

TEST(DowiazaniaStron, SprawdzenieNieCzytaPlikuPozaFolderem)
{
    WYMAGA(Potrzeba::DowiazaniaSymboliczne);
    TymczasowyFolder folder;
    std::filesystem::create_directories(folder / "witryna");
    std::filesystem::create_directories(folder / "poza");
    Zapisz(folder / "poza/app.env", "HASLO=tajne\nKONTAKT=ab@cd.ef\n");
    ASSERT_EQ(symlink("../poza/app.env", (folder / "witryna/about.html").c_str()), 0);

    // Status 3 with empty output means the file behind the link was never read, so its address is
    // not listed.
    const WynikCli wynik = UruchomCli({"--sprawdz", folder / "witryna"});
    EXPECT_EQ(wynik.Status, 3);
    EXPECT_EQ(wynik.Wyjscie, "") << "the file outside was read";
    EXPECT_TRUE(Zawiera(wynik.Bledy, "dowiązanie prowadzi poza podany folder")) << wynik.Bledy;
}

// Root can write anything: a link that a user who owns the site planted
// must not lead it to a file of another owner, even inside the tree.
TEST(DowiazaniaStron, RootIdzieTylkoDoPlikowWlascicielaFolderu)
{
    WYMAGA(Potrzeba::InnyUzytkownik);
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    TymczasowyFolder folder;
    const std::string witryna = folder / "witryna";
    std::filesystem::create_directories(witryna);
    Zapisz(witryna + "/strona.html", Strona);
    Zapisz(witryna + "/roota.conf", Strona);
    ASSERT_EQ(symlink("roota.conf", (witryna + "/podrzucona.html").c_str()), 0);
    ASSERT_EQ(symlink("strona.html", (witryna + "/druga.html").c_str()), 0);
    // The "" suffix makes the site folder itself owned by the unprivileged user, and strona.html
    // too. roota.conf stays root's.
    for (const char *nazwa : {"", "/strona.html"})
        ASSERT_EQ(chown((witryna + nazwa).c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik), 0);

    // podrzucona.html points at root's file, while druga.html points at a page of the folder's
    // owner.
    const WynikCli wynik = UruchomCli({"--przepisz", witryna});
    EXPECT_EQ(wynik.Status, 1);
    // Root's file is left as it was, while the owner's page is rewritten, and the refused link
    // makes the status 1.
    EXPECT_EQ(Czytaj(witryna + "/roota.conf"), Strona);
    EXPECT_EQ(Czytaj(witryna + "/strona.html"), Przepisana);
    EXPECT_TRUE(Zawiera(wynik.Bledy,
                        witryna + "/podrzucona.html: nie można odczytać pliku: dowiązanie prowadzi do pliku innego "
                                  "właściciela niż folder\n"))
        << wynik.Bledy;
}

TEST(PorzuconeTymczasowe, KolejnyPrzebiegUsuwaTeZabitychPrzebiegow)
{
    TymczasowyFolder folder;
    const std::string witryna = folder / "witryna";
    std::filesystem::create_directories(witryna + "/pod");
    Zapisz(witryna + "/a.html", Strona);
    Zapisz(witryna + "/pod/b.html", Strona);
    // The PID of a process that has already ended, so names carrying it look left behind by a
    // killed run.
    const std::string zmarly = std::to_string(IdZakonczonegoProcesu());
    // A run still writing: its temporary file stays.
    const PlikTymczasowy trwajacy(witryna + "/a.html", 0600);
    // Named ".<page>.<pid>.<n>" beside the page, in a subfolder too. usunieta.htm has no page any
    // more, yet its file still counts as left behind.
    const std::vector<std::string> porzucone = {".a.html." + zmarly + ".0", "pod/.b.html." + zmarly + ".7",
                                                ".usunieta.htm." + zmarly + ".1"};
    // Kept: the live run's file, one beside a .txt, one with a non-numeric counter, and one
    // without the leading dot.
    const std::vector<std::string> zostaja = {trwajacy.Nazwa(),
                                              ".notatki.txt." + zmarly + ".0", // beside no page
                                              ".a.html." + zmarly + ".x",      // not such a name
                                              "a.html." + zmarly + ".0"};
    for (const std::string &nazwa : porzucone)
        Zapisz(witryna + "/" + nazwa, Strona);
    for (const std::string &nazwa : zostaja)
        if (nazwa != trwajacy.Nazwa())
            Zapisz(witryna + "/" + nazwa, Strona);

    // A dry run must not delete left-behind files.
    const WynikCli sucho = UruchomCli({"--przepisz", "--sucho", witryna});
    EXPECT_EQ(sucho.Status, 0) << sucho.Bledy;
    for (const std::string &nazwa : porzucone)
        EXPECT_TRUE(std::filesystem::exists(witryna + "/" + nazwa)) << nazwa << " went in a dry run";

    // A real run removes them and still rewrites pages in subfolders.
    const WynikCli wynik = UruchomCli({"--przepisz", witryna});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    for (const std::string &nazwa : porzucone)
        EXPECT_FALSE(std::filesystem::exists(witryna + "/" + nazwa)) << nazwa << " was left";
    for (const std::string &nazwa : zostaja)
        EXPECT_TRUE(std::filesystem::exists(witryna + "/" + nazwa)) << nazwa << " went";
    EXPECT_EQ(Czytaj(witryna + "/pod/b.html"), Przepisana);
}

TEST(Pamiec, StronaZaDuzaNaPamiecJestZgloszonaAPrzebiegIdzieDalej)
{
    WYMAGA(Potrzeba::NarzedziaPosix);
    // The sanitizer's shadow memory would not fit under the 400 MiB limit below.
    if (PodSanitizerem)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under the limit";
    TymczasowyFolder folder;
    // A sparse file: 700 MiB to read, no room on the disk.
    std::filesystem::resize_file((Zapisz(folder / "a-duza.html", ""), folder / "a-duza.html"), 700ull << 20);
    Zapisz(folder / "b-mala.html", Strona);
    JakUruchomic jak;
    // prlimit caps the address space at 400 MiB, below the 700 MiB the page needs.
    jak.Przedrostek = {"prlimit", "--as=" + std::to_string(400ull << 20), "--"};

    const WynikCli wynik = UruchomCli({"--przepisz", folder / "a-duza.html", folder / "b-mala.html"}, jak);
    EXPECT_EQ(wynik.Status, 1);
    // With the summary line stripped, only the out-of-memory error remains. The small page after
    // it is still rewritten.
    EXPECT_EQ(BezPodsumowania(wynik.Bledy),
              "zaveron-cli: " + folder / "a-duza.html" + ": za mało pamięci, by wczytać stronę (700 MiB)\n");
    EXPECT_EQ(Czytaj(folder / "b-mala.html"), Przepisana);
}

TEST(Pamiec, WejscieStandardoweMaGranice)
{
    WYMAGA(Potrzeba::NarzedziaPosix);
    TymczasowyFolder folder;
    // 513 MiB is 1 MiB over the 512 MiB limit on standard input; the file is fed through "-".
    std::filesystem::resize_file((Zapisz(folder / "wejscie", ""), folder / "wejscie"), 513ull << 20);
    JakUruchomic jak;
    jak.Wejscie = folder / "wejscie";
    const WynikCli wynik = UruchomCli({"--przepisz", "-"}, jak);
    EXPECT_EQ(wynik.Status, 1);
    EXPECT_EQ(BezPodsumowania(wynik.Bledy),
              "zaveron-cli: -: standardowe wejście jest dłuższe niż 512 MiB; większą stronę podaj "
              "jako plik\n");
}

} // namespace
