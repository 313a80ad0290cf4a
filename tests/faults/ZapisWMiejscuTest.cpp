// A page written through itself (it has two names, or its folder takes no
// new file) is never left torn: killed at any system call of the write,
// the next run leaves the old page or the new one, and its journal
// finishes nothing but that write; a full disk that takes no space ahead
// and a file size limit fail before the page changes, with a message; a
// run that could keep no journal says so once. The leftovers of killed
// runs go beside a page named, whatever their pid, while a live writer's
// stay; and a page of an overlay's lower layer is written at the first try.

#include "files/PlikTymczasowy.h"
#include "files/PlikZwykly.h"
#include "pages/Przepisywanie.h"

#include "MalyDysk.h"
#include "ProcesPotomny.h"
#include "StronaZOdsylaczami.h"
#include "TymczasowyFolder.h"
#include "Uprawnienia.h"
#include "Zatrzymany.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct WynikCli
{
    int Status = -1; // the exit status; -1 when a signal ended it
    int Sygnal = 0;
    std::string Bledy;
};

// zaveron-cli in a child process, in English, with a file size limit when
// given and as the user "nobody" when asked.
WynikCli UruchomCli(const std::vector<std::string> &argumenty, std::optional<rlim_t> limitRozmiaru = std::nullopt,
                    bool nieuprzywilejowany = false)
{
    int rura[2];
    if (::pipe(rura) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        ::dup2(rura[1], STDERR_FILENO);
        ::close(rura[0]);
        ::close(rura[1]);
        const int nic = ::open("/dev/null", O_WRONLY);
        ::dup2(nic, STDOUT_FILENO);
        if (limitRozmiaru) {
            const rlimit limit{*limitRozmiaru, *limitRozmiaru};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (nieuprzywilejowany && (::setgroups(0, nullptr) != 0 || ::setgid(NieuprzywilejowanyUzytkownik) != 0 ||
                                   ::setuid(NieuprzywilejowanyUzytkownik) != 0))
            ::_exit(125);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("LANGUAGE");
        std::vector<char *> argv{const_cast<char *>(ZAVERON_CLI)};
        for (const std::string &argument : argumenty)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(ZAVERON_CLI, argv.data());
        ::_exit(127);
    }
    ::close(rura[1]);
    WynikCli wynik;
    char bufor[4096];
    for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;)
        wynik.Bledy.append(bufor, static_cast<std::size_t>(n));
    ::close(rura[0]);
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    if (WIFEXITED(stan))
        wynik.Status = WEXITSTATUS(stan);
    else if (WIFSIGNALED(stan))
        wynik.Sygnal = WTERMSIG(stan);
    return wynik;
}

std::string Przepisana(const std::string &tresc)
{
    OpcjePrzepisywania opcje;
    opcje.Krok = 3;
    const WynikPrzepisania wynik = PrzepiszStrone(tresc, opcje, 0);
    return wynik.Tresc ? *wynik.Tresc : tresc;
}

// The page and its second name, "q.html" beside it.
void ZapiszZDrugaNazwa(const std::string &strona, const std::string &tresc)
{
    Zapisz(strona, tresc);
    fs::create_hard_link(strona, fs::path(strona).parent_path() / "q.html");
}

// The new content written as a run writes it (a page with two names: in
// place), in the traced child process of a test.
void ZastapJakPrzebieg(const std::string &strona, const std::string &nowa)
{
    PlikDoZastapienia plik = OtworzDoZastapienia(strona);
    WczytajTresc(plik);
    ZastapPrzeczytanyPlik(plik, nowa, Trwalosc::Pozniej, GdyWlascicielaNieDaSieZachowac::Odmow);
}

// A page of some megabytes: its write in place takes several calls.
std::string DuzaStrona() { return StronaZOdsylaczami(40000); }

struct PrzypadekZabicia
{
    const char *Nazwa;
    bool Krotsza; // the new page is shorter than the old one, so the write ends by cutting it
};

class ZabityZapisWMiejscu : public testing::TestWithParam<PrzypadekZabicia>
{
};

} // namespace

// Killed as it enters each system call of the write in turn (the journal's
// writes, its rename, the page's writes a MiB each, the cut, the syncs, the
// journal's removal), then the next run's cleanup: the old page or the new
// one, nothing beside it but its second name.
TEST_P(ZabityZapisWMiejscu, NastepnyPrzebiegZostawiaStaraAlboNowaStrone)
{
    TymczasowyFolder folder;
    const std::string strona = folder / "p.html";
    const std::string pierwsza = DuzaStrona(), przepisana = Przepisana(pierwsza);
    ASSERT_GT(przepisana.size(), pierwsza.size());
    const std::string stara = GetParam().Krotsza ? przepisana : pierwsza;
    const std::string nowa = GetParam().Krotsza ? pierwsza : przepisana;
    int stare = 0, nowe = 0, rozdarte = 0;
    for (int ktore = 1;; ++ktore) {
        fs::remove(strona);
        fs::remove(folder / "q.html");
        ZapiszZDrugaNazwa(strona, stara);
        Zatrzymany zapis([&] { ZastapJakPrzebieg(strona, nowa); },
                         {SYS_pwrite64, SYS_write, SYS_ftruncate, SYS_fsync, SYS_fdatasync, SYS_rename, SYS_renameat,
                          SYS_renameat2, SYS_unlinkat},
                         ktore);
        if (!zapis.Zatrzymal()) { // the write ended before that call
            EXPECT_EQ(Czytaj(strona), nowa);
            break;
        }
        zapis.Zabij(); // at the entry of that call

        UsunPorzuconeTymczasowe(strona); // what the next run does first beside the page
        const std::string potem = Czytaj(strona);
        if (potem == stara)
            ++stare;
        else if (potem == nowa)
            ++nowe;
        else
            ADD_FAILURE() << "killed at call " << ktore << ": torn, " << potem.size() << " bytes";
        rozdarte += potem != stara && potem != nowa;
        EXPECT_EQ(ZawartoscFolderu(folder.Sciezka()), (std::set<std::string>{"p.html", "q.html"}))
            << "killed at call " << ktore;
        EXPECT_EQ(Czytaj(folder / "q.html"), potem) << "the second name lost its file";
    }
    std::cout << "killed at " << stare + nowe + rozdarte << " calls: old page " << stare << ", new page " << nowe
              << ", torn " << rozdarte << "\n";
    EXPECT_EQ(rozdarte, 0);
    EXPECT_GT(nowe, 0) << "no kill landed once the new page was whole";
}

INSTANTIATE_TEST_SUITE_P(Przypadki, ZabityZapisWMiejscu,
                         testing::Values(PrzypadekZabicia{"DluzszaStrona", false},
                                         PrzypadekZabicia{"KrotszaStrona", true}),
                         [](const testing::TestParamInfo<PrzypadekZabicia> &info) { return info.param.Nazwa; });

namespace {

// What happens to a page whose write in place stands, its journal made and
// its new bytes written, just before the page is cut to length.
struct PrzypadekDziennika
{
    const char *Nazwa;
    bool Zabity; // else the writer still runs, holding the journal
    // What another program does to the page then, if anything.
    std::function<void(const std::string &strona)> Inny;
    const char *Potem; // the page after the cleanup: "nowa", "stara mieszanka", "inna" or "brak"
};

class DziennikZapisu : public testing::TestWithParam<PrzypadekDziennika>
{
};

} // namespace

// The next run's cleanup finishes a killed write only on the file it was
// made for, as the write left it; what another program did since stays,
// and a live writer's journal is left to it.
TEST_P(DziennikZapisu, SprzatanieDokonczaTylkoPrzerwanyZapisTegoPliku)
{
    const PrzypadekDziennika &p = GetParam();
    if (p.Nazwa == std::string("DziennikInnegoUzytkownika") && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a journal to another user";
    TymczasowyFolder folder;
    const std::string strona = folder / "p.html";
    const std::string nowa = StronaZOdsylaczami(300), stara = Przepisana(nowa);
    ZapiszZDrugaNazwa(strona, stara);
    Zatrzymany zapis([&] { ZastapJakPrzebieg(strona, nowa); }, {SYS_ftruncate});
    ASSERT_TRUE(zapis.Zatrzymal()) << "the page was not written in place";
    const std::string mieszanka = Czytaj(strona);
    ASSERT_EQ(mieszanka, nowa + stara.substr(nowa.size())) << "the write stood elsewhere";
    ASSERT_TRUE(fs::exists(folder / ".p.html.dziennik"));
    if (p.Zabity)
        zapis.Zabij();
    if (p.Inny)
        p.Inny(strona);

    UsunPorzuconeTymczasowe(strona);
    const std::string oczekiwana = p.Potem == std::string("nowa")              ? nowa
                                   : p.Potem == std::string("stara mieszanka") ? mieszanka
                                                                               : "inna";
    if (p.Potem == std::string("brak"))
        EXPECT_FALSE(fs::exists(strona)) << "a removed page came back";
    else
        EXPECT_EQ(Czytaj(strona), oczekiwana);
    EXPECT_EQ(fs::exists(folder / ".p.html.dziennik"), p.Potem == std::string("stara mieszanka")) << "the journal";
    if (!p.Zabity) {
        EXPECT_TRUE(zapis.Dokoncz());
        EXPECT_EQ(Czytaj(strona), nowa);
        EXPECT_FALSE(fs::exists(folder / ".p.html.dziennik"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, DziennikZapisu,
    testing::Values(PrzypadekDziennika{"ZabityPisarz", true, nullptr, "nowa"},
                    PrzypadekDziennika{"ZywyPisarz", false, nullptr, "stara mieszanka"},
                    PrzypadekDziennika{"ZmienionaWMiejscu", true, [](const std::string &s) { Zapisz(s, "inna"); },
                                       "inna"},
                    PrzypadekDziennika{"ZastapionaInnym", true,
                                       [](const std::string &s) {
                                           Zapisz(s + ".nowy", "inna");
                                           fs::rename(s + ".nowy", s);
                                       },
                                       "inna"},
                    PrzypadekDziennika{"Usunieta", true, [](const std::string &s) { fs::remove(s); }, "brak"},
                    // Another user's journal (one who may write the folder, not the page).
                    PrzypadekDziennika{"DziennikInnegoUzytkownika", true,
                                       [](const std::string &s) {
                                           DajNieuprzywilejowanemu(fs::path(s).parent_path() / ".p.html.dziennik");
                                       },
                                       "stara mieszanka"}),
    [](const testing::TestParamInfo<PrzypadekDziennika> &info) { return info.param.Nazwa; });

namespace {

struct PrzypadekBledu
{
    const char *Nazwa;
    bool FolderBezZapisu; // else the page has two names; the run is then root's
};

// A page written in place in a folder of its own: with a second name, or,
// for the user "nobody", in a folder that takes no new file.
std::string PrzygotujStrone(const std::string &witryna, const PrzypadekBledu &p, const std::string &tresc)
{
    fs::create_directory(witryna);
    Zapisz(witryna + "p.html", tresc);
    if (p.FolderBezZapisu) {
        DajNieuprzywilejowanemu(witryna + "p.html");
        DajNieuprzywilejowanemu(witryna);
        ::chmod(witryna.c_str(), 0555);
    } else {
        fs::create_hard_link(witryna + "p.html", witryna + "q.html");
    }
    return witryna + "p.html";
}

std::set<std::string> Nazwy(const PrzypadekBledu &p)
{
    return p.FolderBezZapisu ? std::set<std::string>{"p.html"} : std::set<std::string>{"p.html", "q.html"};
}

constexpr const char *BezDziennika = "zaveron-cli: note: pages in folders you may not write were written in place "
                                     "without a journal: an interrupted write could leave them torn\n";

class BladZapisuWMiejscu : public testing::TestWithParam<PrzypadekBledu>
{
};

} // namespace

// A write past the file size limit (ulimit -f) fails with a message and
// exit status 1, and the old bytes stay, instead of the program dying of
// SIGXFSZ amid the write.
TEST_P(BladZapisuWMiejscu, LimitRozmiaruPlikuZostawiaStroneCala)
{
    const PrzypadekBledu &p = GetParam();
    TymczasowyFolder folder;
    const std::string stara = StronaZOdsylaczami(3000);
    const std::string strona = PrzygotujStrone(folder / "witryna/", p, stara);
    DajNieuprzywilejowanemu(folder.Sciezka());
    if (p.FolderBezZapisu && !JakoNieuprzywilejowany([&] { return SondaFolderuBezZapisu(folder / "witryna/"); }))
        GTEST_SKIP() << "cannot run as the unprivileged user here";

    const WynikCli wynik = UruchomCli({"--przepisz", strona}, static_cast<rlim_t>(stara.size()), p.FolderBezZapisu);
    EXPECT_EQ(wynik.Sygnal, 0) << "killed by a signal";
    EXPECT_EQ(wynik.Status, 1) << wynik.Bledy;
    EXPECT_NE(wynik.Bledy.find(strona + ": cannot write the file: file too large\n"), std::string::npos) << wynik.Bledy;
    EXPECT_EQ(wynik.Bledy.find(BezDziennika), std::string::npos) << "no page was written";
    EXPECT_EQ(Czytaj(strona), stara);
    EXPECT_EQ(ZawartoscFolderu(folder / "witryna/"), Nazwy(p));
}

// Pages written in place without a journal, since their folder takes none:
// the run says so, once.
TEST(ZapisWMiejscu, BezDziennikaPrzebiegMowiRaz)
{
    TymczasowyFolder folder;
    const std::string witryna = folder / "witryna/";
    fs::create_directory(witryna);
    for (const char *nazwa : {"a.html", "b.html"}) {
        Zapisz(witryna + nazwa, StronaZOdsylaczami(3));
        DajNieuprzywilejowanemu(witryna + nazwa);
    }
    DajNieuprzywilejowanemu(witryna);
    DajNieuprzywilejowanemu(folder.Sciezka());
    ::chmod(witryna.c_str(), 0555);
    if (!JakoNieuprzywilejowany([&] { return SondaFolderuBezZapisu(witryna); }).value_or("x").empty())
        GTEST_SKIP() << "cannot run as the unprivileged user here, so the folder would take a journal";

    const WynikCli wynik = UruchomCli({"--przepisz", witryna}, std::nullopt, ::geteuid() == 0);
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    const std::size_t pierwsza = wynik.Bledy.find(BezDziennika);
    EXPECT_NE(pierwsza, std::string::npos) << wynik.Bledy;
    EXPECT_EQ(wynik.Bledy.find(BezDziennika, pierwsza + 1), std::string::npos) << "said more than once";
    EXPECT_NE(Czytaj(witryna + "a.html"), StronaZOdsylaczami(3));
    EXPECT_EQ(ZawartoscFolderu(witryna), (std::set<std::string>{"a.html", "b.html"}));
}

// On ext3, which takes no space ahead, a full disk fails the write before
// the page changes.
TEST_P(BladZapisuWMiejscu, PelnyDyskExt3ZostawiaStroneCala)
{
    const PrzypadekBledu &p = GetParam();
    const std::string stara = StronaZOdsylaczami(3000);
    const auto wynik = NaDyskuExt3(4096, [&](const std::string &dysk) -> std::string {
        const std::string strona = PrzygotujStrone(dysk + "witryna/", p, stara);
        // A byte may still fit (ext4's driver keeps some blocks back): the
        // page's growth does not.
        if (const std::string pelny = ZapelnijDysk(dysk); !pelny.empty() && pelny != "the full disk still took a byte")
            return "NOT FULL: " + pelny;
        const WynikCli cli = UruchomCli({"--przepisz", strona}, std::nullopt, p.FolderBezZapisu);
        if (cli.Status == 125)
            return "SKIP";
        const bool nietknieta = Czytaj(strona) == stara;
        const bool nazwy = ZawartoscFolderu(dysk + "witryna/") == Nazwy(p);
        return std::to_string(cli.Status) + "|" + (nietknieta ? "kept" : "changed") + "|" +
               (nazwy ? "names kept" : "names changed") + "|" + cli.Bledy;
    });
    if (const auto *bez = std::get_if<BezMalegoDysku>(&wynik))
        GTEST_SKIP() << bez->Powod;
    const std::string &tekst = std::get<std::string>(wynik);
    if (tekst == "SKIP")
        GTEST_SKIP() << "cannot run as the unprivileged user here";
    ASSERT_FALSE(tekst.starts_with("NOT FULL")) << tekst;
    EXPECT_TRUE(tekst.starts_with("1|kept|names kept|")) << tekst;
    EXPECT_NE(tekst.find("p.html: cannot write the file: no space left on the disk\n"), std::string::npos) << tekst;
}

INSTANTIATE_TEST_SUITE_P(Przypadki, BladZapisuWMiejscu,
                         testing::Values(PrzypadekBledu{"DwieNazwy", false}, PrzypadekBledu{"FolderBezZapisu", true}),
                         [](const testing::TestParamInfo<PrzypadekBledu> &info) { return info.param.Nazwa; });

// A run's leftover beside a page named on the command line goes although a
// process of its pid runs (here: the test itself, as a killed run's pid is
// taken again in a container), since no writer holds it; a live writer's
// temporary file stays.
TEST(PorzuconeObokStrony, BezBlokadyZnikajaZywegoPisarzaZostaja)
{
    TymczasowyFolder folder;
    const std::string strona = folder / "a.html";
    Zapisz(strona, StronaZOdsylaczami(2));
    const std::string porzucony = folder / (".a.html." + std::to_string(::getpid()) + ".999999");
    Zapisz(porzucony, "part of a page");
    const PlikTymczasowy zywy(strona, 0600);

    const WynikCli wynik = UruchomCli({"--przepisz", strona});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_FALSE(fs::exists(porzucony)) << "a leftover nobody holds stayed";
    EXPECT_TRUE(fs::exists(folder / zywy.Nazwa())) << "a live writer's temporary file went";
    EXPECT_NE(Czytaj(strona), StronaZOdsylaczami(2)) << "the page was not rewritten";
}

// overlayfs copies a lower layer's page up when it is opened for writing,
// with a new st_ctim: the page is still the one read, and is written at the
// first run.
TEST(Nakladka, StronaDolnejWarstwyODwochNazwachZapisanaZaPierwszymRazem)
{
    const std::string stara = StronaZOdsylaczami(20);
    const auto wynik = NaNakladce([&](const std::string &dolna) { ZapiszZDrugaNazwa(dolna + "p.html", stara); },
                                  [&](const std::string &nakladka) {
                                      const WynikCli cli = UruchomCli({"--przepisz", nakladka + "p.html"});
                                      return std::to_string(cli.Status) + "|" +
                                             (Czytaj(nakladka + "p.html") != stara ? "rewritten" : "not rewritten") +
                                             "|" + cli.Bledy;
                                  });
    if (const auto *bez = std::get_if<BezMalegoDysku>(&wynik))
        GTEST_SKIP() << "no overlay can be mounted here: " << bez->Powod;
    EXPECT_TRUE(std::get<std::string>(wynik).starts_with("0|rewritten|")) << std::get<std::string>(wynik);
}
