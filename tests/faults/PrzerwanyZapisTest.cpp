// A save killed with SIGKILL at random moments leaves the settings file
// whole: always the old one or the new one, byte for byte.

#include "files/PlikUstawien.h"

#include "TymczasowyFolder.h"
#include "ZapisywaneUstawienia.h"
#include "ZiarnoTestu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t UruchomZapisWPetli(const std::string &folder)
{
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        ::execl(PROGRAM_ZAPISU_W_PETLI, PROGRAM_ZAPISU_W_PETLI, folder.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    return dziecko;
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

    TymczasowyFolder folder;
    ZapiszUstawienia(UstawieniaStare(), folder.Sciezka());
    const unsigned ziarno = ZiarnoTestu();
    SCOPED_TRACE("delays seeded with " + std::to_string(ziarno) + " (ZAVERON_SEED)");
    std::mt19937 generator(ziarno);
    std::uniform_int_distribution<int> opoznienie(0, 15000); // microseconds

    int staryPlik = 0;
    int nowyPlik = 0;
    for (int proba = 0; proba < 300; ++proba) {
        const pid_t zapis = UruchomZapisWPetli(folder.Sciezka());
        ASSERT_GT(zapis, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(opoznienie(generator)));
        ::kill(zapis, SIGKILL);
        int stan = 0;
        ::waitpid(zapis, &stan, 0);
        ASSERT_TRUE(WIFSIGNALED(stan) && WTERMSIG(stan) == SIGKILL)
            << "the saving program ended on its own (status " << stan << ")";

        const std::string plik = Czytaj(folder / "Zaveron.ini");
        if (plik == stary)
            ++staryPlik;
        else if (plik == nowy)
            ++nowyPlik;
        else
            FAIL() << "kill " << proba << " left a torn settings file of " << plik.size() << " bytes";
    }
    // Both kinds of file were seen, so the kills did land amid the saves.
    EXPECT_GT(staryPlik, 0);
    EXPECT_GT(nowyPlik, 0);

    int pozostalosci = 0;
    for (const auto &wpis : std::filesystem::directory_iterator(folder.Sciezka()))
        pozostalosci += wpis.path().filename() != "Zaveron.ini";
    std::cout << "old file " << staryPlik << " times, new file " << nowyPlik << " times; " << pozostalosci
              << " temporary files left beside it by the kills\n";

    // The next save clears what the killed ones left.
    ZapiszUstawienia(UstawieniaNowe(), folder.Sciezka());
    for (const auto &wpis : std::filesystem::directory_iterator(folder.Sciezka()))
        EXPECT_EQ(wpis.path().filename(), "Zaveron.ini") << "left beside the settings after a save";
}
