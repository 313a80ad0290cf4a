#include "coding/Losowanie.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

TEST(ZrodloKrokow, ZZiarnaDajeCiagMt19937Modulo10ICopieGoDziela)
{
    std::mt19937 wzor(2024);
    const ZrodloLosowe zrodlo = ZrodloKrokow(2024);
    const ZrodloLosowe kopia = zrodlo;
    for (int i = 0; i < 50; ++i) {
        const int oczekiwana = static_cast<int>(wzor() % 10);
        EXPECT_EQ(i % 2 ? kopia() : zrodlo(), oczekiwana) << "draw " << i;
    }
}

TEST(ZrodloKrokow, BezZiarnaLosujeZakres0Do9)
{
    const ZrodloLosowe zrodlo = ZrodloKrokow(std::nullopt);
    std::set<int> wartosci;
    for (int i = 0; i < 500; ++i)
        wartosci.insert(zrodlo());
    EXPECT_EQ(wartosci, std::set<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(LosujKrok, ZawszeOd1Do10)
{
    const std::pair<int, int> przypadki[] = {{0, 1}, {9, 10}, {4, 5}, {10, 1}, {13, 4}, {-1, 10}, {-25, 6}};
    for (const auto &[losowa, krok] : przypadki)
        EXPECT_EQ(LosujKrok([losowa = losowa] { return losowa; }), krok) << losowa;
}

// The values of the formula as written down (FNV-1a and splitmix64),
// worked out apart from this code: the same on every platform, so that a
// site built on another machine keeps its bytes.
TEST(KrokAdresu, DajeWartosciWzoruNaKazdejPlatformie)
{
    struct Przypadek
    {
        std::uint32_t Ziarno;
        const char *Adres;
        std::vector<int> Kroki; // for the places 0, 1, 2...
    };
    const Przypadek przypadki[] = {
        {0, "mailto:jan@example.com", {1, 9, 4, 8, 10, 4}},
        {7, "mailto:jan@example.com", {8, 5, 8, 3, 2, 10}},
        {0, "jan@example.com", {2, 6, 3, 9, 7, 10}},
        {4294967295u, "pawe\u0142@przyk\u0142ad.pl", {1, 2, 8, 5, 9, 1}},
    };
    for (const Przypadek &przypadek : przypadki)
        for (std::uint32_t ktory = 0; ktory < przypadek.Kroki.size(); ++ktory)
            EXPECT_EQ(KrokAdresu(przypadek.Ziarno, przypadek.Adres, ktory), przypadek.Kroki[ktory])
                << przypadek.Adres << " seed " << przypadek.Ziarno << " place " << ktory;
}

TEST(KrokAdresu, KazdyKrokOd1Do10)
{
    std::set<int> kroki;
    for (std::uint32_t ktory = 0; ktory < 500; ++ktory)
        kroki.insert(KrokAdresu(3, "ab@cd.ef", ktory));
    EXPECT_EQ(kroki, std::set<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Each address counts its own places: another address between them moves
// no draw, so a page keeps its steps when an address is added elsewhere.
TEST(KrokiStrony, KazdyAdresLiczySwojeMiejsca)
{
    KrokiStrony losowane(0, 0);
    const std::pair<const char *, int> kolejne[] = {{"mailto:jan@example.com", 1}, {"jan@example.com", 2},
                                                    {"mailto:jan@example.com", 9}, {"jan@example.com", 6},
                                                    {"mailto:jan@example.com", 4}, {"jan@example.com", 3}};
    for (const auto &[adres, krok] : kolejne)
        EXPECT_EQ(losowane.Krok(adres), krok) << adres;
    KrokiStrony stale(5, 0);
    for (const auto &[adres, krok] : kolejne)
        EXPECT_EQ(stale.Krok(adres), 5) << adres;
}

TEST(KrokOdsylacza, PodanyOd1Do10A0Losuje)
{
    const std::pair<int, int> przypadki[] = {{4, 4}, {1, 1}, {10, 10}, {11, 10}, {0, 8}, {-3, 8}};
    for (const auto &[podany, krok] : przypadki)
        EXPECT_EQ(KrokOdsylacza(podany, [] { return 7; }), krok) << podany;
}

} // namespace
