// The messages' language: Polish for a Polish locale, English for any other;
// on Windows, where no locale variable is set, the interface's language.
#include "ProgramCli.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

struct PrzypadekJezyka
{
    const char *Opis;
    std::vector<std::string> Zmienne; // LC_ALL, LC_MESSAGES, LANG, LANGUAGE
    bool Polski;
};

class JezykKomunikatow : public testing::TestWithParam<PrzypadekJezyka>
{
};

// Each run checks three kinds of message under one set of locale variables: an unknown-option
// error, the first line of the help, and a check report together with its summary.
TEST_P(JezykKomunikatow, PolskiDlaPolskiegoLocaleAngielskiDlaInnych)
{
    JakUruchomic jak;
    jak.Jezyk = GetParam().Zmienne;
    const bool polski = GetParam().Polski;

    // "--przepis" is one letter short of "--przepisz", so the error names the nearby option; the
    // test expects status 2 for this misused command line.
    const WynikCli literowka = UruchomCli({"--przepis", "x.html"}, jak);
    EXPECT_EQ(literowka.Status, 2);
    EXPECT_EQ(literowka.Bledy, polski ? "zaveron-cli: nieznana opcja --przepis; czy chodziło o --przepisz? (opcje: "
                                        "zaveron-cli --help)\n"
                                      : "zaveron-cli: unknown option --przepis; did you mean --przepisz? (options: "
                                        "zaveron-cli --help)\n");
    // Seven bytes are compared in both languages: "Użycie" is seven bytes because "ż" takes two in
    // UTF-8, and "Usage:" plus its newline is also seven.
    EXPECT_EQ(UruchomCli({"-h"}, jak).Wyjscie.substr(0, 7), polski ? "Użycie" : "Usage:\n");

    TymczasowyFolder folder;
    // An address inside an HTML comment is reported by the check as found, but as one the rewrite
    // cannot hide.
    Zapisz(folder / "a.html", "<!-- ab@cd.ef -->");
    const WynikCli sprawdzenie = UruchomCli({"--sprawdz", folder / "a.html"}, jak);
    EXPECT_EQ(sprawdzenie.Wyjscie, folder / "a.html" + (polski ? ":1: ab@cd.ef: komentarz; --przepisz go nie ukryje\n"
                                                               : ":1: ab@cd.ef: comment; --przepisz cannot hide it\n"));
    // The summary goes to the error stream and counts one file and one address, with nothing
    // skipped or unreadable.
    EXPECT_EQ(sprawdzenie.Bledy,
              polski ? "zaveron-cli: sprawdzone pliki: 1, znalezione adresy: 1, pominięte miejsca: 0, nieczytelne "
                       "pliki: 0\n"
                     : "zaveron-cli: files checked: 1, addresses found: 1, places skipped: 0, files unreadable: 0\n");
}

// The cases set the precedence the program must follow: LC_ALL before LC_MESSAGES before LANG.
// LANGUAGE comes before them when the locale is C.UTF-8 ("pl:en" gives Polish), but not under
// plain "C" ("pl" gives English). With nothing set, the outcome follows InterfejsPoPolsku().
INSTANTIATE_TEST_SUITE_P(
    Cli, JezykKomunikatow,
    testing::Values(PrzypadekJezyka{"bezLocale", {"", "", "", ""}, InterfejsPoPolsku()},
                    PrzypadekJezyka{"c", {"C", "", "", ""}, false},
                    PrzypadekJezyka{"cUtf8", {"C.UTF-8", "", "", ""}, false},
                    PrzypadekJezyka{"angielski", {"", "", "en_US.UTF-8", ""}, false},
                    PrzypadekJezyka{"niemiecki", {"", "", "de_DE.UTF-8", ""}, false},
                    PrzypadekJezyka{"polski", {"", "", "pl_PL.UTF-8", ""}, true},
                    PrzypadekJezyka{"lcMessagesPrzedLang", {"", "pl_PL", "en_US.UTF-8", ""}, true},
                    PrzypadekJezyka{"lcAllPrzedLcMessages", {"C.UTF-8", "pl_PL.UTF-8", "", ""}, false},
                    PrzypadekJezyka{"languagePrzedLocale", {"", "", "C.UTF-8", "pl:en"}, true},
                    PrzypadekJezyka{"languageNieDzialaWC", {"", "", "C", "pl"}, false}),
    [](const testing::TestParamInfo<PrzypadekJezyka> &info) { return std::string(info.param.Opis); });

// The texts the page and file layers make reach the user in the command
// line's language too; the JSON report's reasons are names that do not.
TEST(JezykKomunikatow, TekstyWarstwStronIPlikowMowiaJezykiemWiersza)
{
    TymczasowyFolder folder;
    // A UTF-16 little-endian byte order mark followed by "<p>" in UTF-16. The length 8 is passed
    // explicitly because the NUL bytes would end a plain C string early.
    Zapisz(folder / "utf16.html", std::string("\xff\xfe<\0p\0>\0", 8));
    // The declared shift_jis is refused, because its second bytes can look like ASCII.
    Zapisz(folder / "sjis.html", "<meta charset=shift_jis><a href=\"mailto:ab@cd.ef\">x</a>");
    // The lone 0x80 byte makes the mailto address invalid UTF-8, so that link is left unchanged;
    // the address in the script yields the JSON reason "script".
    Zapisz(folder / "zle.html", "<a href=\"mailto:a\x80@cd.ef\">x</a><script>ab@cd.ef</script>");
    // One dry JSON run over four files, the last of which does not exist, produces a message from
    // each layer at once.
    const std::vector<std::string> polecenie = {
        "--przepisz",         "--sucho",           "--format", "json", folder / "zle.html", folder / "utf16.html",
        folder / "sjis.html", folder / "brak.html"};
    struct Oczekiwane
    {
        std::vector<std::string> Jezyk;
        std::vector<std::string> Teksty;
    };
    // The same command runs under C.UTF-8 for English and pl_PL.UTF-8 for Polish. The fragments
    // are matched with find, so the temporary paths before them need not be rebuilt.
    for (const Oczekiwane &przypadek :
         {Oczekiwane{{"C.UTF-8", "", "", ""},
                     {":1: invalid UTF-8 bytes in the address; link left unchanged",
                      "utf16.html: page in UTF-16; supported are UTF-8",
                      "sjis.html: character set “shift_jis”: the second byte of its characters can be an ASCII byte",
                      "brak.html: cannot read the file: no such file"}},
          Oczekiwane{{"pl_PL.UTF-8", "", "", ""},
                     {":1: nieprawidłowe bajty UTF-8 w adresie; odsyłacz pozostawiony bez zmian",
                      "utf16.html: strona w UTF-16; obsługiwane są UTF-8",
                      "sjis.html: zestaw znaków „shift_jis”: drugi bajt jego znaku może być bajtem ASCII",
                      "brak.html: nie można odczytać pliku: nie ma takiego pliku"}}}) {
        JakUruchomic jak;
        jak.Jezyk = przypadek.Jezyk;
        const WynikCli wynik = UruchomCli(polecenie, jak);
        for (const std::string &tekst : przypadek.Teksty)
            EXPECT_NE(wynik.Bledy.find(tekst), std::string::npos) << przypadek.Jezyk[0] << ": " << tekst << "\n"
                                                                  << wynik.Bledy;
        // JSON reason names stay the same whatever the locale variables say.
        EXPECT_NE(wynik.Wyjscie.find("\"reason\": \"script\""), std::string::npos) << wynik.Wyjscie;
        EXPECT_NE(wynik.Wyjscie.find("\"addresses_left\": {\"script\": 1}"), std::string::npos) << wynik.Wyjscie;
    }
}

// The locale's files, its character conversions and the catalogue are read
// for a message only: one link prints none and reads none of them, in
// either language, while the help in English reads the catalogue.
TEST(JezykKomunikatow, LocaleIKatalogCzytaneTylkoDlaKomunikatu)
{
    WYMAGA(Potrzeba::NarzedziaPosix);
    // strace must be able to trace a trivial command first; where it cannot, the test is skipped
    // rather than failed.
    if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace cannot trace here (scripts/deps/test/core.txt installs it)";
    TymczasowyFolder folder;
    const std::string slad = folder / "slad";
    // What the program opened, or tried to, for its language.
    const auto otwarteDlaJezyka = [&slad] {
        std::vector<std::string> sciezki;
        std::istringstream linie(Czytaj(slad));
        for (std::string linia; std::getline(linie, linia);) {
            // A path is taken as the first quoted string of a trace line, e.g. openat(AT_FDCWD,
            // "/usr/lib/locale/x", O_RDONLY) = 3; a line without two quotes is skipped.
            const std::size_t od = linia.find('"');
            const std::size_t koniec = od == std::string::npos ? od : linia.find('"', od + 1);
            if (koniec == std::string::npos)
                continue;
            const std::string sciezka = linia.substr(od + 1, koniec - od - 1);
            // Locale, gconv and .mo paths are kept. An open that strace shows failing with " = -1
            // " is marked "(missing)", so a lookup of an absent file still counts.
            if (sciezka.find("locale") != std::string::npos || sciezka.find("gconv") != std::string::npos ||
                sciezka.ends_with(".mo"))
                sciezki.push_back(sciezka + (linia.find(" = -1 ") != std::string::npos ? " (missing)" : ""));
        }
        return sciezki;
    };
    struct Przypadek
    {
        std::vector<std::string> Jezyk;
        std::vector<std::string> Argumenty;
        std::string Poczatek; // of the output
        // True: the English catalogue must be among the opened paths; false: no matching path may
        // appear at all.
        bool Katalog;
    };
    for (const Przypadek &przypadek :
         {Przypadek{{"", "", "C.UTF-8", ""}, {"--adres", "a@b.pl"}, "<a href=mailto:", false},
          Przypadek{{"", "", "pl_PL.UTF-8", ""}, {"--adres", "a@b.pl"}, "<a href=mailto:", false},
          Przypadek{{"", "", "C.UTF-8", ""}, {"--help"}, "Usage:\n", true}}) {
        JakUruchomic jak;
        // LeakSanitizer cannot run under ptrace: a sanitized build leaves leaks to its other tests here.
        const char *asan = std::getenv("ASAN_OPTIONS");
        // -f follows child processes, only the open calls are traced, and -E passes ASAN_OPTIONS
        // to the traced program with detect_leaks=0 appended to whatever options are already set.
        jak.Przedrostek = {"strace",
                           "-f",
                           "-qq",
                           "-e",
                           "trace=open,openat,openat2",
                           "-o",
                           slad,
                           "-E",
                           "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0"};
        jak.Jezyk = przypadek.Jezyk;
        const WynikCli wynik = UruchomCli(przypadek.Argumenty, jak);
        const std::string opis = przypadek.Jezyk[2] + " " + przypadek.Argumenty[0];
        EXPECT_EQ(wynik.Status, 0) << opis << "\n" << wynik.Bledy;
        EXPECT_EQ(wynik.Wyjscie.substr(0, przypadek.Poczatek.size()), przypadek.Poczatek) << opis;
        const std::vector<std::string> sciezki = otwarteDlaJezyka();
        if (przypadek.Katalog)
            EXPECT_NE(std::find_if(sciezki.begin(), sciezki.end(),
                                   [](const std::string &s) { return s.ends_with("/en/LC_MESSAGES/zaveron-cli.mo"); }),
                      sciezki.end())
                << opis << "\n"
                << testing::PrintToString(sciezki);
        else
            EXPECT_EQ(sciezki, std::vector<std::string>()) << opis;
    }
}

} // namespace
