#include "cli/Losowanie.h"

#include <memory>
#include <random>

ZrodloLosowe ZrodloKrokow(std::optional<std::uint32_t> ziarno)
{
    // Shared, so that copies of the source go on with one sequence.
    auto generator = std::make_shared<std::mt19937>(ziarno ? *ziarno : std::random_device{}());
    return [generator] { return static_cast<int>((*generator)() % 10); };
}
