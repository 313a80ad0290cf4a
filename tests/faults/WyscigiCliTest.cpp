// zaveron-cli raced as sites are run, many rounds, the programs started
// together and no sleeps: another program's save at a random moment of a
// run, and two runs on one hard-linked page. Lost saves and torn pages are
// counted; there must be none. Each test runs at least the rounds in which
// the faults it guards against showed (fewer under sanitizers), then more
// while its budget of work lasts, so that a slow, sanitized or busy machine
// still ends it in bounded time.

#include "RundyWyscigu.h"
#include "StronaZOdsylaczami.h"
#include "TymczasowyFolder.h"
#include "ZiarnoTestu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// zaveron-cli started and not waited for; its messages go to a file.
pid_t Uruchom(std::vector<std::string> argumenty, const std::string &bledy)
{
    argumenty.insert(argumenty.begin(), ZAVERON_CLI);
    std::vector<char *> argv;
    for (std::string &argument : argumenty)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_addopen(&akcje, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&akcje, 2, bledy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Polish messages, which the checks below read.
    std::vector<char *> srodowisko;
    std::string polski = "LC_ALL=pl_PL.UTF-8";
    for (char **zmienna = environ; *zmienna; ++zmienna)
        if (std::string_view(*zmienna).substr(0, 7) != "LC_ALL=" &&
            std::string_view(*zmienna).substr(0, 9) != "LANGUAGE=")
            srodowisko.push_back(*zmienna);
    srodowisko.push_back(polski.data());
    srodowisko.push_back(nullptr);
    pid_t pid = 0;
    const int blad = posix_spawn(&pid, argv[0], &akcje, nullptr, argv.data(), srodowisko.data());
    posix_spawn_file_actions_destroy(&akcje);
    if (blad != 0)
        throw std::runtime_error("cannot start zaveron-cli");
    return pid;
}

int Czekaj(pid_t pid)
{
    int stan = 0;
    ::waitpid(pid, &stan, 0);
    return WIFEXITED(stan) ? WEXITSTATUS(stan) : -1;
}

// The fewest rounds of each test in the plain build, those in which the
// program before its fix failed (see each test); a tenth under sanitizers.
constexpr int NajmniejZapisow = 1000;
constexpr int NajmniejPodwojnych = 600;

double Mikrosekundy(std::chrono::steady_clock::time_point od)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - od).count();
}

} // namespace

TEST(WyscigiCli, ZapisInnegoProgramuWLosowejChwiliPrzebieguNieGinie)
{
    TymczasowyFolder folder;
    const std::string strona = folder / "p.html", zapisywana = folder / "nowa", bledy = folder / "bledy";
    const std::string stara = StronaZOdsylaczami(200);
    const std::string nowa = stara + "<p>Zapis innego programu</p>\n";
    const auto przepisz = [&] { return Czekaj(Uruchom({"--przepisz", strona}, bledy)); };

    // The length of one run, so that the save is drawn within it on any
    // machine and build.
    std::vector<double> dlugosci;
    for (int i = 0; i < 21; ++i) {
        Zapisz(strona, stara);
        const auto poczatek = std::chrono::steady_clock::now();
        ASSERT_EQ(przepisz(), 0);
        dlugosci.push_back(Mikrosekundy(poczatek));
    }
    const std::string przepisanaStara = Czytaj(strona);
    Zapisz(strona, nowa);
    przepisz();
    const std::string przepisanaNowa = Czytaj(strona);
    std::nth_element(dlugosci.begin(), dlugosci.begin() + 10, dlugosci.end());
    std::mt19937 los(ZiarnoTestu());
    std::uniform_real_distribution<double> chwila(dlugosci[10] * 0.3, dlugosci[10] * 1.1);
    SCOPED_TRACE("moments seeded with " + std::to_string(ZiarnoTestu()) + " (ZAVERON_SEED)");

    // Before the swap of the page, 17 to 26 saves of 1000 were lost.
    int przedOdczytem = 0, poZastapieniu = 0, zgubione = 0;
    RundyWyscigu rundy(NajmniejZapisow, 3000, std::chrono::seconds(10));
    while (rundy.Dalej()) {
        Zapisz(strona, stara);
        Zapisz(zapisywana, nowa);
        const double kiedy = chwila(los);
        const auto poczatek = std::chrono::steady_clock::now();
        const pid_t przebieg = Uruchom({"--przepisz", strona}, bledy);
        while (Mikrosekundy(poczatek) < kiedy) {
        }
        std::filesystem::rename(zapisywana, strona); // the other program's save
        Czekaj(przebieg);
        const std::string potem = Czytaj(strona);
        if (potem == przepisanaNowa)
            ++przedOdczytem;
        else if (potem == nowa)
            ++poZastapieniu;
        else if (potem == przepisanaStara)
            ++zgubione;
        else
            FAIL() << "round " << rundy.Wykonane() << " left another page of " << potem.size() << " bytes";
    }
    std::cout << "the other program saved before the read " << przedOdczytem << " times, later " << poZastapieniu
              << " times; its save was lost " << zgubione << " times in " << rundy.Wykonane() << " runs\n";
    EXPECT_EQ(zgubione, 0);
    // The saves landed on both sides of the runs' reading, so the race ran.
    EXPECT_GT(przedOdczytem, 0);
    EXPECT_GT(poZastapieniu, 0);
}

TEST(WyscigiCli, DwaPrzebiegiNarazNieRozrywajaStronyODwochNazwach)
{
    TymczasowyFolder folder;
    const std::string strona = folder / "p.html", druga = folder / "q.html";
    const std::string stara = StronaZOdsylaczami(400);
    // Before the lock of a page written in place, 1 to 7 pages of 600 were torn.
    int rozdarte = 0, zmienionePrzezDrugi = 0;
    RundyWyscigu rundy(NajmniejPodwojnych, 2000, std::chrono::seconds(10));
    while (rundy.Dalej()) {
        std::filesystem::remove(strona);
        std::filesystem::remove(druga);
        Zapisz(strona, stara);
        std::filesystem::create_hard_link(strona, druga);
        const pid_t pierwszy = Uruchom({"--przepisz", "--krok", "3", strona}, folder / "bledy3");
        const pid_t drugi = Uruchom({"--przepisz", "--krok", "5", strona}, folder / "bledy5");
        Czekaj(pierwszy);
        Czekaj(drugi);
        const std::string potem = Czytaj(strona);
        if (potem.find('\0') != std::string::npos || !potem.ends_with("</body></html>\n"))
            ++rozdarte;
        // A run that found the page changed by the other one says so.
        zmienionePrzezDrugi +=
            (Czytaj(folder / "bledy3") + Czytaj(folder / "bledy5")).find("zmienił się") != std::string::npos;
    }
    std::cout << rozdarte << " torn pages in " << rundy.Wykonane() << " double runs; " << zmienionePrzezDrugi
              << " runs found the page changed by the other\n";
    EXPECT_EQ(rozdarte, 0);
    EXPECT_GT(zmienionePrzezDrugi, 0) << "the two runs never met";
}
