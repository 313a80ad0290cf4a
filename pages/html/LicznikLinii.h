#pragma once

#include <cstddef>
#include <string_view>

// The lines of a page as editors show them, one rule for every message
// that names a line: LF, CR LF and a lone CR each end a line. Asked in the
// order of the page, it reads the page once however many places it has.
class LicznikLinii final
{
public:
    explicit LicznikLinii(std::string_view strona) : FStrona(strona) {}

    // The line of the byte at pozycja, from 1.
    unsigned Linia(std::size_t pozycja);
    // The first byte of the line Linia last gave.
    std::size_t PoczatekLinii() const { return FPoczatek; }

private:
    std::string_view FStrona;
    std::size_t FPoliczoneDo = 0;
    unsigned FLinia = 1;
    std::size_t FPoczatek = 0;
};
