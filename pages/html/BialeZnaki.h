#pragma once

#include <string_view>

// HTML's white space, which separates attributes and surrounds values:
// space, tab, LF, FF and CR.
inline constexpr std::string_view BialeZnakiHtml = " \t\n\f\r";

constexpr bool BialyZnakHtml(char znak)
{
    return znak == ' ' || znak == '\t' || znak == '\n' || znak == '\f' || znak == '\r';
}
