/*
 * Builds the system's ISO-8859-2 table through iconv. Each of the 256 bytes is converted on its
 * own to UTF-32LE, so index b of the result holds the code point of byte b.
 */
#include "KodowanieSystemu.h"

#include <stdexcept>

#include <iconv.h>

std::u32string Iso88592WedlugSystemu()
{
    iconv_t konwersja = ::iconv_open("UTF-32LE", "ISO-8859-2");
    if (konwersja == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no ISO-8859-2");
    std::u32string znaki;
    for (int bajt = 0; bajt < 256; ++bajt) {
        char wejscie = static_cast<char>(bajt);
        unsigned char wyjscie[4] = {};
        char *we = &wejscie, *wy = reinterpret_cast<char *>(wyjscie);
        std::size_t zostalo = 1, miejsce = sizeof wyjscie;
        if (::iconv(konwersja, &we, &zostalo, &wy, &miejsce) == static_cast<std::size_t>(-1)) {
            ::iconv_close(konwersja);
            throw std::runtime_error("iconv failed on byte " + std::to_string(bajt));
        }
        // The four output bytes are joined little-endian, as UTF-32LE lays them out; byte 3 is
        // widened to char32_t before the shift by 24, so the shift is unsigned.
        znaki += static_cast<char32_t>(wyjscie[0] | wyjscie[1] << 8 | wyjscie[2] << 16 |
                                       static_cast<char32_t>(wyjscie[3]) << 24);
    }
    ::iconv_close(konwersja);
    return znaki;
}
