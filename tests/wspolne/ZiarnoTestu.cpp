/*
 * Picks the test seed: ZAVERON_SEED read as a number, or else Stale, also when stoul throws.
 */
#include "ZiarnoTestu.h"

#include <cstdlib>
#include <string>

unsigned ZiarnoTestu()
{
    constexpr unsigned Stale = 20261212;
    const char *zadane = std::getenv("ZAVERON_SEED");
    if (!zadane || !*zadane)
        return Stale;
    try {
        return static_cast<unsigned>(std::stoul(zadane));
    } catch (const std::exception &) {
        return Stale;
    }
}
