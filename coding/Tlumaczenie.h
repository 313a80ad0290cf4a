#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The program's texts are written in Polish, and they are the message ids of
// any translation. A front end that speaks another language sets its
// translator once, before any text is made (the window never does: it keeps
// its Polish texts byte for byte).
using Tlumacz = const char *(*)(const char *polski);
// What the language needs before its first text (the locale, a catalogue):
// made ready once, in whichever thread first asks for a text that needs it,
// so that a run that prints no message never loads it.
using PrzygotowanieJezyka = void (*)();
void UstawTlumacza(Tlumacz tlumacz, PrzygotowanieJezyka przygotuj = nullptr);

// A text of the program in the language chosen; Polish until one is.
const char *Tr(const char *polski);

// The C library's text for an error number (strerror), in the language of
// the locale made ready for it.
std::string TekstBleduSystemu(int kod);

// Marks a text for translation where it is defined, when it is translated
// later, where it is used.
constexpr const char *DoTlumaczenia(const char *polski) { return polski; }

// `wzor` with each "%s" replaced by the next of `wartosci`.
std::string Wstaw(std::string_view wzor, std::initializer_list<std::string_view> wartosci);
