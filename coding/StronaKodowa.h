#pragma once

#include <cstddef>
#include <optional>
#include <span>

// An 8-bit code page: the bytes below the table's first byte stand for the
// same code points, the rest are looked up in the table.
class StronaKodowa final
{
public:
    constexpr StronaKodowa(unsigned char pierwszyBajt, std::span<const char16_t> tablica)
        : FPierwszyBajt(pierwszyBajt), FTablica(tablica)
    {
    }

    constexpr char32_t NaUnicode(unsigned char bajt) const
    {
        return bajt < FPierwszyBajt ? bajt : FTablica[bajt - FPierwszyBajt];
    }

    // The byte of a code point, or nothing when the code page lacks it.
    constexpr std::optional<unsigned char> ZUnicode(char32_t znak) const
    {
        if (znak < FPierwszyBajt)
            return static_cast<unsigned char>(znak);
        for (std::size_t i = 0; i < FTablica.size(); ++i)
            if (FTablica[i] == znak)
                return static_cast<unsigned char>(FPierwszyBajt + i);
        return std::nullopt;
    }

private:
    unsigned char FPierwszyBajt;
    std::span<const char16_t> FTablica;
};
