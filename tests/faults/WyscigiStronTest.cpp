// Rewrites raced for real by other processes, with no sleeps: another
// program's save is never lost and two runs at once never tear a page (each
// at its worst moment, every time), and a folder swapped for a link, again
// and again through many runs, never leads a run out of its tree.

#include "files/PlikZwykly.h"
#include "pages/Przepisywanie.h"

#include "RundyWyscigu.h"
#include "Rywal.h"
#include "StronaZOdsylaczami.h"
#include "TymczasowyFolder.h"
#include "Zatrzymany.h"
#include "witryny/PrzepisywanieStron.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Przepisana(const std::string &tresc, int krok)
{
    OpcjePrzepisywania opcje;
    opcje.Krok = krok;
    const WynikPrzepisania wynik = PrzepiszStrone(tresc, opcje, 0);
    return wynik.Tresc ? *wynik.Tresc : tresc;
}

// One page read, rewritten and replaced as a run does it, without the
// run's sync of the disks, which would take most of each round.
void PrzepiszJedna(const std::string &strona, int krok)
{
    PlikDoZastapienia plik = OtworzDoZastapienia(strona);
    WczytajTresc(plik);
    try {
        ZastapPrzeczytanyPlik(plik, Przepisana(plik.Tresc, krok), Trwalosc::Pozniej,
                              GdyWlascicielaNieDaSieZachowac::Odmow);
    } catch (const BladPliku &blad) {
        if (blad.Powod() != PowodZmienionyPlik)
            throw;
    }
}

void Przepisz(const std::vector<std::string> &strony, int krok)
{
    OpcjePrzepisywaniaStron opcje;
    opcje.Strona.Krok = krok;
    opcje.Watki = 1;
    PrzepiszStrony(strony, opcje, [](PrzepisanyPlik &&) {});
}

// The mean length of one step, in microseconds, so that the other
// process's moment is drawn within it on any machine and build.
template <class Krok> double Dlugosc(Krok krok)
{
    constexpr int Proby = 20;
    const auto poczatek = std::chrono::steady_clock::now();
    for (int i = 0; i < Proby; ++i)
        krok();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - poczatek).count() / Proby;
}

} // namespace

// The worst moments, taken every time: the step stops as it enters the
// call that puts the new page in place, and the other program acts then.
TEST(WyscigiStron, ZapisInnegoProgramuTuzPrzedZastapieniemZostaje)
{
    TymczasowyFolder folder;
    const std::string strona = folder / "p.html";
    const std::string stara = StronaZOdsylaczami(20);
    const std::string nowa = stara + "<p>Zapis innego programu</p>\n";
    Zapisz(strona, stara);
    Zatrzymany przepisanie([&] { PrzepiszJedna(strona, 4); }, {SYS_rename, SYS_renameat, SYS_renameat2});
    ASSERT_TRUE(przepisanie.Zatrzymal()) << "the page was not replaced by a rename";
    Zapisz(folder / "nowa", nowa);
    std::filesystem::rename(folder / "nowa", strona);
    EXPECT_TRUE(przepisanie.Dokoncz());
    EXPECT_EQ(Czytaj(strona), nowa) << "the other program's save was lost";
    EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()), std::set<std::string>{"p.html"});
}

TEST(WyscigiStron, DrugiPrzebiegPrzedSkroceniemStronyJejNieRozrywa)
{
    TymczasowyFolder folder;
    const std::string strona = folder / "p.html";
    const std::string stara = StronaZOdsylaczami(40);
    Zapisz(strona, stara);
    std::filesystem::create_hard_link(strona, folder / "druga-nazwa.html");
    // The first run has written its page in place and is about to cut it
    // to length when the second one runs.
    Zatrzymany pierwszy([&] { PrzepiszJedna(strona, 3); }, {SYS_ftruncate});
    ASSERT_TRUE(pierwszy.Zatrzymal()) << "the page was not written in place";
    const pid_t drugi = ::fork();
    if (drugi == 0) {
        PrzepiszJedna(strona, 5);
        ::_exit(0);
    }
    // It ends, or waits for the first one's lock.
    const bool czeka = CzekaNaWywolaniu(drugi, SYS_flock);
    EXPECT_TRUE(pierwszy.Dokoncz());
    if (czeka)
        ::waitpid(drugi, nullptr, 0);
    const std::string potem = Czytaj(strona);
    EXPECT_TRUE(potem == Przepisana(stara, 3) || potem == Przepisana(Przepisana(stara, 3), 5))
        << "torn: " << potem.size() << " bytes, " << std::count(potem.begin(), potem.end(), '\0') << " of them NUL";
}

TEST(WyscigiStron, FolderPodmienionyNaDowiazanieNieWyprowadzaPozaDrzewo)
{
    namespace fs = std::filesystem;
    TymczasowyFolder folder;
    const std::string witryna = folder / "witryna";
    const std::string poza = folder / "poza";
    fs::create_directories(witryna + "/sub");
    fs::create_directory(poza);
    const std::string tresc = StronaZOdsylaczami(3);
    const std::vector<std::string> nazwy = {"a.html", "b.html", "c.html", "d.html"};
    for (const std::string &nazwa : nazwy)
        Zapisz(poza + "/" + nazwa, tresc);
    fs::create_directory_symlink(poza, witryna + "/podmiana");

    // Another user swaps the folder with a link to a folder outside and
    // back, again and again, for as long as the run takes.
    const int folderWitryny = ::open(witryna.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folderWitryny, 0);
    Rywal inny([&](double mikrosekundy) {
        const auto koniec = std::chrono::steady_clock::now() + std::chrono::duration<double, std::micro>(mikrosekundy);
        while (std::chrono::steady_clock::now() < koniec) {
            ::renameat2(folderWitryny, "sub", folderWitryny, "podmiana", RENAME_EXCHANGE);
            ::renameat2(folderWitryny, "sub", folderWitryny, "podmiana", RENAME_EXCHANGE);
        }
    });
    const auto przygotuj = [&] {
        for (const std::string &nazwa : nazwy)
            Zapisz(witryna + "/sub/" + nazwa, tresc);
    };
    const double dlugosc = Dlugosc([&] {
        przygotuj();
        Przepisz({witryna}, 4);
    });

    // 300 rounds in the plain build; under sanitizers fewer, as the budget allows.
    int zmienionePoza = 0, pozostawionePoza = 0;
    RundyWyscigu rundy(300, 300, std::chrono::seconds(10));
    while (rundy.Dalej()) {
        przygotuj();
        inny.Zacznij(dlugosc * 1.5);
        Przepisz({witryna}, 4);
        inny.Czekaj();
        for (const std::string &nazwa : nazwy)
            if (Czytaj(poza + "/" + nazwa) != tresc) {
                ++zmienionePoza;
                Zapisz(poza + "/" + nazwa, tresc);
            }
        for (const auto &wpis : fs::directory_iterator(poza))
            if (std::find(nazwy.begin(), nazwy.end(), wpis.path().filename().string()) == nazwy.end()) {
                ++pozostawionePoza;
                fs::remove(wpis.path());
            }
    }
    ::close(folderWitryny);
    std::cout << "pages outside the tree rewritten " << zmienionePoza << " times, files left there " << pozostawionePoza
              << " times in " << rundy.Wykonane() << " rounds\n";
    EXPECT_EQ(zmienionePoza, 0);
    EXPECT_EQ(pozostawionePoza, 0);
}
