/*
 * Converts test texts without the program's own code: UTF-8 to Windows-1250 through iconv, a
 * comma-separated list of decimal code points to UTF-8, "%XX" escapes to bytes, and spaces to
 * U+00A0. Each function builds and returns a new string from its argument. Only Cp1250ZUtf8 holds
 * a resource, an iconv descriptor that is opened and closed within one call.
 */
#include "Teksty.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include <iconv.h>

std::string Cp1250ZUtf8(std::string_view utf8)
{
    iconv_t konwerter = iconv_open("WINDOWS-1250", "UTF-8");
    if (konwerter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no WINDOWS-1250");
    std::string wejscie(utf8);
    // One output byte per input byte is enough, because each Windows-1250 character is one byte
    // and each UTF-8 character is at least one.
    std::string wynik(wejscie.size(), '\0');
    char *we = wejscie.data();
    char *wy = wynik.data();
    std::size_t ileWe = wejscie.size();
    std::size_t ileWy = wynik.size();
    // iconv returns (size_t)-1 on an unconvertible character or a broken sequence. The descriptor
    // is closed before the check, so a throw does not leak it.
    const std::size_t stan = iconv(konwerter, &we, &ileWe, &wy, &ileWy);
    iconv_close(konwerter);
    if (stan == static_cast<std::size_t>(-1))
        throw std::runtime_error("not Windows-1250: " + std::string(utf8));
    // ileWy is left holding the unused space. For example "łą" (4 bytes) leaves 2 unused, so the
    // result shrinks to 2 bytes.
    wynik.resize(wynik.size() - ileWy);
    return wynik;
}

namespace {

// Picks the byte count by range. For example U+00A0 becomes 0xC2 0xA0, and U+20AC becomes 0xE2
// 0x82 0xAC.
void DopiszUtf8(std::string &cel, char32_t znak)
{
    if (znak < 0x80) {
        cel += static_cast<char>(znak);
    } else if (znak < 0x800) {
        cel += static_cast<char>(0xC0 | znak >> 6);
        cel += static_cast<char>(0x80 | (znak & 0x3F));
    } else if (znak < 0x10000) {
        cel += static_cast<char>(0xE0 | znak >> 12);
        cel += static_cast<char>(0x80 | (znak >> 6 & 0x3F));
        cel += static_cast<char>(0x80 | (znak & 0x3F));
    } else {
        cel += static_cast<char>(0xF0 | znak >> 18);
        cel += static_cast<char>(0x80 | (znak >> 12 & 0x3F));
        cel += static_cast<char>(0x80 | (znak >> 6 & 0x3F));
        cel += static_cast<char>(0x80 | (znak & 0x3F));
    }
}

int CyfraHex(char znak)
{
    if (znak >= '0' && znak <= '9')
        return znak - '0';
    if (znak >= 'a' && znak <= 'f')
        return znak - 'a' + 10;
    if (znak >= 'A' && znak <= 'F')
        return znak - 'A' + 10;
    return -1;
}

} // namespace

std::string Utf8ZKodow(std::string_view lista)
{
    std::string wynik;
    while (!lista.empty()) {
        std::uint32_t znak = 0;
        // from_chars reads decimal digits up to the first non-digit. An empty field or a leading
        // non-digit throws, which includes a trailing comma such as "97,".
        const auto [koniec, blad] = std::from_chars(lista.data(), lista.data() + lista.size(), znak);
        if (blad != std::errc())
            throw std::runtime_error("bad code point list: " + std::string(lista));
        DopiszUtf8(wynik, znak);
        lista.remove_prefix(static_cast<std::size_t>(koniec - lista.data()));
        if (!lista.empty())
            lista.remove_prefix(1); // the comma
    }
    return wynik;
}

std::string BezProcentow(std::string_view tekst)
{
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        // The check needs two characters after "%". For example "%41" gives "A", while "%4" and
        // "%zz" are copied as they stand.
        if (tekst[i] == '%' && i + 2 < tekst.size() && CyfraHex(tekst[i + 1]) >= 0 && CyfraHex(tekst[i + 2]) >= 0) {
            wynik += static_cast<char>(CyfraHex(tekst[i + 1]) * 16 + CyfraHex(tekst[i + 2]));
            i += 2;
        } else {
            wynik += tekst[i];
        }
    }
    return wynik;
}

std::string SpacjeNaTwarde(std::string_view utf8)
{
    std::string wynik;
    for (const char znak : utf8)
        wynik += znak == ' ' ? std::string("\xC2\xA0") : std::string(1, znak);
    return wynik;
}
