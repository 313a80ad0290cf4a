#include "KodowanieSystemu.h"

#include <stdexcept>

#include <windows.h>

std::u32string Iso88592WedlugSystemu()
{
    constexpr UINT Iso88592 = 28592;
    std::u32string znaki;
    for (int bajt = 0; bajt < 256; ++bajt) {
        const char wejscie = static_cast<char>(bajt);
        wchar_t wyjscie = 0;
        // Every byte of the set is one character of the Basic Multilingual Plane.
        if (::MultiByteToWideChar(Iso88592, MB_ERR_INVALID_CHARS, &wejscie, 1, &wyjscie, 1) != 1)
            throw std::runtime_error("no ISO-8859-2 conversion of byte " + std::to_string(bajt));
        znaki += static_cast<char32_t>(wyjscie);
    }
    return znaki;
}
