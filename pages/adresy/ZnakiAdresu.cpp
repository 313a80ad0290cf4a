/*
 * Decides which code points beyond ASCII count as address letters, and reads one character of a
 * page's raw bytes in its set. Single-byte sets give one character per byte, while UTF-8 is
 * decoded by CzytajUtf8.
 */
#include "pages/adresy/ZnakiAdresu.h"

#include "coding/Cp1250.h"
#include "coding/Iso88592.h"

bool LiteraNieAsciiAdresu(char32_t punkt)
{
    // Below U+00C0, only three Latin-1 code points count as letters.
    if (punkt < 0xC0)
        return punkt == 0xAA || punkt == 0xB5 || punkt == 0xBA;
    if (punkt == 0xD7 || punkt == 0xF7 || punkt == 0xFEFF || punkt == 0xFFFD || punkt > 0x10FFFF)
        return false;
    const auto miedzy = [&](char32_t od, char32_t do_) { return punkt >= od && punkt <= do_; };
    return !miedzy(0x2000, 0x2BFF) && !miedzy(0x3000, 0x303F) && !miedzy(0xD800, 0xDFFF) && !miedzy(0xFE00, 0xFE6F) &&
           !miedzy(0xFF00, 0xFF20) && !miedzy(0xFFF0, 0xFFFF);
}

ZnakSurowy CzytajZnakSurowy(std::string_view tresc, std::size_t pozycja, ZestawZnakow zestaw)
{
    const auto bajt = static_cast<unsigned char>(tresc[pozycja]);
    // Bytes below 0x80 are ASCII, so Windows-1250's table reads them for every set.
    if (bajt < 0x80 || zestaw == ZestawZnakow::Windows1250)
        return {Cp1250NaUnicode(bajt), 1};
    if (zestaw == ZestawZnakow::Iso88592)
        return {Iso88592NaUnicode(bajt), 1};
    // A set read in ASCII alone: a byte beyond it is no letter of an address.
    if (zestaw == ZestawZnakow::ZgodnyZAscii)
        return {0xFFFD, 1};
    std::size_t dalej = pozycja;
    const char32_t punkt = CzytajUtf8(tresc, dalej);
    // The length is how far CzytajUtf8 moved dalej.
    return {punkt, dalej - pozycja};
}
