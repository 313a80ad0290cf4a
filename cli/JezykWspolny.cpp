/*
 * Decides whether the messages speak Polish by the rules gettext follows: the first set one of
 * LC_ALL, LC_MESSAGES and LANG names the locale, and LANGUAGE's first entry overrides it unless
 * that locale is C or POSIX.
 */
#include "cli/Jezyk.h"

namespace {

bool Ustawiony(const char *zmienna) { return zmienna && *zmienna; }

} // namespace

bool JezykPolski(const char *language, const char *lcAll, const char *lcMessages, const char *lang)
{
    const char *locale = Ustawiony(lcAll) ? lcAll : Ustawiony(lcMessages) ? lcMessages : lang;
    // An empty variable counts as unset, so with none set the locale is C and LANGUAGE is ignored.
    const std::string_view nazwa = Ustawiony(locale) ? locale : "C";
    // gettext reads LANGUAGE only where the locale is not C.
    const bool c = nazwa == "C" || nazwa == "POSIX";
    const std::string_view wybrany = !c && Ustawiony(language) ? std::string_view(language) : nazwa;
    // "pl" counts only as a whole language code: "pl", "pl_PL.UTF-8", "pl:en", "pl.UTF-8" and
    // "pl@latin" pass, while "plt" does not.
    return wybrany.substr(0, 2) == "pl" &&
           (wybrany.size() == 2 || wybrany[2] == '_' || wybrany[2] == ':' || wybrany[2] == '.' || wybrany[2] == '@');
}
