#pragma once

#include <cstddef>
#include <string_view>

// One line of a text: its bytes without the line end, and where the line
// end stops.
struct Linia
{
    std::size_t Poczatek = 0;
    std::size_t Koniec = 0;        // end of the content
    std::size_t KoniecZKoncem = 0; // after CR LF, LF or CR
};

// Calls `krok(linia, tekst)` for every line, in one pass: CR LF, a lone CR
// and a lone LF each end a line (so LF CR ends two), and a line end at the
// very end of the text starts no further line. A settings file may hold
// millions of lines, so the scan stays byte by byte and allocates nothing.
template <class Krok> void KazdaLinia(std::string_view tresc, Krok krok)
{
    const std::size_t rozmiar = tresc.size();
    for (std::size_t pos = 0; pos < rozmiar;) {
        Linia linia;
        linia.Poczatek = pos;
        while (pos < rozmiar && tresc[pos] != '\r' && tresc[pos] != '\n')
            ++pos;
        linia.Koniec = pos;
        if (pos < rozmiar && tresc[pos] == '\r')
            ++pos;
        if (pos < rozmiar && tresc[pos] == '\n')
            ++pos;
        linia.KoniecZKoncem = pos;
        krok(linia, tresc.substr(linia.Poczatek, linia.Koniec - linia.Poczatek));
    }
}
