// Saving on a disk that is full: the error that the user is shown and the
// old settings file kept byte for byte.

#include "files/Blad.h"
#include "files/PlikUstawien.h"
#include "files/StronaTestowa.h"

#include "MalyDysk.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char *const StareUstawienia = "[Dane]\r\nTekst=stary\r\n; kept as it is\r\n";

template <typename Dzialanie> std::string KomunikatBledu(Dzialanie dzialanie)
{
    try {
        dzialanie();
    } catch (const ::Blad &blad) {
        return blad.what();
    }
    return "no error";
}

std::string Wynik(const std::variant<std::string, BezMalegoDysku> &wynik)
{
    if (const auto *bez = std::get_if<BezMalegoDysku>(&wynik))
        return "SKIP: " + bez->Powod;
    return std::get<std::string>(wynik);
}

} // namespace

TEST(PelnyDysk, ZapisUstawienZawodziIZostawiaStaryPlik)
{
    // Replaced by a new file, or, with a second name, written in place:
    // there the space is taken before a byte changes.
    for (const bool wMiejscu : {false, true}) {
        SCOPED_TRACE(wMiejscu ? "in place" : "by a new file");
        const std::string wynik = Wynik(NaMalymDysku([&](const std::string &folder) -> std::string {
            Zapisz(folder + "Zaveron.ini", StareUstawienia);
            if (wMiejscu)
                std::filesystem::create_hard_link(folder + "Zaveron.ini", folder + "kopia.ini");
            if (const std::string pelny = ZapelnijDysk(folder); !pelny.empty())
                return "NOT FULL: " + pelny;
            // More than the page the old file fills.
            Ustawienia u = DomyslneUstawienia();
            u.Tekst = u.Adres = u.Temat = std::string(3000, 't');
            const std::string blad = KomunikatBledu([&] { ZapiszUstawienia(u, folder); });
            const bool nietkniety = Czytaj(folder + "Zaveron.ini") == StareUstawienia;
            std::size_t pliki = 0;
            for ([[maybe_unused]] const auto &wpis : std::filesystem::directory_iterator(folder))
                ++pliki;
            return blad + "|" + (nietkniety ? "kept" : "changed") + "|" + std::to_string(pliki);
        }));
        if (wynik.starts_with("SKIP: "))
            GTEST_SKIP() << "no small tmpfs can be mounted here, so the disk cannot be made full: " << wynik.substr(6);
        ASSERT_FALSE(wynik.starts_with("NOT FULL")) << wynik;
        // The folder's path is the child's; only its end is the same.
        EXPECT_TRUE(wynik.starts_with("Unable to write to /")) << wynik;
        EXPECT_TRUE(wynik.ends_with(std::string("/Zaveron.ini|kept|") + (wMiejscu ? "3" : "2")))
            << wynik << " (files: the settings, the filler and a second name)";
    }
}

TEST(PelnyDysk, ZapisStronyTestowejZawodziZBledemZapisu)
{
    const std::string wynik = Wynik(NaMalymDysku([](const std::string &folder) -> std::string {
        if (const std::string pelny = ZapelnijDysk(folder); !pelny.empty())
            return "NOT FULL: " + pelny;
        return KomunikatBledu(
            [&] { ZapiszStroneTestowa("<html>\n\r" + std::string(20000, 'p') + "\n\r</html>", folder); });
    }));
    if (wynik.starts_with("SKIP: "))
        GTEST_SKIP() << "no small tmpfs can be mounted here, so the disk cannot be made full: " << wynik.substr(6);
    ASSERT_FALSE(wynik.starts_with("NOT FULL")) << wynik;
    EXPECT_EQ(wynik, "Stream write error");
}
