#include "coding/Losowanie.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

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

} // namespace
