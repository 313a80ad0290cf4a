#pragma once

#include <string_view>

// Plain ASCII helpers for names in files and pages (INI sections and keys,
// HTML attributes, "mailto:"): other bytes are left as they are.

constexpr char MalaLiteraAscii(char znak)
{
    return znak >= 'A' && znak <= 'Z' ? static_cast<char>(znak - 'A' + 'a') : znak;
}

constexpr bool ZnakiRowneBezWielkosci(char a, char b) { return MalaLiteraAscii(a) == MalaLiteraAscii(b); }

constexpr bool RowneBezWielkosci(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!ZnakiRowneBezWielkosci(a[i], b[i]))
            return false;
    return true;
}

// The text without the given blank characters at either end.
constexpr std::string_view BezOdstepow(std::string_view tekst, std::string_view odstepy)
{
    const auto poczatek = tekst.find_first_not_of(odstepy);
    if (poczatek == std::string_view::npos)
        return {};
    return tekst.substr(poczatek, tekst.find_last_not_of(odstepy) - poczatek + 1);
}
