// The page's edits as a value: a change takes the place of the page's
// bytes, one that comes out the same is none, a try can be dropped.
#include "pages/Edycje.h"

#include <gtest/gtest.h>

#include <string>

TEST(Edycje, ZmianaPrzesuwaMiejscaIResztaStronyZostaje)
{
    Edycje edycje("ab cd ef");
    EXPECT_EQ(edycje.WWyniku(3), 3u);
    EXPECT_TRUE(edycje.Zamien(3, 5, "XYZ"));
    EXPECT_EQ(edycje.WWyniku(6), 7u);
    EXPECT_EQ(std::move(edycje).Zakoncz(), "ab XYZ ef");
}

TEST(Edycje, TeSameBajtyNieSaZmiana)
{
    Edycje bezZmian("ab cd");
    EXPECT_FALSE(bezZmian.Zamien(3, 5, "cd"));
    EXPECT_EQ(bezZmian.WWyniku(4), 4u);
    EXPECT_EQ(std::move(bezZmian).Zakoncz(), std::nullopt);

    // After a change, one that comes out the same keeps the page as it was before it.
    Edycje edycje("ab cd ef gh");
    std::string &nowe = edycje.Zacznij(3);
    nowe += "11";
    EXPECT_EQ(edycje.Nowe(), "11");
    edycje.ZacznijOdNowa();
    nowe += "22";
    EXPECT_TRUE(edycje.Skoncz(5));
    EXPECT_FALSE(edycje.Zamien(6, 8, "ef"));
    EXPECT_EQ(edycje.WWyniku(9), 9u);
    EXPECT_TRUE(edycje.Zamien(9, 11, "G"));
    EXPECT_EQ(std::move(edycje).Zakoncz(), "ab 22 ef G");
}
