// A whole site rewritten: afterwards "--sprawdz" finds only the addresses
// the rewrite reported as beyond its reach and those left alone on purpose.
#include "ProgramCli.h"
#include "StanPliku.h"
#include "WygenerowanaWitryna.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> Linie(const std::string &tekst)
{
    std::vector<std::string> linie;
    std::istringstream strumien(tekst);
    for (std::string linia; std::getline(strumien, linia);)
        linie.push_back(linia);
    return linie;
}

// A fixed step, and steps drawn for each place (up to 10, which leave
// the most characters plain).
class PrzepisanaWitryna : public testing::TestWithParam<std::vector<std::string>>
{
};

TEST_P(PrzepisanaWitryna, PoPrzepisaniuZostajaTylkoZgloszoneIPominieteAdresy)
{
    const std::vector<std::string> &kroki = GetParam();
    TymczasowyFolder folder;
    const Witryna witryna = WygenerujWitryne(folder);
    const std::string katalog = folder.Sciezka();

    const WynikCli przed = UruchomCli({"--sprawdz", katalog});
    ASSERT_EQ(przed.Status, 1) << przed.Bledy;

    std::vector<std::string> polecenie = {"--przepisz", "--verbose", "--pomin", WzorzecPominiecia, katalog};
    polecenie.insert(polecenie.begin() + 1, kroki.begin(), kroki.end());
    const WynikCli przepisanie = UruchomCli(polecenie);
    ASSERT_EQ(przepisanie.Status, 0) << przepisanie.Bledy;
    // "zaveron-cli: FILE:LINE: ADDRESS: why" -> "FILE:LINE: ADDRESS"
    std::set<std::string> zgloszone;
    for (const std::string &linia : Linie(BezPodsumowania(przepisanie.Bledy))) {
        const std::string przedrostek = "zaveron-cli: ";
        const std::size_t powod = linia.find(": nie można zakodować: ");
        ASSERT_TRUE(linia.rfind(przedrostek, 0) == 0 && powod != std::string::npos) << linia;
        zgloszone.insert(linia.substr(przedrostek.size(), powod - przedrostek.size()));
    }
    // Scripts, styles, comments and the subject-like fields: the rewrite
    // says so for each.
    for (const char *adres : {"js@example.com", "css@example.com", "komentarz@example.com"})
        EXPECT_TRUE(std::any_of(zgloszone.begin(), zgloszone.end(), [&](const std::string &z) {
            return z.ends_with(std::string(": ") + adres);
        })) << adres;

    const WynikCli po = UruchomCli({"--sprawdz", "--verbose", katalog});
    std::set<std::string> pominiete;
    std::size_t pozostale = 0;
    // "FILE:LINE: ADDRESS: why" -> "FILE:LINE: ADDRESS"
    for (const std::string &znalezione : Linie(po.Wyjscie)) {
        const std::string linia = znalezione.substr(0, znalezione.rfind(": "));
        const std::string adres = linia.substr(linia.rfind(": ") + 2);
        if (std::find(witryna.Pominiete.begin(), witryna.Pominiete.end(), adres) != witryna.Pominiete.end()) {
            pominiete.insert(adres);
            continue;
        }
        EXPECT_TRUE(zgloszone.contains(linia)) << "left and not reported: " << linia;
        ++pozostale;
    }
    EXPECT_EQ(pozostale, zgloszone.size()) << po.Wyjscie;
    // Those the page marks the check leaves as the rewrite does; those of
    // the rewrite's patterns it finds unless told the same patterns.
    EXPECT_EQ(pominiete, std::set<std::string>{"noreply@skip.example"}) << po.Wyjscie;
    // Addresses that stand only where references work are gone.
    for (const char *adres : {"ewa@example.org", "biuro@example.org", "archiwum@example.org", "formularz@example.com",
                              "sekretariat@example.com", "autor@example.com", "redakcja@example.com"}) {
        EXPECT_NE(przed.Wyjscie.find(std::string(": ") + adres + ": "), std::string::npos) << adres;
        EXPECT_EQ(po.Wyjscie.find(std::string(": ") + adres + ": "), std::string::npos) << adres;
    }

    // The check that leaves alone what the rewrite was told to finds what
    // the rewrite reported, and no more.
    const WynikCli zPominieciem = UruchomCli({"--sprawdz", "--verbose", "--pomin", WzorzecPominiecia, katalog});
    std::set<std::string> znalezione;
    for (const std::string &linia : Linie(zPominieciem.Wyjscie))
        znalezione.insert(linia.substr(0, linia.rfind(": ")));
    EXPECT_EQ(znalezione, zgloszone) << zPominieciem.Wyjscie;
    EXPECT_EQ(zPominieciem.Status, 1);

    // A second pass with the same fixed step changes nothing.
    if (kroki[1] != "0") {
        polecenie.insert(polecenie.begin() + 1, "--sucho");
        const WynikCli sucho = UruchomCli(polecenie);
        for (const std::string &strona : witryna.Strony)
            EXPECT_NE(sucho.Wyjscie.find(strona + ": 0\n"), std::string::npos) << sucho.Wyjscie;
    }
}

INSTANTIATE_TEST_SUITE_P(Kroki, PrzepisanaWitryna,
                         testing::Values(std::vector<std::string>{"--krok", "3"},
                                         std::vector<std::string>{"--krok", "0", "--ziarno", "1"},
                                         std::vector<std::string>{"--krok", "0", "--ziarno", "2"}));

// What a rebuilt site's deploy sees: the pages of each page's relative path.
std::map<std::string, std::string> Strony(const TymczasowyFolder &folder, const Witryna &witryna)
{
    std::map<std::string, std::string> strony;
    for (const std::string &strona : witryna.Strony)
        strony[strona.substr(folder.Sciezka().size())] = Czytaj(strona);
    return strony;
}

// A site rewritten once, then again: by steps drawn for each place, or by
// another fixed step over addresses already written with references.
class PrzepisanaPonownie : public testing::TestWithParam<std::pair<std::vector<std::string>, std::vector<std::string>>>
{
};

TEST_P(PrzepisanaPonownie, NieZapisujeZadnejStrony)
{
    const auto &[pierwsze, drugie] = GetParam();
    TymczasowyFolder folder;
    const Witryna witryna = WygenerujWitryne(folder);
    const auto przepisz = [&](const std::vector<std::string> &opcje) {
        std::vector<std::string> polecenie = {"--przepisz"};
        polecenie.insert(polecenie.end(), opcje.begin(), opcje.end());
        polecenie.push_back(folder.Sciezka());
        const WynikCli wynik = UruchomCli(polecenie);
        EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    };
    przepisz(pierwsze);
    const std::map<std::string, std::string> przepisane = Strony(folder, witryna);
    // An old time: a page written again would get the present one.
    const auto dawno = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    std::vector<std::uint64_t> wezly;
    std::vector<std::filesystem::file_time_type> czasy; // as the file system keeps them (Windows: coarser)
    for (const std::string &strona : witryna.Strony) {
        std::filesystem::last_write_time(strona, dawno);
        czasy.push_back(std::filesystem::last_write_time(strona));
        wezly.push_back(WezelPliku(strona));
    }

    przepisz(drugie);
    EXPECT_EQ(Strony(folder, witryna), przepisane);
    for (std::size_t i = 0; i < witryna.Strony.size(); ++i) {
        EXPECT_EQ(std::filesystem::last_write_time(witryna.Strony[i]), czasy[i]) << witryna.Strony[i];
        EXPECT_EQ(WezelPliku(witryna.Strony[i]), wezly[i]) << witryna.Strony[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kroki, PrzepisanaPonownie,
    testing::Values(std::pair<std::vector<std::string>, std::vector<std::string>>{{"--krok", "0"}, {"--krok", "0"}},
                    std::pair<std::vector<std::string>, std::vector<std::string>>{
                        {"--szyfruj-tresc", "--krok", "0", "--ziarno", "5"}, {"--szyfruj-tresc", "--krok", "0"}},
                    std::pair<std::vector<std::string>, std::vector<std::string>>{{"--krok", "3"}, {"--krok", "5"}},
                    std::pair<std::vector<std::string>, std::vector<std::string>>{{"--krok", "10"}, {"--krok", "1"}}));

// A site built again from its sources comes out with the same bytes, and a
// page added before the others changes none of them.
TEST(PrzebudowanaWitryna, ZTychSamychZrodelDajeTeSameBajty)
{
    for (const std::vector<std::string> &opcje :
         {std::vector<std::string>{"--krok", "0"}, std::vector<std::string>{"--krok", "0", "--ziarno", "5"}}) {
        TymczasowyFolder pierwszy, drugi;
        const Witryna witryna = WygenerujWitryne(pierwszy);
        const Witryna przebudowana = WygenerujWitryne(drugi);
        // First in the run's order.
        Zapisz(drugi / "a.html", "<p>Nowa strona: <a href=\"mailto:jan@example.com\">jan@example.com</a></p>\n");
        for (const TymczasowyFolder *folder : {&pierwszy, &drugi}) {
            std::vector<std::string> polecenie = {"--przepisz"};
            polecenie.insert(polecenie.end(), opcje.begin(), opcje.end());
            polecenie.push_back(folder->Sciezka());
            const WynikCli wynik = UruchomCli(polecenie);
            ASSERT_EQ(wynik.Status, 0) << wynik.Bledy;
        }
        const std::map<std::string, std::string> przepisane = Strony(pierwszy, witryna);
        EXPECT_EQ(Strony(drugi, przebudowana), przepisane) << opcje.size();
        EXPECT_NE(Strony(pierwszy, WygenerujWitryne(pierwszy)), przepisane) << "nothing was rewritten";
    }
}

} // namespace
