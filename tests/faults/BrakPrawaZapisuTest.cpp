// Saving the settings and writing the test page where the write really
// fails (as an unprivileged user): the error that the user is shown, the
// old file kept byte for byte, nothing left behind, and the process goes on.

#include "files/Blad.h"
#include "files/PlikUstawien.h"
#include "files/StronaTestowa.h"

#include "ProcesPotomny.h"
#include "TymczasowyFolder.h"
#include "Uprawnienia.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <sys/stat.h>

namespace {

enum class Operacja
{
    ZapisUstawien,
    ZapisStrony
};

struct PrzypadekBrakuPrawa
{
    const char *Nazwa;
    Operacja Co;
    bool StaryPlik;      // the file is there before
    bool FolderDoZapisu; // the folder would take a new file
};

const char *const StareUstawienia = "[Dane]\r\nTekst=stary\r\n; kept as it is\r\n[Opcje]\r\nSzyfrujCoZnak=7\r\n";
const char *const StaraStrona = "<html>\r\n\r\n<p>stara</p>\r\n\r\n</html>\r\n";

std::set<std::string> Zawartosc(const std::string &folder)
{
    std::set<std::string> nazwy;
    for (const auto &wpis : std::filesystem::directory_iterator(folder))
        nazwy.insert(wpis.path().filename());
    return nazwy;
}

class BrakPrawaZapisu : public testing::TestWithParam<PrzypadekBrakuPrawa>
{
};

} // namespace

TEST_P(BrakPrawaZapisu, PokazujeBladIZostawiaStaryPlik)
{
    const PrzypadekBrakuPrawa &p = GetParam();
    TymczasowyFolder folder;
    const bool ustawienia = p.Co == Operacja::ZapisUstawien;
    const std::string plik = folder / (ustawienia ? "Zaveron.ini" : "test.htm");
    const std::string stary = ustawienia ? StareUstawienia : StaraStrona;
    if (p.StaryPlik) {
        Zapisz(plik, stary);
        // In a folder that takes files, only the file's own mode refuses
        // the write; in one that takes none, the file itself is writable,
        // so only the folder stands in the way of replacing it (a settings
        // file is then written in place, see PlikUstawienTest).
        ::chmod(plik.c_str(), p.FolderDoZapisu ? 0444 : 0644);
        DajNieuprzywilejowanemu(plik);
    }
    ::chmod(folder.Sciezka().c_str(), p.FolderDoZapisu ? 0755 : 0555);
    DajNieuprzywilejowanemu(folder.Sciezka());
    const std::set<std::string> przed = Zawartosc(folder.Sciezka());

    const auto wynik = JakoNieuprzywilejowany([&]() -> std::string {
        const std::string sonda =
            p.FolderDoZapisu ? SondaPlikuBezZapisu(plik) : SondaFolderuBezZapisu(folder.Sciezka());
        if (!sonda.empty())
            return "NOT REFUSED: " + sonda;
        try {
            if (ustawienia)
                ZapiszUstawienia(DomyslneUstawienia(), folder.Sciezka());
            else
                ZapiszStroneTestowa("<html>\n\r</html>", folder.Sciezka());
        } catch (const Blad &blad) {
            return blad.what();
        }
        return "no error";
    });
    if (!wynik)
        GTEST_SKIP() << "cannot run as the unprivileged user " << NieuprzywilejowanyUzytkownik
                     << " here, so the write would not really fail";
    ASSERT_FALSE(wynik->starts_with("NOT REFUSED")) << *wynik;

    EXPECT_EQ(*wynik, (ustawienia ? "Unable to write to " : "Cannot create file ") + plik);
    EXPECT_EQ(Zawartosc(folder.Sciezka()), przed) << "a file was left behind or removed";
    if (p.StaryPlik) {
        EXPECT_EQ(Czytaj(plik), stary);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, BrakPrawaZapisu,
    testing::Values(PrzypadekBrakuPrawa{"NoweUstawieniaWFolderzeBezZapisu", Operacja::ZapisUstawien, false, false},
                    PrzypadekBrakuPrawa{"UstawieniaTylkoDoOdczytu", Operacja::ZapisUstawien, true, true},
                    PrzypadekBrakuPrawa{"NowaStronaWFolderzeBezZapisu", Operacja::ZapisStrony, false, false},
                    PrzypadekBrakuPrawa{"StronaWFolderzeBezZapisu", Operacja::ZapisStrony, true, false},
                    PrzypadekBrakuPrawa{"StronaTylkoDoOdczytu", Operacja::ZapisStrony, true, true}),
    [](const testing::TestParamInfo<PrzypadekBrakuPrawa> &info) { return info.param.Nazwa; });
