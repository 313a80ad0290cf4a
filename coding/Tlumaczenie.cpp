#include "coding/Tlumaczenie.h"

namespace {

const char *BezTlumaczenia(const char *polski) { return polski; }

Tlumacz Wybrany = BezTlumaczenia;

} // namespace

void UstawTlumacza(Tlumacz tlumacz) { Wybrany = tlumacz ? tlumacz : BezTlumaczenia; }

const char *Tr(const char *polski) { return Wybrany(polski); }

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
