#pragma once

#include "coding/Odsylacz.h"

#include <cstdint>
#include <optional>

// The random source of steps: std::mt19937 seeded with the given seed, or
// from std::random_device without one; each draw is the generator's next
// number modulo 10. The Mersenne Twister's sequence is fixed by the C++
// standard, so one seed gives the same steps everywhere.
ZrodloLosowe ZrodloKrokow(std::optional<std::uint32_t> ziarno);
