#include "coding/Tlumaczenie.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace {

Tlumacz Wybrany = nullptr;
PrzygotowanieJezyka Przygotowanie = nullptr;
// A new flag for each translator set (before any thread asks for a text).
std::unique_ptr<std::once_flag> Przygotowany = std::make_unique<std::once_flag>();

void Przygotuj()
{
    if (Przygotowanie)
        std::call_once(*Przygotowany, Przygotowanie);
}

} // namespace

void UstawTlumacza(Tlumacz tlumacz, PrzygotowanieJezyka przygotuj)
{
    Wybrany = tlumacz;
    Przygotowanie = przygotuj;
    Przygotowany = std::make_unique<std::once_flag>();
}

const char *Tr(const char *polski)
{
    // The Polish texts are the program's own bytes: they need nothing.
    if (!Wybrany)
        return polski;
    Przygotuj();
    return Wybrany(polski);
}

std::string TekstBleduSystemu(int kod)
{
    Przygotuj();
    return std::strerror(kod);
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
