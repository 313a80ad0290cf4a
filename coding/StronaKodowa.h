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
        : m_pierwszyBajt(pierwszyBajt), m_tablica(tablica)
    {
    }

    constexpr char32_t NaUnicode(unsigned char bajt) const
    {
        return bajt < m_pierwszyBajt ? bajt : m_tablica[bajt - m_pierwszyBajt];
    }

    // The byte of a code point, or nothing when the code page lacks it.
    constexpr std::optional<unsigned char> ZUnicode(char32_t znak) const
    {
        if (znak < m_pierwszyBajt)
            return static_cast<unsigned char>(znak);
        for (std::size_t i = 0; i < m_tablica.size(); ++i)
            if (m_tablica[i] == znak)
                return static_cast<unsigned char>(m_pierwszyBajt + i);
        return std::nullopt;
    }

private:
    unsigned char m_pierwszyBajt;
    std::span<const char16_t> m_tablica;
};
