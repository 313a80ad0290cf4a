#pragma once

#include <string_view>

// The main window's form as data, from ui/Formularz.inc: what each window
// creates, where, with which caption, in which Tab order.

enum class RodzajKontrolki
{
    Grupa,      // a group box with its caption
    Etykieta,   // a label naming the field that follows it
    Pole,       // a text field
    PoleKodu,   // the read-only field HTML
    PoleWyboru, // a check box
    Linia,      // the raised separator line
    PoleKroku,  // the step field with its arrows
    Przycisk,   // a push button
};

struct KontrolkaFormularza
{
    std::string_view Nazwa;
    RodzajKontrolki Rodzaj;
    std::string_view Podpis; // UTF-8; empty for none
    std::string_view Rodzic; // the group's name, or "Okno" for the window
    int X, Y, W, H;          // in the parent's client area, at 96 DPI; W -1: as wide as the caption
    int Tab;                 // the place in the Tab key's order (1 first), 0 for none

    constexpr bool WOknie() const { return Rodzic == "Okno"; }
};

inline constexpr KontrolkaFormularza Formularz[] = {
#define KONTROLKA(nazwa, rodzaj, podpis, rodzic, x, y, w, h, tab)                                                      \
    {#nazwa, RodzajKontrolki::rodzaj, podpis, #rodzic, x, y, w, h, tab},
#include "ui/Formularz.inc"
#undef KONTROLKA
};

// The window's client area, at 96 DPI.
inline constexpr int SzerokoscFormularza = 441;
inline constexpr int WysokoscFormularza = 248;

// The control of that name (every name the windows ask for is in the table).
constexpr const KontrolkaFormularza &KontrolkaONazwie(std::string_view nazwa)
{
    for (const KontrolkaFormularza &k : Formularz)
        if (k.Nazwa == nazwa)
            return k;
    throw "no such control"; // in a constant expression: a compile error
}

// Where the control stands in the window's client area: its group's place
// added.
struct MiejsceWOknie
{
    int X, Y;
};
constexpr MiejsceWOknie MiejsceKontrolkiWOknie(const KontrolkaFormularza &k)
{
    if (k.WOknie())
        return {k.X, k.Y};
    const KontrolkaFormularza &grupa = KontrolkaONazwie(k.Rodzic);
    return {grupa.X + k.X, grupa.Y + k.Y};
}
