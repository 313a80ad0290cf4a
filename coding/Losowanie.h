#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// A source of pseudo-random integers uniform over 0..9.
using ZrodloLosowe = std::function<int()>;

// The random source of steps: std::mt19937 seeded with the given seed, or
// from std::random_device without one; each draw is the generator's next
// number modulo 10. The Mersenne Twister's sequence is fixed by the C++
// standard, so one seed gives the same steps everywhere. The generator is
// seeded at the first draw: a run that draws nothing opens no random
// device. Copies of the source go on with one sequence.
ZrodloLosowe ZrodloKrokow(std::optional<std::uint32_t> ziarno);

// A step of 1..10 drawn from the source, even from a careless source that
// yields numbers outside 0..9.
int LosujKrok(const ZrodloLosowe &losuj);

// The step of one link: `krok` held to 0..10, and 0 drawn with LosujKrok.
int KrokOdsylacza(int krok, const ZrodloLosowe &losuj);

// The hash of the n-th (from 0) of a page's places that hold the same
// address: 64-bit FNV-1a over the seed and n (4 bytes each, least
// significant first) around the address's bytes, mixed as splitmix64
// finishes. The same on every run and platform.
std::uint64_t SkrotMiejsca(std::uint32_t ziarno, std::string_view adres, std::uint32_t ktory);

// The step of 1..10 of the n-th (from 0) of a page's places that hold the
// same address (`adres`, its characters as read): a function of the seed,
// the address and n alone, the same on every run and platform, so that a
// page keeps its bytes when its site is built again and no other page
// moves the draws. SkrotMiejsca modulo 10, plus 1.
int KrokAdresu(std::uint32_t ziarno, std::string_view adres, std::uint32_t ktory);

// The steps of one page's places: `krok` for each when it is 1..10; when it
// is 0 (--krok 0), each place's own KrokAdresu, counting the places of each
// address as they are asked for.
class KrokiStrony
{
public:
    KrokiStrony(int krok, std::uint32_t ziarno) : FKrok(krok), FZiarno(ziarno) {}

    // The step of the next place of the address `adres`.
    int Krok(const std::string &adres)
    {
        return FKrok != 0 ? FKrok : KrokAdresu(FZiarno, adres, FWystapienia[adres]++);
    }

private:
    int FKrok;
    std::uint32_t FZiarno;
    std::unordered_map<std::string, std::uint32_t> FWystapienia; // places of each address drawn for so far
};
