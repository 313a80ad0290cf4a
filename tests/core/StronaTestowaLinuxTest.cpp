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

        ZapiszStroneTestowa("nowa", folder.Sciezka());
        EXPECT_EQ(Czytaj(folder / "test.htm"), "nowa\r\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(strona)));
        EXPECT_EQ(Czytaj(folder / "cel"), "cudzy");
        EXPECT_EQ(std::filesystem::hard_link_count(cel), 1u);

        UsunStroneTestowa(folder.Sciezka());
        EXPECT_FALSE(std::filesystem::exists(strona));
        EXPECT_EQ(Czytaj(folder / "cel"), "cudzy");
        std::filesystem::remove(cel);
    }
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
