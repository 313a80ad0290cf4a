// The line of an address is one and the same in the messages of
// --przepisz and in the reports of --sprawdz, text and JSON: LF, CR LF and
// a lone CR each end a line.
#include "cli/Uruchom.h"

#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct LiniaAdresu
{
    const char *Adres;
    unsigned Linia, Kolumna;
};

struct KonceLinii
{
    const char *Nazwa;
    std::vector<std::string> Konce; // what ends each of the page's lines in turn
    std::vector<LiniaAdresu> Adresy;
};

void PrintTo(const KonceLinii &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class LinieAdresow : public testing::TestWithParam<KonceLinii>
{
};

TEST_P(LinieAdresow, PrzepisanieISprawdzenieWskazujaTenSamWiersz)
{
    const std::vector<std::string> &k = GetParam().Konce;
    // Addresses no reference can hide: --przepisz reports them with their line.
    const std::string strona = "<p>x</p>" + k[0] + "<script>a@b.cd</script>" + k[1] + "<!--" + k[2] + "e@f.gh -->" +
                               k[3] + "<a href=\"mailto:x@y.zz\" s@t.uv>k</a>" + k[4] + "<style>m@n.op</style>" + k[5];
    TymczasowyFolder folder;
    const std::string plik = folder / "strona.html";
    Zapisz(plik, strona);
    const auto uruchom = [](const std::vector<std::string> &argumenty) {
        std::ostringstream wyjscie, bledy;
        Uruchom(argumenty, wyjscie, bledy);
        return std::pair(wyjscie.str(), bledy.str());
    };
    const std::string przepisanie = uruchom({"--przepisz", "--sucho", plik}).second;
    const std::string sprawdzenie = uruchom({"--sprawdz", plik}).first;
    const std::string json = uruchom({"--sprawdz", "--format", "json", plik}).first;
    for (const LiniaAdresu &adres : GetParam().Adresy) {
        const std::string linia = std::to_string(adres.Linia);
        EXPECT_NE(przepisanie.find(plik + ":" + linia + ": " + adres.Adres + ": "), std::string::npos)
            << adres.Adres << "\n"
            << przepisanie;
        EXPECT_NE(sprawdzenie.find(plik + ":" + linia + ": " + adres.Adres + ": "), std::string::npos)
            << adres.Adres << "\n"
            << sprawdzenie;
        EXPECT_NE(json.find("\"line\": " + linia + ", \"column\": " + std::to_string(adres.Kolumna) +
                            ", \"address\": \"" + adres.Adres + "\""),
                  std::string::npos)
            << adres.Adres << "\n"
            << json;
    }
}

const std::vector<LiniaAdresu> KazdyKoniecJedenWiersz = {
    {"a@b.cd", 2, 9}, {"e@f.gh", 4, 1}, {"s@t.uv", 5, 25}, {"m@n.op", 6, 8}};

INSTANTIATE_TEST_SUITE_P(
    , LinieAdresow,
    testing::Values(KonceLinii{"lf", {"\n", "\n", "\n", "\n", "\n", "\n"}, KazdyKoniecJedenWiersz},
                    KonceLinii{"crlf", {"\r\n", "\r\n", "\r\n", "\r\n", "\r\n", "\r\n"}, KazdyKoniecJedenWiersz},
                    KonceLinii{"cr", {"\r", "\r", "\r", "\r", "\r", "\r"}, KazdyKoniecJedenWiersz},
                    // LF CR is two line ends, the second an empty line.
                    KonceLinii{"mieszane",
                               {"\r", "\n\r", "\r\n", "\r", "\n", "\r"},
                               {{"a@b.cd", 2, 9}, {"e@f.gh", 5, 1}, {"s@t.uv", 6, 25}, {"m@n.op", 7, 8}}}),
    [](const testing::TestParamInfo<KonceLinii> &info) { return std::string(info.param.Nazwa); });

} // namespace
