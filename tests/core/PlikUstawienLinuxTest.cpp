// The settings file meets what only POSIX has: modes, owners and groups,
// links, users who are not root, a limit on the address space. Built for
// Windows too, where these tests skip.

#include "files/Blad.h"
#include "files/PlikUstawien.h"

#include "PodSanitizerem.h"
#include "ProcesPotomny.h"
#include "StanPliku.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>

namespace {

class PlikUstawienLinux : public ::testing::Test
{
protected:
    TymczasowyFolder folder;
    std::string Ini() const { return folder / "Zaveron.ini"; }
};

TEST_F(PlikUstawienLinux, ZapisZachowujeUprawnieniaPliku)
{
    WYMAGA(Potrzeba::TrybyPosix);
    Zapisz(Ini(), "[Dane]\r\nTekst=a\r\n");
    ASSERT_EQ(::chmod(Ini().c_str(), 0640), 0);
    ZapiszUstawienia(DomyslneUstawienia(), folder.Sciezka());
    EXPECT_EQ(OpiszPlik(Ini()).Tryb, 0640u);
}

// A save keeps what the settings file is, as the platform's profile service
// does by writing in place: a symlink's target is written and the link
// stays, every name of the file changes, owner, group and mode stay, also
// where the saving user may not give the file its group.
struct PrzypadekZachowania
{
    const char *Nazwa;
    bool JakoNikt;                                                   // saved by the unprivileged user
    std::function<std::string(const std::string &folder)> Przygotuj; // where the content lies
};

void PrintTo(const PrzypadekZachowania &p, std::ostream *os) { *os << p.Nazwa; }

class ZapisZachowuje : public testing::TestWithParam<PrzypadekZachowania>
{
};

TEST_P(ZapisZachowuje, CoPlikUstawienJest)
{
    const PrzypadekZachowania &p = GetParam();
    WYMAGA(Potrzeba::InnyUzytkownik);
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the files away";
    TymczasowyFolder folder;
    const std::string ini = folder / "Zaveron.ini";
    const std::string tresci = p.Przygotuj(folder.Sciezka());
    const StanPliku przed = OpiszPlik(tresci);
    const auto rodzaj = std::filesystem::symlink_status(ini).type();
    const std::set<std::string> nazwy = ZawartoscFolderu(folder.Sciezka());

    const auto wynik = WProcesiePotomnym(
        [&]() -> std::string {
            Ustawienia u = CzytajUstawienia(folder.Sciezka());
            u.Tekst = "nowy";
            try {
                ZapiszUstawienia(u, folder.Sciezka());
            } catch (const Blad &blad) {
                return blad.what();
            }
            return "saved " + u.Adres;
        },
        p.JakoNikt);
    ASSERT_EQ(wynik, "saved wspolny@example.com");
    EXPECT_EQ(CzytajUstawienia(folder.Sciezka()).Tekst, "nowy");
    EXPECT_EQ(Czytaj(tresci), Czytaj(ini));
    EXPECT_EQ(OpiszPlik(tresci), przed);
    EXPECT_EQ(std::filesystem::symlink_status(ini).type(), rodzaj);
    EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()), nazwy);
}

const char *const Wspolny = "[Dane]\r\nAdres=wspolny@example.com\r\n";

// A settings file of the unprivileged user in the group given, mode 0664;
// the folder theirs too where asked.
std::function<std::string(const std::string &)> NalezacyDoNikogo(gid_t grupa, bool folderTez)
{
    return [=](const std::string &folder) {
        const std::string ini = folder + "Zaveron.ini";
        Zapisz(ini, Wspolny);
        if (::chown(ini.c_str(), NieuprzywilejowanyUzytkownik, grupa) != 0 || ::chmod(ini.c_str(), 0664) != 0 ||
            (folderTez && ::chown(folder.c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik) != 0))
            throw std::runtime_error("cannot give " + ini + " to the unprivileged user");
        return ini;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, ZapisZachowuje,
    testing::Values(PrzypadekZachowania{"DowiazanieSymboliczne", false,
                                        [](const std::string &folder) {
                                            std::filesystem::create_directory(folder + "wspolne");
                                            Zapisz(folder + "wspolne/Zaveron.ini", Wspolny);
                                            std::filesystem::create_symlink("wspolne/Zaveron.ini",
                                                                            folder + "Zaveron.ini");
                                            return folder + "wspolne/Zaveron.ini";
                                        }},
                    PrzypadekZachowania{"DowiazanieTwarde", false,
                                        [](const std::string &folder) {
                                            Zapisz(folder + "Zaveron.ini", Wspolny);
                                            std::filesystem::create_hard_link(folder + "Zaveron.ini",
                                                                              folder + "kopia.ini");
                                            return folder + "kopia.ini";
                                        }},
                    PrzypadekZachowania{"CudzyPlikZapisanyPrzezRoota", false, NalezacyDoNikogo(100, false)},
                    PrzypadekZachowania{"GrupaSpozaGrupUzytkownika", true, NalezacyDoNikogo(0, true)}),
    [](const testing::TestParamInfo<PrzypadekZachowania> &info) { return info.param.Nazwa; });

// A settings file of 50 MB of empty lines is read once to load and once to
// save, and edited in one pass: in a child whose address space may grow by
// no more than three times the file, both succeed.
TEST_F(PlikUstawienLinux, DuzyPlikWczytujeSieIZapisujeWTrzykrotnosciSwojegoRozmiaru)
{
    if (PodSanitizerem)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under the address-space limit";
    WYMAGA(Potrzeba::LimitPamieci);
    const std::size_t rozmiar = 50u << 20;
    std::string tresc;
    tresc.reserve(rozmiar + 64);
    while (tresc.size() < rozmiar)
        tresc += "\r\n";
    tresc += "[Dane]\r\nTekst=stary\r\n";
    Zapisz(Ini(), tresc);
    tresc.clear();
    tresc.shrink_to_fit();

    const auto wynik = WProcesiePotomnym(
        [&]() -> std::string {
            if (!OgraniczPrzestrzenAdresowa(3 * rozmiar))
                return "no address-space limit";
            try {
                Ustawienia u = CzytajUstawienia(folder.Sciezka());
                if (u.Tekst != "stary")
                    return "loaded " + u.Tekst;
                u.Tekst = "nowy";
                ZapiszUstawienia(u, folder.Sciezka());
                return CzytajUstawienia(folder.Sciezka()).Tekst;
            } catch (const std::bad_alloc &) {
                return "out of memory";
            }
        },
        false);
    EXPECT_EQ(wynik, "nowy");
    EXPECT_EQ(std::filesystem::file_size(SciezkaUtf8(Ini())),
              rozmiar + std::string("[Dane]\r\nTekst=nowy\r\nAdres=").size() + std::strlen(DomyslnyAdres) +
                  std::string("\r\nTemat=Moja opinia\r\n[Opcje]\r\n"
                              "KonwertujDoISO=0\r\nSzyfrujTresc=0\r\n"
                              "UzywajJavaScriptu=0\r\nSzyfrujCoZnak=4\r\n")
                      .size());
}

// Runs a save as an unprivileged user and returns the error it raised.
std::optional<std::string> ZapiszBezUprawnien(const std::string &folder)
{
    return JakoNieuprzywilejowany([&]() -> std::string {
        try {
            Ustawienia u = DomyslneUstawienia();
            u.Tekst = "nowy";
            ZapiszUstawienia(u, folder);
            return "saved";
        } catch (const Blad &blad) {
            return blad.what();
        }
    });
}

TEST_F(PlikUstawienLinux, PlikDoZapisuWFolderzeTylkoDoOdczytuJestZapisanyNaMiejscu)
{
    WYMAGA(Potrzeba::InnyUzytkownik);
    Zapisz(Ini(), "[Dane]\r\nTekst=stary\r\n");
    // The file itself may be written; the folder may not take a new one.
    ASSERT_EQ(::chown(Ini().c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik), 0);
    ASSERT_EQ(::chmod(folder.Sciezka().c_str(), 0555), 0);
    const auto wynik = ZapiszBezUprawnien(folder.Sciezka());
    if (!wynik)
        GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(*wynik, "saved");
    EXPECT_EQ(CzytajUstawienia(folder.Sciezka()).Tekst, "nowy");
    EXPECT_EQ(std::filesystem::directory_iterator(folder.Sciezka())->path().filename(), "Zaveron.ini");
}

TEST_F(PlikUstawienLinux, PlikTylkoDoOdczytuZawodziNawetGdyFolderPrzyjalbyNowy)
{
    WYMAGA(Potrzeba::InnyUzytkownik);
    const std::string stary = "[Dane]\r\nTekst=stary\r\n";
    Zapisz(Ini(), stary);
    ASSERT_EQ(::chmod(Ini().c_str(), 0444), 0);
    ASSERT_EQ(::chown(Ini().c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik), 0);
    ASSERT_EQ(::chown(folder.Sciezka().c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik), 0);
    const auto wynik = ZapiszBezUprawnien(folder.Sciezka());
    if (!wynik)
        GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(*wynik, "Unable to write to " + Ini());
    EXPECT_EQ(Czytaj(Ini()), stary);
}

} // namespace
