#include "coding/Losowanie.h"

#include <memory>
#include <random>

ZrodloLosowe ZrodloKrokow(std::optional<std::uint32_t> ziarno)
{
    auto generator = std::make_shared<std::optional<std::mt19937>>();
    return [generator, ziarno] {
        if (!*generator)
            generator->emplace(ziarno ? *ziarno : std::random_device{}());
        return static_cast<int>((**generator)() % 10);
    };
}

int LosujKrok(const ZrodloLosowe &losuj) { return (losuj() % 10 + 10) % 10 + 1; }
