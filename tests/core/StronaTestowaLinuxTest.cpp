// The test page meets what only POSIX has: a read-only page for a user
// who is not root, symlinks named like it, a FIFO; and what Windows has
// too, a hard link or a folder named like it.

#include "files/Blad.h"
#include "files/StronaTestowa.h"

#include "ProcesPotomny.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

class StronaTestowaLinux : public ::testing::Test
{
protected:
    TymczasowyFolder folder;
};

TEST_F(StronaTestowaLinux, StronaTylkoDoOdczytuZawodziIZostaje)
{
    WYMAGA(Potrzeba::InnyUzytkownik);
    Zapisz(folder / "test.htm", "old");
    ASSERT_EQ(::chmod((folder / "test.htm").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.Sciezka().c_str(), 0777), 0);
    const auto wynik = JakoNieuprzywilejowany([&]() -> std::string {
        try {
            ZapiszStroneTestowa("new", folder.Sciezka());
            return "written";
        } catch (const Blad &blad) {
            return blad.what();
        }
    });
    if (!wynik)
        GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(*wynik, "Cannot create file " + folder / "test.htm");
    EXPECT_EQ(Czytaj(folder / "test.htm"), "old");
}

// A link named like the page is replaced, never written through, and the
// close removes only that name.
TEST_F(StronaTestowaLinux, DowiazanieONazwieStronyJestZastapioneAJegoCelZostaje)
{
    const std::filesystem::path cel = SciezkaUtf8(folder / "cel"), strona = SciezkaUtf8(folder / "test.htm");
    for (const bool symboliczne : {false, true}) {
        SCOPED_TRACE(symboliczne ? "symlink" : "hard link");
        if (symboliczne)
            WYMAGA(Potrzeba::DowiazaniaSymboliczne);
        Zapisz(folder / "cel", "cudzy");
        if (symboliczne)
            std::filesystem::create_symlink(cel, strona);
        else
            std::filesystem::create_hard_link(cel, strona);

        const ZapisanaStrona zapisana = ZapiszStroneTestowa("nowa", folder.Sciezka());
        EXPECT_EQ(Czytaj(folder / "test.htm"), "nowa\r\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(strona)));
        EXPECT_EQ(Czytaj(folder / "cel"), "cudzy");
        EXPECT_EQ(std::filesystem::hard_link_count(cel), 1u);

        UsunStroneTestowa(folder.Sciezka(), zapisana.Identyfikator, false);
        EXPECT_FALSE(std::filesystem::exists(strona));
        EXPECT_EQ(Czytaj(folder / "cel"), "cudzy");
        std::filesystem::remove(cel);
    }
}

// The close removes the page from a folder the program picked in the shared
// temporary folder only while that folder is the user's own and closed to
// others: one turned into a link or opened to others since is left with all
// it holds, the page written there and temporary files included. A portable
// copy's folder is taken as it is, through a link too.
TEST_F(StronaTestowaLinux, StronaUsunietaTylkoZWlasnegoFolderu)
{
    WYMAGA(Potrzeba::TrybyPosix);
    WYMAGA(Potrzeba::DowiazaniaSymboliczne);
    ASSERT_EQ(::chmod(folder.Sciezka().c_str(), 01777), 0); // stands for /tmp
    struct Przypadek
    {
        const char *nazwa;
        bool wybrany;
        std::function<void(const std::string &prywatny, const std::string &gdzieIndziej)> zmien;
        bool usunieta;
    };
    const auto dowiazanie = [](const std::string &prywatny, const std::string &gdzieIndziej) {
        std::filesystem::rename(prywatny, gdzieIndziej);
        std::filesystem::create_directory_symlink(gdzieIndziej, prywatny);
    };
    const Przypadek przypadki[] = {
        {"own folder", true, [](const std::string &, const std::string &) {}, true},
        {"a link since", true, dowiazanie, false},
        {"writable by others since", true,
         [](const std::string &prywatny, const std::string &) { ::chmod(prywatny.c_str(), 0757); }, false},
        {"a portable copy's folder through a link", false, dowiazanie, true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::string prywatny = folder / (std::string("zaveron-") + p.nazwa);
        const std::string gdzieIndziej = prywatny + " elsewhere";
        std::filesystem::create_directory(prywatny);
        ::chmod(prywatny.c_str(), 0700);
        const ZapisanaStrona zapisana = ZapiszStroneTestowa("x", prywatny + "/");
        const std::string porzucony = ".test.htm." + std::to_string(IdZakonczonegoProcesu()) + ".0";
        Zapisz(prywatny + "/" + porzucony, "");
        p.zmien(prywatny, gdzieIndziej);
        const std::string cel = std::filesystem::canonical(prywatny).string() + "/";

        UsunStroneTestowa(prywatny + "/", zapisana.Identyfikator, p.wybrany);
        EXPECT_EQ(std::filesystem::exists(cel + "test.htm"), !p.usunieta);
        EXPECT_EQ(std::filesystem::exists(cel + porzucony), !p.usunieta);
    }

    // A folder that is not there holds nothing to remove, and is not made.
    UsunStroneTestowa(folder / "zaveron-brak/", IdentyfikatorPliku{}, true);
    EXPECT_FALSE(std::filesystem::exists(folder / "zaveron-brak"));
}

// Neither a FIFO nor a folder named like the page is written, and the
// write does not wait for a reader.
TEST_F(StronaTestowaLinux, FifoLubFolderONazwieStronyUniemozliwiaJejUtworzenie)
{
    const std::filesystem::path strona = SciezkaUtf8(folder / "test.htm");
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        if (fifo) {
            WYMAGA(Potrzeba::Fifo);
            ASSERT_EQ(::mkfifo((folder / "test.htm").c_str(), 0666), 0);
        } else {
            std::filesystem::create_directory(strona);
        }
        const auto wynik = WProcesiePotomnym(
            [&]() -> std::string {
                try {
                    ZapiszStroneTestowa("x", folder.Sciezka());
                    return "written";
                } catch (const Blad &blad) {
                    return blad.what();
                }
            },
            false, 10);
        EXPECT_EQ(wynik, "Cannot create file " + folder / "test.htm");
        EXPECT_EQ(std::filesystem::is_fifo(strona), fifo);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SciezkaUtf8(folder.Sciezka())), {}), 1)
            << "a temporary file was left";
        std::filesystem::remove(strona);
    }
}

} // namespace
