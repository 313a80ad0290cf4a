#pragma once

#include "coding/OdsylaczUnicode.h"
#include "coding/Ustawienia.h"
#include "pages/Przepisywanie.h" // SposobOchrony

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Tryb
{
    Odsylacz, // one link on standard output
    Przepisz, // rewrite the mailto links of pages
    Sprawdz,  // look for plain addresses in pages
    Pomoc,
    Wersja,
};

// What the command line asks for.
struct Argumenty
{
    Tryb TrybPracy = Tryb::Odsylacz;
    Ustawienia Dane;                     // the link in the window's Windows-1250 bytes (--cp1250, --iso)
    UstawieniaUnicode DaneUnicode;       // the link in UTF-8, when Unicode
    bool Unicode = true;                 // the link in UTF-8; else the window's bytes (--cp1250, --iso)
    int Krok = 4;                        // every which character is a reference, 1..10; 0 draws (--krok)
    bool SzyfrujTresc = false;           // the link's text too (--szyfruj-tresc)
    bool Sucho = false;                  // only count what a rewrite would change
    bool Json = false;                   // report the run as one JSON document
    bool Wszystko = false;               // every place on its own line, not grouped (--verbose)
    bool Cicho = false;                  // errors only: no notes of what is left, no summary
    bool Dekoduj = false;                // check as a harvester that decodes references first
    bool PozaFolder = false;             // follow links among the pages wherever they lead
    std::optional<std::uint32_t> Ziarno; // seed of the random steps
    SposobOchrony Ochrona = SposobOchrony::Odwolania;
    std::string TekstZastepczy; // shown in place of a text that holds an address (UTF-8); empty: not given
    std::string StronaKontaktu; // the href before the gesture; empty: none
    std::optional<std::string> SciezkaSkryptu; // where the script is written (--skrypt)
    std::vector<std::string> Pliki;
    std::vector<std::string> Pomin;      // patterns of addresses the rewrite and the check leave alone
    std::vector<std::string> Uwzglednij; // patterns of the files folder walks take
    std::vector<std::string> Wyklucz;    // patterns of the files and folders they leave out
};

// Reads the arguments (without the program's name), given in UTF-8.
// Throws BladUzycia for anything it cannot take.
Argumenty CzytajArgumenty(const std::vector<std::string> &argumenty);

// A UTF-8 argument of option `opcja` as the window's Windows-1250 bytes; a
// character the set cannot hold is a BladUzycia naming the option. NaIso also
// refuses one that the ISO option's conversion would not keep as itself.
std::string NaCp1250(std::string_view opcja, const std::string &utf8);
std::string NaIso(std::string_view opcja, const std::string &utf8);
