// Reading and replacing regular files: what a file is (owner, group, mode,
// extended attributes, ACLs, links) survives its new content; a FIFO or a
// device is never read from or written to; a file changed since it was
// read is left as the other program left it; a failure leaves nothing.
// Both ways to replace a file that was read are held to this: by its path
// with what the read saw, and through the file the read kept open.
// Built for Windows too, where what needs POSIX skips.

#include "files/PlikZwykly.h"

#include "ProcesPotomny.h"
#include "StanPliku.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

namespace {

// Every replace in these tests uses the immediate durability mode.
constexpr auto Natychmiast = Trwalosc::Natychmiast;
// Refuses a replace whose owner or group cannot be kept.
constexpr auto Odmow = GdyWlascicielaNieDaSieZachowac::Odmow;
// Writes in place when owner or group cannot be kept on a new file.
constexpr auto NaMiejscu = GdyWlascicielaNieDaSieZachowac::ZapiszNaMiejscu;

std::filesystem::file_type Rodzaj(const std::string &sciezka)
{
    // symlink_status describes a link itself rather than its target, so a link turned into a file
    // shows up.
    return std::filesystem::symlink_status(SciezkaUtf8(sciezka)).type();
}

bool JestRootem() { return ::geteuid() == 0; }

void Wykonaj(const std::string &polecenie)
{
    // Any nonzero status counts as failure, so a setup step that fails stops the case.
    if (std::system(polecenie.c_str()) != 0)
        throw std::runtime_error("failed: " + polecenie);
}

// The error a step threw, or "" when it threw none.
std::string PowodBledu(const std::function<void()> &krok)
{
    // Only BladPliku is caught; any other exception passes through to the test.
    try {
        krok();
    } catch (const BladPliku &blad) {
        return blad.Powod();
    }
    // The empty string is how the callers tell success.
    return "";
}

const std::string Stara = "[Dane]\r\nTekst=stary\r\n";
// It differs in length from Stara, so a write that keeps old bytes or misses the new tail shows in
// the content.
const std::string Nowa = "[Dane]\r\nTekst=nowy, a bit longer\r\n";

// A file prepared in a fresh folder: the path that is written and the
// path where its content lies (they differ for links).
struct Plik
{
    // The path that is opened and written, which may be a link.
    std::string Pisany;
    // The path where the content lies, which is checked for state and inode.
    std::string Tresci;
};

// A file read, then replaced one way or the other.
class Odczytany
{
public:
    // Opened, the file stays open and its content is loaded through it. Otherwise it is read by
    // path, and the identity seen then is kept for the later replace.
    Odczytany(const std::string &sciezka, bool otwarty) : FSciezka(sciezka), FOtwarty(otwarty)
    {
        if (otwarty) {
            FPlik = OtworzDoZastapienia(sciezka);
            WczytajTresc(FPlik);
        } else
            FPrzeczytany = CzytajZwyklyPlik(sciezka);
    }
    // The content the read saw, from whichever of the two objects was filled.
    const std::string &Tresc() const { return FOtwarty ? FPlik.Tresc : FPrzeczytany.Tresc; }
    void Zastap(const std::string &tresc, GdyWlascicielaNieDaSieZachowac polityka)
    {
        // The open file carries what the read saw. A replace by path is given the identity from
        // the read, so it can detect a change made since.
        if (FOtwarty)
            ZastapPrzeczytanyPlik(FPlik, tresc, Natychmiast, polityka);
        else
            ZastapZwyklyPlik(FSciezka, tresc, &FPrzeczytany.Tozsamosc, Natychmiast, polityka);
    }

private:
    std::string FSciezka;
    bool FOtwarty;
    // Filled only by a read by path.
    PrzeczytanyPlik FPrzeczytany;
    // Filled only when the file is kept open.
    PlikDoZastapienia FPlik;
};

// Suffix of the test name for the open-file way, and empty for the path way.
std::string Sposob(bool otwarty) { return otwarty ? "PrzezOtwarty" : ""; }

struct PrzypadekZachowania
{
    const char *Nazwa;
    // What the platform must offer, or nothing.
    std::optional<Potrzeba> Wymaga;
    // Set where setting up the file needs chown to another user.
    bool TylkoRoot;
    bool TenSamWezel; // written in place rather than replaced by a new file
    // Builds the file in a fresh folder and says where it is written and where its content lies.
    std::function<Plik(const std::string &folder)> Przygotuj;
};

void PrintTo(const PrzypadekZachowania &p, std::ostream *os) { *os << p.Nazwa; }

class Zachowanie : public testing::TestWithParam<std::tuple<PrzypadekZachowania, bool>>
{
};

TEST_P(Zachowanie, NowaTrescZachowujeToCzymPlikJest)
{
    // Each case runs twice: replaced by path and through the open file.
    const auto &[p, otwarty] = GetParam();
    if (p.Wymaga)
        WYMAGA(*p.Wymaga);
    if (p.TylkoRoot && !JestRootem())
        GTEST_SKIP() << "only root may give a file to another user";
    TymczasowyFolder folder;
    const Plik plik = p.Przygotuj(folder.Sciezka());
    const StanPliku przed = OpiszPlik(plik.Tresci);
    const auto rodzajPisanego = Rodzaj(plik.Pisany);
    // Recorded to tell a write in place from a replacement by a new file.
    const std::uint64_t wezel = WezelPliku(plik.Tresci);
    // Any name added (such as a leftover temporary file) or lost fails the last check.
    const std::set<std::string> nazwy = ZawartoscFolderu(folder.Sciezka());

    Odczytany odczytany(plik.Pisany, otwarty);
    ASSERT_EQ(odczytany.Tresc(), Stara);
    // Odmow is used, so each case must keep owner and group without falling back to an in-place
    // write.
    odczytany.Zastap(Nowa, Odmow);

    // Both names show the new content: the link or second hard link, and the file itself.
    EXPECT_EQ(Czytaj(plik.Pisany), Nowa);
    EXPECT_EQ(Czytaj(plik.Tresci), Nowa);
    EXPECT_EQ(OpiszPlik(plik.Tresci), przed);
    EXPECT_EQ(Rodzaj(plik.Pisany), rodzajPisanego) << "a link became a file";
    // Only the hard-link case keeps its inode; the others get a new file carrying the old state.
    EXPECT_EQ(WezelPliku(plik.Tresci) == wezel, p.TenSamWezel);
    EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()), nazwy);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, Zachowanie,
    testing::Combine(
        testing::Values(PrzypadekZachowania{"DowiazanieSymboliczne", Potrzeba::DowiazaniaSymboliczne, false, false,
                                            [](const std::string &folder) {
                                                std::filesystem::create_directory(SciezkaUtf8(folder + "cel"));
                                                Zapisz(folder + "cel/plik", Stara);
                                                // The link is relative, so it resolves inside the
                                                // folder.
                                                std::filesystem::create_symlink("cel/plik", folder + "link");
                                                return Plik{folder + "link", folder + "cel/plik"};
                                            }},
                        PrzypadekZachowania{"DowiazaniaTwarde", std::nullopt, false, true,
                                            [](const std::string &folder) {
                                                Zapisz(folder + "a", Stara);
                                                std::filesystem::create_hard_link(SciezkaUtf8(folder + "a"),
                                                                                  SciezkaUtf8(folder + "b"));
                                                // The content is checked through the second name,
                                                // which must change too.
                                                return Plik{folder + "a", folder + "b"};
                                            }},
                        PrzypadekZachowania{"CudzyPlik", Potrzeba::InnyUzytkownik, true, false,
                                            [](const std::string &folder) {
                                                Zapisz(folder + "plik", Stara);
                                                // Setting an owner other than the caller needs root,
                                                // hence TylkoRoot. Mode 02640 includes the
                                                // set-group-ID bit, which must also survive.
                                                if (::chown((folder + "plik").c_str(), NieuprzywilejowanyUzytkownik,
                                                            100) != 0 ||
                                                    ::chmod((folder + "plik").c_str(), 02640) != 0)
                                                    throw std::runtime_error("chown failed");
                                                return Plik{folder + "plik", folder + "plik"};
                                            }},
                        PrzypadekZachowania{"Acl", Potrzeba::AtrybutyRozszerzone, false, false,
                                            [](const std::string &folder) {
                                                Zapisz(folder + "plik", Stara);
                                                // Gives another user read and write access through
                                                // an ACL entry and its mask, which the new file must
                                                // carry.
                                                Wykonaj("setfacl -m u:" + std::to_string(NieuprzywilejowanyUzytkownik) +
                                                        ":rw-,g::r--,m::rw- " + folder + "plik");
                                                return Plik{folder + "plik", folder + "plik"};
                                            }},
                        PrzypadekZachowania{"XattrUzytkownika", Potrzeba::AtrybutyRozszerzone, false, false,
                                            [](const std::string &folder) {
                                                Zapisz(folder + "plik", Stara);
                                                // A user-namespace extended attribute, which must be
                                                // copied to the new file.
                                                if (::setxattr((folder + "plik").c_str(), "user.zaveron", "abc", 3,
                                                               0) != 0)
                                                    throw std::runtime_error("setxattr failed");
                                                return Plik{folder + "plik", folder + "plik"};
                                            }}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<PrzypadekZachowania, bool>> &info) {
        // The test name joins the case name and the way of replacing.
        return std::get<0>(info.param).Nazwa + Sposob(std::get<1>(info.param));
    });

TEST(PlikZwykly, CzytaCalyPlikIZapisujeNowy)
{
    TymczasowyFolder folder;
    // One NUL inside a large buffer checks that reading does not stop at a NUL or at a single
    // buffer's worth.
    std::string duzy(300000, 'x');
    duzy[1234] = '\0';
    // The empty file, one byte and the large buffer are each read both ways.
    for (const std::string &tresc : {std::string(), std::string("a"), duzy}) {
        Zapisz(folder / "plik", tresc);
        EXPECT_EQ(CzytajZwyklyPlik(folder / "plik").Tresc, tresc);
        PlikDoZastapienia otwarty = OtworzDoZastapienia(folder / "plik");
        WczytajTresc(otwarty);
        EXPECT_EQ(otwarty.Tresc, tresc);
    }
    // Without a prior read's identity, the path must not exist yet and is created.
    ZastapZwyklyPlik(folder / "nowy", Nowa, nullptr, Natychmiast, Odmow);
    EXPECT_EQ(Czytaj(folder / "nowy"), Nowa);
    WYMAGA(Potrzeba::TrybyPosix);
    EXPECT_EQ(
        OpiszPlik(folder / "nowy").Tryb, 0666u & ~[] {
            // umask can only be read by setting it, so it is set to 0 and restored at once.
            const auto maska = ::umask(0);
            ::umask(maska);
            return static_cast<unsigned>(maska);
        }());
}

TEST(PlikZwykly, TylkoZwyklePlikiSaCzytaneLubPisaneINicNieBlokuje)
{
    WYMAGA(Potrzeba::Fifo);
    TymczasowyFolder folder;
    // Opening a FIFO would block without a writer, so the test must never open it.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0666), 0);
    std::filesystem::create_directory(folder / "folder");
    // A link to a device, followed when opening, must be refused like the FIFO.
    std::filesystem::create_symlink("/dev/null", folder / "urzadzenie");
    std::filesystem::create_symlink("nigdzie", folder / "wiszacy");
    const struct
    {
        const char *Nazwa;
        std::string Powod;
    } przypadki[] = {
        {"fifo", PowodNieZwyklyPlik},
        {"urzadzenie", PowodNieZwyklyPlik},
        {"folder", "to jest folder"},
        {"brak", "nie ma takiego pliku"},
    };
    // Reading and opening to replace must fail with the same reason. Replacing by path fails too,
    // except for "brak", where it creates the file and returns "".
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Nazwa);
        const std::string sciezka = folder / p.Nazwa;
        // In a child, so that a read or write that blocks ends the test.
        const auto wynik = WProcesiePotomnym(
            [&] {
                const std::string odczyt = PowodBledu([&] { CzytajZwyklyPlik(sciezka); });
                if (PowodBledu([&] { OtworzDoZastapienia(sciezka); }) != odczyt)
                    return std::string("a read to replace fails otherwise");
                return odczyt + "|" +
                       PowodBledu([&] { ZastapZwyklyPlik(sciezka, Nowa, nullptr, Natychmiast, NaMiejscu); });
            },
            false, 10);
        EXPECT_EQ(wynik, p.Powod + "|" + (std::string(p.Nazwa) == "brak" ? "" : p.Powod));
    }
    // A dangling link is not followed to create a file where it points.
    EXPECT_EQ(PowodBledu([&] { OtworzDoZastapienia(folder / "wiszacy"); }), "nie ma takiego pliku");
    // Even with NaMiejscu, a dangling link is not followed to create its target.
    EXPECT_EQ(PowodBledu([&] { ZastapZwyklyPlik(folder / "wiszacy", Nowa, nullptr, Natychmiast, NaMiejscu); }),
              "nie ma takiego pliku");
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
    EXPECT_FALSE(std::filesystem::exists(folder / "wiszacy"));
    // "brak" now exists because the replace above created it.
    EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()),
              (std::set<std::string>{"brak", "fifo", "folder", "urzadzenie", "wiszacy"}));
}

TEST(PlikZwykly, PlikDoZapisuWFolderzeBezNowychPlikowJestZapisanyNaMiejscu)
{
    WYMAGA(Potrzeba::InnyUzytkownik);
    for (const bool otwarty : {false, true}) {
        SCOPED_TRACE(Sposob(otwarty));
        TymczasowyFolder folder;
        Zapisz(folder / "plik", Stara);
        // The inode is recorded to prove the write happened in place.
        const std::uint64_t wezel = WezelPliku(folder / "plik");
        // Under root the file is given to the unprivileged user so that user may write it.
        // Otherwise the test already runs as an unprivileged user.
        if (JestRootem()) {
            ASSERT_EQ(::chown((folder / "plik").c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik),
                      0);
        }
        // The folder cannot take a new file, so a replace by a new file is impossible.
        ASSERT_EQ(::chmod(folder.Sciezka().c_str(), 0555), 0);
        const auto wynik = JakoNieuprzywilejowany(
            [&] { return PowodBledu([&] { Odczytany(folder / "plik", otwarty).Zastap(Nowa, Odmow); }); });
        // An empty result means the process could not switch to the unprivileged user.
        if (!wynik)
            GTEST_SKIP() << "cannot drop to an unprivileged user here";
        EXPECT_EQ(*wynik, "");
        EXPECT_EQ(Czytaj(folder / "plik"), Nowa);
        EXPECT_EQ(WezelPliku(folder / "plik"), wezel);
        EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()), std::set<std::string>{"plik"});
    }
}

TEST(PlikZwykly, GrupaNieDoZachowaniaJestOdrzucanaLubZapisanaNaMiejscuWedlugZasady)
{
    WYMAGA(Potrzeba::InnyUzytkownik);
    if (!JestRootem())
        GTEST_SKIP() << "needs root to give the file a group its user is not in";
    // The same setup runs once under each policy.
    for (const auto polityka : {Odmow, NaMiejscu}) {
        TymczasowyFolder folder;
        Zapisz(folder / "plik", Stara);
        // The user owns file and folder, but is not in the file's group.
        ASSERT_EQ(::chown((folder / "plik").c_str(), NieuprzywilejowanyUzytkownik, 0), 0);
        ASSERT_EQ(::chmod((folder / "plik").c_str(), 0664), 0);
        ASSERT_EQ(::chown(folder.Sciezka().c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik), 0);
        const StanPliku przed = OpiszPlik(folder / "plik");
        const auto wynik = JakoNieuprzywilejowany([&] {
            return PowodBledu([&] { ZastapZwyklyPlik(folder / "plik", Nowa, nullptr, Natychmiast, polityka); });
        });
        ASSERT_TRUE(wynik);
        if (polityka == Odmow) {
            // Odmow refuses before writing, so the old content stays.
            EXPECT_EQ(*wynik, "nie można zachować właściciela ani grupy pliku");
            EXPECT_EQ(Czytaj(folder / "plik"), Stara);
        } else {
            EXPECT_EQ(*wynik, "");
            // NaMiejscu writes into the existing file, which keeps its owner and group.
            EXPECT_EQ(Czytaj(folder / "plik"), Nowa);
        }
        // Under both policies the file keeps owner, group and mode, and no temporary file is left.
        EXPECT_EQ(OpiszPlik(folder / "plik"), przed);
        EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()), std::set<std::string>{"plik"});
    }
}

struct PrzypadekZmiany
{
    const char *Nazwa;
    // Runs in a child process between the read and the replace.
    std::function<void(const std::string &plik)> Zmien; // what another program does meanwhile
    std::optional<Potrzeba> Wymaga = std::nullopt;
};

void PrintTo(const PrzypadekZmiany &p, std::ostream *os) { *os << p.Nazwa; }

class ZmianaPoOdczycie : public testing::TestWithParam<std::tuple<PrzypadekZmiany, bool, bool>>
{
};

TEST_P(ZmianaPoOdczycie, ZostawiaPlikJakZostawilGoInnyProgram)
{
    // Each change is combined with one or two names and with the path or open-file way.
    const auto &[p, dwieNazwy, otwarty] = GetParam();
    if (p.Wymaga)
        WYMAGA(*p.Wymaga);
    TymczasowyFolder folder;
    const std::string plik = folder / "plik";
    Zapisz(plik, Stara);
    // An old time stamp, so that a change of the same size shows in it.
    Postarz(plik, 3600);
    // With a second hard link, the replace writes in place, so the check must also work there.
    if (dwieNazwy) // then it is written in place
        std::filesystem::create_hard_link(SciezkaUtf8(plik), SciezkaUtf8(folder / "druga"));
    Odczytany stary(plik, otwarty);

    // A child process plays the other program, so the change comes from outside this process.
    ASSERT_EQ(WProcesiePotomnym(
                  [&] {
                      p.Zmien(plik);
                      return std::string("done");
                  },
                  false),
              "done");
    const bool jest = std::filesystem::exists(SciezkaUtf8(plik));
    const std::string poZmianie = jest ? Czytaj(plik) : "";
    const std::set<std::string> nazwy = ZawartoscFolderu(folder.Sciezka());

    // Even NaMiejscu must refuse once the file has changed since it was read.
    EXPECT_EQ(PowodBledu([&] { stary.Zastap(Nowa, NaMiejscu); }), PowodZmienionyPlik);
    EXPECT_EQ(std::filesystem::exists(SciezkaUtf8(plik)), jest);
    if (jest) {
        // The content must be exactly what the other program wrote.
        EXPECT_EQ(Czytaj(plik), poZmianie);
    }
    EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()), nazwy) << "a temporary file was left or a name lost";
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, ZmianaPoOdczycie,
    testing::Combine(testing::Values(PrzypadekZmiany{"Dopisany",
                                                     [](const std::string &plik) {
                                                         // The stream is closed at the end of the statement,
                                                         // so the data is on disk before the replace.
                                                         std::ofstream(plik, std::ios::app) << "Dopisane=1\r\n";
                                                     }},
                                     PrzypadekZmiany{"PrzepisanyDoTejSamejDlugosci",
                                                     [](const std::string &plik) {
                                                         std::string inna = Stara;
                                                         // Changing one letter keeps the length, so size
                                                         // alone cannot reveal the change.
                                                         inna[9] = 'X';
                                                         std::ofstream(plik, std::ios::in | std::ios::out) << inna;
                                                     }},
                                     PrzypadekZmiany{"ZastapionyInnymPlikiem",
                                                     [](const std::string &plik) {
                                                         Zapisz(plik + ".nowy", Stara);
                                                         // The name now points to another inode with the same
                                                         // content as the first read.
                                                         std::filesystem::rename(plik + ".nowy", plik);
                                                     }},
                                     PrzypadekZmiany{"Usuniety",
                                                     [](const std::string &plik) { std::filesystem::remove(plik); }},
                                     // The old mode must not come back with the new content.
                                     PrzypadekZmiany{"ZmienionyTryb",
                                                     [](const std::string &plik) {
                                                         // Until the change time moves on: it
                                                         // counts in clock ticks.
                                                         const auto przed = CzasOpisu(plik);
                                                         // Toggling 0040 makes each chmod differ from the one
                                                         // before: 0600, 0640, 0600, and so on.
                                                         for (unsigned tryb = 0600; CzasOpisu(plik) == przed;
                                                              tryb ^= 0040)
                                                             ::chmod(plik.c_str(), tryb);
                                                     },
                                                     Potrzeba::TrybyPosix}),
                     testing::Bool(), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<PrzypadekZmiany, bool, bool>> &info) {
        // The name joins the change, "NaMiejscu" for the hard-link runs, and the way of replacing.
        return std::string(std::get<0>(info.param).Nazwa) + (std::get<1>(info.param) ? "NaMiejscu" : "") +
               Sposob(std::get<2>(info.param));
    });

} // namespace
