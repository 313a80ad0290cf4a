// A save killed with SIGKILL at random moments leaves the settings file
// whole: always the old one or the new one, byte for byte.

#include "files/PlikUstawien.h"

#include "RundyWyscigu.h"
#include "TymczasowyFolder.h"
#include "ZapisywaneUstawienia.h"
#include "ZiarnoTestu.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Zegar = std::chrono::steady_clock;

// The program that saves in a loop, its reports (a byte per finished save)
// on a pipe. Killed and reaped at the end, whatever the test did.
class ZapisWPetli
{
public:
    explicit ZapisWPetli(const std::string &folder)
    {
        int rura[2];
        if (::pipe2(rura, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        FProces = ::fork();
        if (FProces == 0) {
            if (::dup2(rura[1], STDOUT_FILENO) < 0)
                ::_exit(126);
            ::execl(PROGRAM_ZAPISU_W_PETLI, PROGRAM_ZAPISU_W_PETLI, folder.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(rura[1]);
        FRaporty = rura[0];
        if (FProces < 0) {
            ::close(FRaporty);
            throw std::runtime_error("fork failed");
        }
    }
    ZapisWPetli(const ZapisWPetli &) = delete;
    ZapisWPetli &operator=(const ZapisWPetli &) = delete;
    ~ZapisWPetli()
    {
        if (FProces > 0)
            Zabij();
        ::close(FRaporty);
    }

    // Waits for the next finished save; false when the program ended instead.
    bool CzekajNaZapis()
    {
        char bajt;
        ssize_t n;
        while ((n = ::read(FRaporty, &bajt, 1)) < 0 && errno == EINTR) {
        }
        return n == 1;
    }

    // The wait status of the killed program.
    int Zabij()
    {
        ::kill(FProces, SIGKILL);
        int stan = 0;
        while (::waitpid(FProces, &stan, 0) < 0 && errno == EINTR) {
        }
        FProces = -1;
        return stan;
    }

private:
    pid_t FProces = -1;
    int FRaporty = -1;
};

// How long the program takes, on this machine and in this build, for one
// round of its loop: a save of the new settings and one of the old.
Zegar::duration ZmierzRunde(const std::string &folder)
{
    constexpr int Rundy = 50;
    ZapisWPetli zapis(folder);
    if (!zapis.CzekajNaZapis())
        throw std::runtime_error("the saving program reported no save");
    const Zegar::time_point poczatek = Zegar::now();
    for (int i = 0; i < 2 * Rundy; ++i)
        if (!zapis.CzekajNaZapis())
            throw std::runtime_error("the saving program ended");
    return (Zegar::now() - poczatek) / Rundy;
}

} // namespace

TEST(PrzerwanyZapis, ZabityWDowolnejChwiliZostawiaStaryAlboNowyPlik)
{
    TymczasowyFolder wzorce;
    ZapiszUstawienia(UstawieniaStare(), wzorce.Sciezka());
    const std::string stary = Czytaj(wzorce / "Zaveron.ini");
    ZapiszUstawienia(UstawieniaNowe(), wzorce.Sciezka());
    const std::string nowy = Czytaj(wzorce / "Zaveron.ini");
    ZapiszUstawienia(UstawieniaStare(), wzorce.Sciezka());
    ASSERT_EQ(Czytaj(wzorce / "Zaveron.ini"), stary) << "saving the old settings over the new gives another file";
    ASSERT_NE(stary, nowy);

    // The kills are timed by the program's own reports and its measured
    // pace, not by the clock alone: a slow build or a busy machine starts
    // the program later and saves more slowly, and the kills follow.
    TymczasowyFolder probny;
    const Zegar::duration runda = ZmierzRunde(probny.Sciezka());
    const unsigned ziarno = ZiarnoTestu();
    SCOPED_TRACE("delays seeded with " + std::to_string(ziarno) + " (ZAVERON_SEED)");
    std::mt19937 generator(ziarno);
    std::uniform_int_distribution<Zegar::rep> opoznienie(0, runda.count());

    TymczasowyFolder folder;
    ZapiszUstawienia(UstawieniaStare(), folder.Sciezka());
    int staryPlik = 0;
    int nowyPlik = 0;
    // 300 kills in the plain build; under sanitizers fewer, as the budget allows.
    RundyWyscigu proby(300, 300, std::chrono::seconds(10));
    while (proby.Dalej()) {
        // Once the first save, of the new settings, is done, the kill lands
        // anywhere in the round that follows: amid the save of the old
        // settings or that of the new.
        ZapisWPetli zapis(folder.Sciezka());
        ASSERT_TRUE(zapis.CzekajNaZapis()) << "the saving program ended before its first save";
        std::this_thread::sleep_for(Zegar::duration(opoznienie(generator)));
        const int stan = zapis.Zabij();
        ASSERT_TRUE(WIFSIGNALED(stan) && WTERMSIG(stan) == SIGKILL)
            << "the saving program ended on its own (status " << stan << ")";

        const std::string plik = Czytaj(folder / "Zaveron.ini");
        if (plik == stary)
            ++staryPlik;
        else if (plik == nowy)
            ++nowyPlik;
        else
            FAIL() << "kill " << proby.Wykonane() << " left a torn settings file of " << plik.size() << " bytes";
    }
    // Both kinds of file were seen, so the kills did land amid the saves.
    EXPECT_GT(staryPlik, 0);
    EXPECT_GT(nowyPlik, 0);

    int pozostalosci = 0;
    for (const auto &wpis : std::filesystem::directory_iterator(folder.Sciezka()))
        pozostalosci += wpis.path().filename() != "Zaveron.ini";
    std::cout << "a round of two saves took " << std::chrono::duration_cast<std::chrono::microseconds>(runda).count()
              << " us; old file " << staryPlik << " times, new file " << nowyPlik << " times; " << pozostalosci
              << " temporary files left beside it by the kills\n";

    // The next save clears what the killed ones left.
    ZapiszUstawienia(UstawieniaNowe(), folder.Sciezka());
    for (const auto &wpis : std::filesystem::directory_iterator(folder.Sciezka()))
        EXPECT_EQ(wpis.path().filename(), "Zaveron.ini") << "left beside the settings after a save";
}
