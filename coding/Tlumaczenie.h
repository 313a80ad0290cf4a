#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The program's texts are written in Polish, and they are the message ids of
// any translation. A front end that speaks another language sets its
// translator once, before any text is made (the window never does: it keeps
// its Polish texts byte for byte).
using Tlumacz = const char *(*)(const char *polski);
void UstawTlumacza(Tlumacz tlumacz);

// A text of the program in the language chosen; Polish until one is.
const char *Tr(const char *polski);

// Marks a text for translation where it is defined, when it is translated
// later, where it is used.
constexpr const char *DoTlumaczenia(const char *polski) { return polski; }

// `wzor` with each "%s" replaced by the next of `wartosci`.
std::string Wstaw(std::string_view wzor, std::initializer_list<std::string_view> wartosci);
