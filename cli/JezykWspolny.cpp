#include "cli/Jezyk.h"

namespace {

bool Ustawiony(const char *zmienna) { return zmienna && *zmienna; }

} // namespace

bool JezykPolski(const char *language, const char *lcAll, const char *lcMessages, const char *lang)
{
    const char *locale = Ustawiony(lcAll) ? lcAll : Ustawiony(lcMessages) ? lcMessages : lang;
    const std::string_view nazwa = Ustawiony(locale) ? locale : "C";
    // gettext reads LANGUAGE only where the locale is not C.
    const bool c = nazwa == "C" || nazwa == "POSIX";
    const std::string_view wybrany = !c && Ustawiony(language) ? std::string_view(language) : nazwa;
    return wybrany.substr(0, 2) == "pl" &&
           (wybrany.size() == 2 || wybrany[2] == '_' || wybrany[2] == ':' || wybrany[2] == '.' || wybrany[2] == '@');
}

std::string Wstaw(std::string_view wzor, std::initializer_list<std::string_view> wartosci)
{
    std::string wynik;
    auto wartosc = wartosci.begin();
    for (std::size_t pos = 0;;) {
        const std::size_t znacznik = wzor.find("%s", pos);
        if (znacznik == std::string_view::npos || wartosc == wartosci.end())
            return wynik.append(wzor.substr(pos));
        wynik.append(wzor.substr(pos, znacznik - pos)).append(*wartosc++);
        pos = znacznik + 2;
    }
}
