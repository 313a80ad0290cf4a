/*
 * Tests how the program picks the folders for its settings, test page and help text.
 * WybierzMiejsca depends only on an Otoczenie and is checked against a table of sessions.
 * ZbadajOtoczenie fills an Otoczenie from the filesystem and environment, tried on temporary
 * folders with variables set by ZmiennaSrodowiska. PrzygotujFolder and the MiejscaPlikow accessors
 * create folders and refuse unsafe ones in shared places. Checks that need the XDG layout or root
 * skip where these are missing.
 */
#include "files/MiejscePlikow.h"

#include "files/Blad.h"
#include "files/FolderProgramu.h"

#include "ProcesPotomny.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// Builds the expected places when settings, test page and help lie in different folders; the
// one-argument MiejscaPlikow constructor covers a single folder.
MiejscaPlikow M(std::string ustawienia, std::string strona, std::string pomoc)
{
    MiejscaPlikow m;
    m.Ustawienia = std::move(ustawienia);
    m.StronaTestowa = std::move(strona);
    m.Pomoc = std::move(pomoc);
    return m;
}

// nazwa also names the generated test, so in each row it must be a distinct identifier.
struct Przypadek
{
    const char *nazwa;
    Otoczenie otoczenie;
    MiejscaPlikow oczekiwane;
};

// A user's session as a desktop gives it.
Otoczenie Sesja(bool zapisywalny, bool zainstalowany)
{
    // These defaults yield Konfiguracja and Runtime below, and Zainstalowana from the share folder
    // beside /usr/bin/.
    Otoczenie o;
    o.FolderProgramu = "/usr/bin/";
    o.FolderZapisywalny = zapisywalny;
    o.Zainstalowany = zainstalowany;
    o.Home = "/home/ola";
    o.XdgRuntimeDir = "/run/user/1000";
    o.Uzytkownik = 1000;
    return o;
}

// Takes the session by value and applies a captureless lambda to the copy, so each table row
// changes only its own session.
Otoczenie Z(Otoczenie o, void (*zmiana)(Otoczenie &))
{
    zmiana(o);
    return o;
}

// Expected folders for Sesja's defaults: settings under $HOME/.config, the test page under
// XDG_RUNTIME_DIR, help under /usr/share.
const std::string Konfiguracja = "/home/ola/.config/zaveron/";
const std::string Runtime = "/run/user/1000/";
const std::string Zainstalowana = "/usr/share/zaveron/";

class WyborMiejsc : public ::testing::TestWithParam<Przypadek>
{
};

TEST_P(WyborMiejsc, IdzieZaUklademIOtoczeniem)
{
    // Skips where the XDG layout does not apply, so the table runs only there.
    WYMAGA(Potrzeba::UkladXdg);
    EXPECT_EQ(WybierzMiejsca(GetParam().otoczenie), GetParam().oczekiwane);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, WyborMiejsc,
    ::testing::Values(
        // A copy in a folder of the user's: everything beside the program.
        Przypadek{"przenosna", Sesja(true, false), MiejscaPlikow("/usr/bin/")},
        // An existing Zaveron.ini keeps a folder portable even read-only.
        Przypadek{"istniejacyIni", Z(Sesja(false, true), [](Otoczenie &o) { o.UstawieniaObokProgramu = true; }),
                  MiejscaPlikow("/usr/bin/")},
        // An installed tree, read-only for the user.
        Przypadek{"zainstalowana", Sesja(false, true), M(Konfiguracja, Runtime, Zainstalowana)},
        // Root can write /usr/bin, yet an installed program leaves it alone.
        Przypadek{"zainstalowanaUruchomionaPrzezRoota", Sesja(true, true), M(Konfiguracja, Runtime, Zainstalowana)},
        // A read-only portable copy (on a CD, in /opt): the help text beside it.
        Przypadek{"kopiaTylkoDoOdczytu", Sesja(false, false), M(Konfiguracja, Runtime, "/usr/bin/")},
        Przypadek{"zainstalowanaZPomocaObok", Z(Sesja(false, true), [](Otoczenie &o) { o.PomocObokProgramu = true; }),
                  M(Konfiguracja, Runtime, "/usr/bin/")},
        Przypadek{"xdgConfigHome", Z(Sesja(false, true), [](Otoczenie &o) { o.XdgConfigHome = "/srv/konf//"; }),
                  M("/srv/konf/zaveron/", Runtime, Zainstalowana)},
        // Relative paths in the XDG variables are to be ignored.
        Przypadek{"wzgledneXdgPominiete",
                  Z(Sesja(false, true),
                    [](Otoczenie &o) {
                        o.XdgConfigHome = "konf";
                        // Neither relative path counts: settings fall back to $HOME/.config and
                        // the test page to /tmp/zaveron-<uid>/, here /tmp/zaveron-1000/.
                        o.XdgRuntimeDir = "run";
                    }),
                  M(Konfiguracja, "/tmp/zaveron-1000/", Zainstalowana)},
        Przypadek{"bezRuntimeDirUzywaTmpdir",
                  Z(Sesja(false, true),
                    [](Otoczenie &o) {
                        o.XdgRuntimeDir.clear();
                        // TMPDIR then replaces /tmp as the parent of zaveron-1000.
                        o.Tmpdir = "/var/tmp/";
                    }),
                  M(Konfiguracja, "/var/tmp/zaveron-1000/", Zainstalowana)},
        Przypadek{"zupelnieBezHome",
                  Z(Sesja(false, true),
                    [](Otoczenie &o) {
                        o.Home.clear();
                        // With no home the settings also go to /tmp/zaveron-1000/, the same folder
                        // as the test page.
                        o.XdgRuntimeDir.clear();
                    }),
                  M("/tmp/zaveron-1000/", "/tmp/zaveron-1000/", Zainstalowana)},
        Przypadek{"programWFolderzeGlownym", Z(Sesja(false, true), [](Otoczenie &o) { o.FolderProgramu = "/bin/"; }),
                  M(Konfiguracja, Runtime, "/share/zaveron/")}),
    [](const ::testing::TestParamInfo<Przypadek> &p) { return std::string(p.param.nazwa); });

// Sets an environment variable for its scope, or removes it when given nullptr, and on destruction
// restores the earlier value or its absence. Objects in one scope are destroyed in reverse order,
// so a later one for the same name restores what an earlier one set.
class ZmiennaSrodowiska
{
public:
    ZmiennaSrodowiska(const char *nazwa, const char *wartosc) : FNazwa(nazwa)
    {
        if (const char *stara = std::getenv(nazwa))
            FStara = stara;
        if (wartosc)
            ::setenv(nazwa, wartosc, 1);
        else
            ::unsetenv(nazwa);
    }
    ~ZmiennaSrodowiska()
    {
        if (FStara)
            ::setenv(FNazwa, FStara->c_str(), 1);
        else
            ::unsetenv(FNazwa);
    }

private:
    // Only the caller's pointer is kept, so the name must outlive the object; string literals are
    // passed here.
    const char *FNazwa;
    std::optional<std::string> FStara;
};

TEST(BadanieOtoczenia, WidziPlikiObokProgramu)
{
    TymczasowyFolder prefiks;
    // The trailing separator gives bin the same form as FolderProgramu.
    const std::string bin = prefiks / "bin" + SeparatorSciezki;
    std::filesystem::create_directory(SciezkaUtf8(bin));
    Otoczenie o = ZbadajOtoczenie(bin);
    EXPECT_EQ(o.FolderProgramu, bin);
    EXPECT_FALSE(o.UstawieniaObokProgramu || o.Zainstalowany || o.PomocObokProgramu);

    // Empty files are enough, as only their presence beside the program is checked.
    Zapisz(bin + "Zaveron.ini", "");
    Zapisz(bin + "Info.txt", "");
    o = ZbadajOtoczenie(bin);
    EXPECT_TRUE(o.UstawieniaObokProgramu && o.PomocObokProgramu);
    // A folder of that name is no settings file.
    std::filesystem::remove(SciezkaUtf8(bin + "Zaveron.ini"));
    // A folder with the settings file's name must not count as settings beside the program.
    std::filesystem::create_directory(SciezkaUtf8(bin + "Zaveron.ini"));
    EXPECT_FALSE(ZbadajOtoczenie(bin).UstawieniaObokProgramu);

    // Comes after the other checks, so they still run where the XDG layout is skipped;
    // share/zaveron beside bin marks the program as installed.
    WYMAGA(Potrzeba::UkladXdg);
    std::filesystem::create_directories(prefiks / "share/zaveron");
    EXPECT_TRUE(ZbadajOtoczenie(bin).Zainstalowany);
}

TEST(BadanieOtoczenia, CzytaZmienneSrodowiska)
{
    WYMAGA(Potrzeba::UkladXdg);
    TymczasowyFolder prefiks;
    ZmiennaSrodowiska config("XDG_CONFIG_HOME", "/k");
    // Removing XDG_RUNTIME_DIR makes ZbadajOtoczenie report it as empty.
    ZmiennaSrodowiska runtime("XDG_RUNTIME_DIR", nullptr);
    ZmiennaSrodowiska home("HOME", "/h");

    const Otoczenie o = ZbadajOtoczenie(prefiks.Sciezka());
    EXPECT_EQ(o.XdgConfigHome, "/k");
    EXPECT_EQ(o.Home, "/h");
    EXPECT_EQ(o.XdgRuntimeDir, "");
    EXPECT_EQ(o.Uzytkownik, ::geteuid());

    // Without HOME the user's entry gives the home folder.
    ZmiennaSrodowiska bezHome("HOME", nullptr);
    EXPECT_FALSE(ZbadajOtoczenie(prefiks.Sciezka()).Home.empty());
}

TEST(BadanieOtoczenia, FolderInnegoUzytkownikaNieJestDoZapisu)
{
    WYMAGA(Potrzeba::UkladXdg);
    TymczasowyFolder prefiks;
    ::chmod(prefiks.Sciezka().c_str(), 0755);
    // Mode 0755 leaves the folder writable only by its owner, the current user.
    EXPECT_TRUE(ZbadajOtoczenie(prefiks.Sciezka()).FolderZapisywalny);
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    // The lambda's answer comes back as text; an empty optional means the switch to an
    // unprivileged user failed, and the test skips.
    const std::optional<std::string> wynik =
        JakoNieuprzywilejowany([&] { return ZbadajOtoczenie(prefiks.Sciezka()).FolderZapisywalny ? "tak" : "nie"; });
    if (!wynik)
        GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(*wynik, "nie");
}

TEST(PrzygotowanieFolderu, TworzyBrakujaceFolderyTylkoDlaUzytkownika)
{
    TymczasowyFolder folder;
    const std::string nowy = folder / "a/b/zaveron/";
    // Creates a, b and zaveron in one call.
    PrzygotujFolder(nowy);
    ASSERT_TRUE(std::filesystem::is_directory(SciezkaUtf8(nowy)));
    WYMAGA(Potrzeba::TrybyPosix);
    const auto Prawa = [&] {
        return std::filesystem::status(SciezkaUtf8(nowy)).permissions() & std::filesystem::perms::all;
    };
    // The new folder is open to its owner only, mode 0700.
    EXPECT_EQ(Prawa(), std::filesystem::perms::owner_all);
    // An existing folder stays as it is.
    ::chmod(nowy.c_str(), 0750);
    // A second call leaves the 0750 mode of an existing folder unchanged.
    PrzygotujFolder(nowy);
    EXPECT_EQ(Prawa(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                           std::filesystem::perms::group_exec);
}

// In a shared sticky folder (as /tmp is) anyone may have made the folder
// first, to have the test page written where they choose.
TEST(PrzygotowanieFolderu, WeWspolnymFolderzeWystarczyTylkoPrawdziwyFolderUzytkownika)
{
    WYMAGA(Potrzeba::UkladXdg);
    TymczasowyFolder wspolny;
    ::chmod(wspolny.Sciezka().c_str(), 01777);

    // A folder the current user makes and owns is accepted, and accepted again once it exists.
    const std::string wlasny = wspolny / "zaveron-1/";
    EXPECT_NO_THROW(PrzygotujFolder(wlasny));
    EXPECT_NO_THROW(PrzygotujFolder(wlasny));

    TymczasowyFolder cel;
    const std::string dowiazanie = wspolny / "zaveron-2";
    std::filesystem::create_directory_symlink(cel.Sciezka(), dowiazanie);
    // A symbolic link is refused even though it leads to a real folder.
    EXPECT_THROW(PrzygotujFolder(dowiazanie + "/"), Blad);

    const std::string otwarty = wspolny / "zaveron-3";
    std::filesystem::create_directory(otwarty);
    ::chmod(otwarty.c_str(), 0777);
    // The message names the refused folder with its trailing separator.
    try {
        PrzygotujFolder(otwarty + "/");
        ADD_FAILURE() << "a folder others can write was taken";
    } catch (const Blad &b) {
        EXPECT_EQ(std::string(b.what()), "Unsafe folder " + otwarty + "/");
    }

    // Only root can give a folder to another user; such a folder is refused even with mode 0700.
    if (::geteuid() == 0) {
        const std::string cudzy = wspolny / "zaveron-4";
        std::filesystem::create_directory(cudzy);
        ::chmod(cudzy.c_str(), 0700);
        ASSERT_EQ(::chown(cudzy.c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik), 0);
        EXPECT_THROW(PrzygotujFolder(cudzy + "/"), Blad);
    }
}

TEST(PrzygotowanieFolderu, FolderPrzenosnejKopiiJestBranyJakJest)
{
    // A portable copy may lie in any folder the user chose, a shared one
    // too; only the folders the program picks itself are made and checked.
    WYMAGA(Potrzeba::UkladXdg);
    TymczasowyFolder wspolny;
    ::chmod(wspolny.Sciezka().c_str(), 01777);
    const std::string otwarty = wspolny / "kopia/";
    std::filesystem::create_directory(otwarty);
    ::chmod(otwarty.c_str(), 01777);
    // The chosen folder is taken although anyone may write it and it lies in a sticky shared
    // folder.
    EXPECT_EQ(MiejscaPlikow(otwarty).FolderUstawienDoZapisu(), otwarty);
    EXPECT_EQ(MiejscaPlikow(otwarty).FolderUstawienDoOdczytu(), otwarty);

    // Settings are read only from a folder the save would take.
    MiejscaPlikow zainstalowany;
    // Settings point to the open folder, the test page to a folder not yet made under the shared
    // one.
    zainstalowany.Ustawienia = otwarty;
    zainstalowany.StronaTestowa = wspolny / "nowy/";
    // As a folder the program picked, the open one is refused for saving, so reading gives no
    // folder either.
    EXPECT_THROW(zainstalowany.FolderUstawienDoZapisu(), Blad);
    EXPECT_EQ(zainstalowany.FolderUstawienDoOdczytu(), std::nullopt);
    // The call creates the test page folder, as the next check confirms.
    EXPECT_EQ(zainstalowany.FolderStronyDoZapisu(), wspolny / "nowy/");
    EXPECT_TRUE(std::filesystem::is_directory(wspolny / "nowy"));
}

} // namespace
