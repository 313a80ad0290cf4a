// Windows: the English catalogue (cli/po/en.po) is built into the program,
// and the language follows the user's interface language where the
// locale's variables name none.
#include "cli/Jezyk.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include <windows.h>

namespace {

struct Wpis
{
    std::string_view Polski;
    const char *Angielski = nullptr;
};

constexpr Wpis Wpisy[] = {
#include "cli/KatalogAngielski.inc"
};

// Sorted as it is compiled, for a binary search.
constexpr auto Katalog = [] {
    std::array<Wpis, std::size(Wpisy)> posortowany{};
    std::ranges::copy(Wpisy, posortowany.begin());
    std::ranges::sort(posortowany, {}, &Wpis::Polski);
    return posortowany;
}();
static_assert(std::ranges::adjacent_find(Katalog, {}, &Wpis::Polski) == Katalog.end(),
              "a message twice in cli/po/en.po");

const char *PoAngielsku(const char *polski)
{
    const std::string_view szukany(polski);
    const auto wpis = std::ranges::lower_bound(Katalog, szukany, {}, &Wpis::Polski);
    return wpis != Katalog.end() && wpis->Polski == szukany ? wpis->Angielski : polski;
}

} // namespace

// The locale's variables decide as on Linux (a shell of MSYS2 or Cygwin
// sets them, and so can the user); where LANG is unset, the interface's
// language stands in for it.
void UstawJezykKomunikatow()
{
    const char *lang = std::getenv("LANG");
    if (!lang || !*lang)
        lang = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_POLISH ? "pl" : "en";
    if (!JezykPolski(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), lang))
        UstawTlumacza(PoAngielsku);
}
