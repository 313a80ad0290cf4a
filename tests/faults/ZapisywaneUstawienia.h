#pragma once

#include "coding/Ustawienia.h"

#include <string>

// Two sets of settings that differ in every entry, with long texts so that
// a save takes long enough to be killed in the middle.
inline Ustawienia UstawieniaStare()
{
    return {
        std::string(2000, 'a'), std::string(1500, 'b') + "@example.com", std::string(2000, 'c'), false, true, false, 3};
}

inline Ustawienia UstawieniaNowe()
{
    return {std::string(1000, 'x'), "nowy@example.com", std::string(2047, 'z'), true, false, true, 10};
}
