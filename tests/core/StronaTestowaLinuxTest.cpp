// The test page meets what only POSIX has: a read-only page for a user
// who is not root, symlinks and hard links named like it, a FIFO.

#include "files/Blad.h"
#include "files/StronaTestowa.h"

#include "ProcesPotomny.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class StronaTestowaLinux : public ::testing::Test
{
protected:
    TymczasowyFolder folder;
};

TEST_F(StronaTestowaLinux, StronaTylkoDoOdczytuZawodziIZostaje)
{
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
    for (const bool symboliczne : {true, false}) {
        SCOPED_TRACE(symboliczne ? "symlink" : "hard link");
        Zapisz(folder / "cel", "cudzy");
        if (symboliczne)
            std::filesystem::create_symlink(folder / "cel", folder / "test.htm");
        else
            std::filesystem::create_hard_link(folder / "cel", folder / "test.htm");

        ZapiszStroneTestowa("nowa", folder.Sciezka());
        EXPECT_EQ(Czytaj(folder / "test.htm"), "nowa\r\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "test.htm")));
        EXPECT_EQ(Czytaj(folder / "cel"), "cudzy");
        EXPECT_EQ(std::filesystem::hard_link_count(folder / "cel"), 1u);

        UsunStroneTestowa(folder.Sciezka());
        EXPECT_FALSE(std::filesystem::exists(folder / "test.htm"));
        EXPECT_EQ(Czytaj(folder / "cel"), "cudzy");
        std::filesystem::remove(folder / "cel");
    }
}

// Neither a FIFO nor a folder named like the page is written, and the
// write does not wait for a reader.
TEST_F(StronaTestowaLinux, FifoLubFolderONazwieStronyUniemozliwiaJejUtworzenie)
{
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        if (fifo)
            ASSERT_EQ(::mkfifo((folder / "test.htm").c_str(), 0666), 0);
        else
            std::filesystem::create_directory(folder / "test.htm");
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
        EXPECT_EQ(std::filesystem::is_fifo(folder / "test.htm"), fifo);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Sciezka()), {}), 1)
            << "a temporary file was left";
        std::filesystem::remove(folder / "test.htm");
    }
}

} // namespace
