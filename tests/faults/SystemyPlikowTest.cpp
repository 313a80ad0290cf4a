// Sites on the disks people keep them on, made for real: FUSE file systems
// swap no two names, so zaveron-cli replaces pages there by a checked
// rename and says once what that gives up; one that answers EIO when asked
// for a file's extended attributes has them taken as none.

#include "files/PlikZwykly.h"

#include "ProcesPotomny.h"
#include "ProgramCli.h"
#include "StanPliku.h"
#include "StronaZOdsylaczami.h"
#include "SystemPlikow.h"
#include "TymczasowyFolder.h"
#include "witryny/PrzepisywanieStron.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const std::string BezZamiany = "nie zamienia dwóch plików w jednym kroku";

std::size_t Wystapienia(const std::string &tekst, const std::string &szukany)
{
    std::size_t ile = 0;
    for (std::size_t od = tekst.find(szukany); od != std::string::npos; od = tekst.find(szukany, od + 1))
        ++ile;
    return ile;
}

// A small site: two pages, one in a subfolder.
const std::set<std::string> Witryna = {"a.html", "pod", "pod/b.html"};

void ZapiszWitryne(const std::string &folder)
{
    std::filesystem::create_directory(SciezkaUtf8(folder + "pod"));
    Zapisz(folder + "a.html", StronaZOdsylaczami(3));
    Zapisz(folder + "pod/b.html", StronaZOdsylaczami(5));
}

struct PrzypadekSystemu
{
    RodzajSystemuPlikow Rodzaj;
    bool Zamienia;        // swaps two names in one step
    bool OpisPlikuWlasny; // a file's owner, mode and attributes are its own, not the mount's
};

void PrintTo(const PrzypadekSystemu &przypadek, std::ostream *wyjscie)
{
    *wyjscie << NazwaSystemuPlikow(przypadek.Rodzaj);
}

class SystemyPlikow : public testing::TestWithParam<PrzypadekSystemu>
{
};

TEST_P(SystemyPlikow, WitrynaJestPrzepisanaAUstepstwoZgloszoneRaz)
{
    const PrzypadekSystemu przypadek = GetParam();
    SystemPlikow system(przypadek.Rodzaj);
    if (!system.Brak().empty())
        GTEST_SKIP() << NazwaSystemuPlikow(przypadek.Rodzaj) << " cannot be mounted here: " << system.Brak();
    const std::string witryna = system.Sciezka() + "witryna/";
    ASSERT_TRUE(std::filesystem::create_directory(SciezkaUtf8(witryna)));
    ZapiszWitryne(witryna);
    const std::string a = witryna + "a.html";
    if (przypadek.OpisPlikuWlasny) {
        // What a new file would not get by itself.
        ASSERT_EQ(::chown(a.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(a.c_str(), 0640), 0);
        ASSERT_EQ(::setxattr(a.c_str(), "user.zaveron", "1", 1, 0), 0);
    }
    const StanPliku przed = OpiszPlik(a);
    const std::string staraA = Czytaj(a), staraB = Czytaj(witryna + "pod/b.html");

    // The same site rewritten on the test's own disk, which swaps.
    TymczasowyFolder wzor;
    ZapiszWitryne(wzor.Sciezka());
    ASSERT_EQ(UruchomCli({"--przepisz", wzor.Sciezka()}).Status, 0);

    const WynikCli sucho = UruchomCli({"--przepisz", "--sucho", witryna});
    EXPECT_EQ(sucho.Status, 0) << sucho.Bledy;
    EXPECT_EQ(Wystapienia(sucho.Bledy, BezZamiany), przypadek.Zamienia ? 0U : 1U) << sucho.Bledy;
    EXPECT_EQ(Czytaj(a), staraA);
    EXPECT_EQ(ZawartoscFolderu(witryna), Witryna);

    const WynikCli wynik = UruchomCli({"--przepisz", witryna});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(Wystapienia(wynik.Bledy, BezZamiany), przypadek.Zamienia ? 0U : 1U) << wynik.Bledy;
    if (!przypadek.Zamienia) {
        EXPECT_NE(wynik.Bledy.find("zapis innego programu między sprawdzeniem a przemianowaniem może przepaść"),
                  std::string::npos)
            << wynik.Bledy;
    }
    EXPECT_EQ(Czytaj(a), Czytaj(wzor / "a.html"));
    EXPECT_EQ(Czytaj(witryna + "pod/b.html"), Czytaj(wzor / "pod/b.html"));
    EXPECT_NE(Czytaj(a), staraA);
    EXPECT_NE(Czytaj(witryna + "pod/b.html"), staraB);
    EXPECT_EQ(OpiszPlik(a), przed);
    EXPECT_EQ(ZawartoscFolderu(witryna), Witryna); // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Dyski, SystemyPlikow,
                         testing::Values(PrzypadekSystemu{RodzajSystemuPlikow::Tmpfs, true, true},
                                         PrzypadekSystemu{RodzajSystemuPlikow::Ext4, true, true},
                                         PrzypadekSystemu{RodzajSystemuPlikow::Overlay, true, true},
                                         PrzypadekSystemu{RodzajSystemuPlikow::Bindfs, false, true},
                                         PrzypadekSystemu{RodzajSystemuPlikow::Ntfs3g, false, false},
                                         PrzypadekSystemu{RodzajSystemuPlikow::ExfatFuse, false, false}),
                         [](const testing::TestParamInfo<PrzypadekSystemu> &przypadek) {
                             return std::string(NazwaSystemuPlikow(przypadek.param.Rodzaj));
                         });

// Where the file system swaps no two names, another program's save since
// the read, whichever way it saved, is still caught before the rename (a
// FUSE file system may answer fstat of an open file by its path): the page
// is left as that program left it, and reported.
TEST(SystemyPlikow, ZapisInnegoProgramuPrzedPrzemianowaniemZostaje)
{
    SystemPlikow system(RodzajSystemuPlikow::Bindfs);
    if (!system.Brak().empty())
        GTEST_SKIP() << "bindfs cannot be mounted here: " << system.Brak();
    const std::string strona = system.Sciezka() + "strona.html", stara = StronaZOdsylaczami(2);
    const struct
    {
        const char *Nazwa;
        std::function<void()> Zapis;
        std::optional<std::string> Potem; // nothing: removed
    } zapisy[] = {
        {"dopisana", [&] { std::ofstream(strona, std::ios::app | std::ios::binary) << "<p>dopisane</p>\n"; },
         stara + "<p>dopisane</p>\n"},
        {"zmienionaNaMiejscuTejSamejDlugosci",
         [&] { std::fstream(strona, std::ios::in | std::ios::out) << "<!doctype"; }, "<!doctype" + stara.substr(9)},
        {"zastapionaInnymPlikiem",
         [&] {
             Zapisz(strona + ".nowa", "<p>nowa</p>");
             std::filesystem::rename(strona + ".nowa", strona);
         },
         "<p>nowa</p>"},
        {"usunieta", [&] { std::filesystem::remove(strona); }, std::nullopt},
    };
    for (const auto &zapis : zapisy) {
        Zapisz(strona, stara);
        Postarz(strona, 3600);
        OpcjePrzepisywaniaStron opcje;
        opcje.PrzedZastapieniem = [&](const std::string &) {
            // Another process, as another program would be.
            ASSERT_EQ(WProcesiePotomnym(
                          [&] {
                              zapis.Zapis();
                              return std::string("zapisana");
                          },
                          false),
                      "zapisana");
        };
        std::vector<PrzepisanyPlik> wyniki;
        PrzepiszStrony({strona}, opcje, [&](PrzepisanyPlik &&plik) { wyniki.push_back(std::move(plik)); });
        ASSERT_EQ(wyniki.size(), 1U) << zapis.Nazwa;
        EXPECT_EQ(wyniki[0].Blad, "nie można zapisać pliku: " + std::string(PowodZmienionyPlik)) << zapis.Nazwa;
        if (zapis.Potem)
            EXPECT_EQ(Czytaj(strona), *zapis.Potem) << zapis.Nazwa;
        else
            EXPECT_FALSE(std::filesystem::exists(SciezkaUtf8(strona))) << zapis.Nazwa;
        EXPECT_EQ(ZawartoscFolderu(system.Sciezka()),
                  zapis.Potem ? std::set<std::string>{"strona.html"} : std::set<std::string>{})
            << zapis.Nazwa;
    }
}

// rclone's mount answers EIO to flistxattr, here made so for every file by
// a preloaded library, which makes reading one page fail so too: that one
// is a real fault of the disk and fails, the others are rewritten.
TEST(SystemyPlikow, BezListyAtrybutowStronySaPrzepisaneABladOdczytuZgloszony)
{
    TymczasowyFolder folder;
    ZapiszWitryne(folder.Sciezka());
    const std::string uszkodzona = folder / "uszkodzona.html";
    Zapisz(uszkodzona, StronaZOdsylaczami(1));
    TymczasowyFolder wzor;
    ZapiszWitryne(wzor.Sciezka());
    ASSERT_EQ(UruchomCli({"--przepisz", wzor.Sciezka()}).Status, 0);

    // The sanitizers' runtime would otherwise insist on coming first.
    const char *opcje = std::getenv("ASAN_OPTIONS");
    JakUruchomic jak;
    jak.Przedrostek = {"env", std::string("LD_PRELOAD=") + BIBLIOTEKA_AWARII_WE_WY,
                       std::string("ASAN_OPTIONS=") + (opcje ? opcje + std::string(":") : "") +
                           "verify_asan_link_order=0"};
    const WynikCli wynik = UruchomCli({"--przepisz", folder.Sciezka()}, jak);
    EXPECT_EQ(wynik.Status, 1) << wynik.Bledy;
    EXPECT_EQ(Czytaj(folder / "a.html"), Czytaj(wzor / "a.html"));
    EXPECT_EQ(Czytaj(folder / "pod/b.html"), Czytaj(wzor / "pod/b.html"));
    EXPECT_EQ(Czytaj(uszkodzona), StronaZOdsylaczami(1));
    EXPECT_EQ(Wystapienia(wynik.Bledy, "nie podaje atrybutów rozszerzonych (błąd wejścia-wyjścia)"), 1U) << wynik.Bledy;
    EXPECT_NE(wynik.Bledy.find(uszkodzona + ": nie można odczytać pliku: błąd wejścia-wyjścia\n"), std::string::npos)
        << wynik.Bledy;
}

} // namespace
