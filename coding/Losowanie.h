#pragma once

#include <cstdint>
#include <functional>
#include <optional>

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
