/*
 * Supplies steps of 1..10, either drawn from a lazily seeded Mersenne Twister or derived from a
 * hash of the seed, the address and the place's index, so a rebuilt page gets the same steps.
 */
#include "coding/Losowanie.h"

#include <algorithm>
#include <memory>
#include <random>

ZrodloLosowe ZrodloKrokow(std::optional<std::uint32_t> ziarno)
{
    // Every copy of the lambda captures this pointer, so all copies share one generator and its
    // seeding.
    auto generator = std::make_shared<std::optional<std::mt19937>>();
    return [generator, ziarno] {
        if (!*generator)
            generator->emplace(ziarno ? *ziarno : std::random_device{}());
        return static_cast<int>((**generator)() % 10);
    };
}

// Reduces outside values back into range: -3 gives -3 % 10 = -3, then 7, then 7 again, and the
// result is 8.
int LosujKrok(const ZrodloLosowe &losuj) { return (losuj() % 10 + 10) % 10 + 1; }

int KrokOdsylacza(int krok, const ZrodloLosowe &losuj)
{
    // For example, 15 becomes 10, while -2 becomes 0 and the step is then drawn.
    krok = std::clamp(krok, 0, 10);
    return krok != 0 ? krok : LosujKrok(losuj);
}

std::uint64_t SkrotMiejsca(std::uint32_t ziarno, std::string_view adres, std::uint32_t ktory)
{
    std::uint64_t skrot = 0xcbf29ce484222325u;
    const auto dodaj = [&](unsigned char bajt) { skrot = (skrot ^ bajt) * 0x100000001b3u; };
    const auto dodajLiczbe = [&](std::uint32_t liczba) {
        for (int i = 0; i < 4; ++i)
            dodaj(static_cast<unsigned char>(liczba >> (8 * i)));
    };
    // The address sits between the seed and the index, so different places of one address still
    // hash apart.
    dodajLiczbe(ziarno);
    for (const char bajt : adres)
        dodaj(static_cast<unsigned char>(bajt));
    dodajLiczbe(ktory);
    skrot = (skrot ^ (skrot >> 30)) * 0xbf58476d1ce4e5b9u;
    skrot = (skrot ^ (skrot >> 27)) * 0x94d049bb133111ebu;
    skrot ^= skrot >> 31;
    return skrot;
}

int KrokAdresu(std::uint32_t ziarno, std::string_view adres, std::uint32_t ktory)
{
    return static_cast<int>(SkrotMiejsca(ziarno, adres, ktory) % 10) + 1;
}
