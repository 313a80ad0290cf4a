#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The profile-string service: INI files read and edited the way Windows
// does, but a value reads back exactly as written.

// The longest value a read gives; longer values are cut to this.
inline constexpr std::size_t NajdluzszaWartosc = 2047;

// The stored value, or nothing when the section or key is missing.
std::optional<std::string> CzytajWpisZTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz);

// The file's new content with the entry written; every other byte is kept.
std::string WpiszDoTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz,
                          std::string_view wartosc);

struct Wpis
{
    std::string_view Sekcja;
    std::string_view Klucz;
    std::string_view Wartosc;
};

// Writes the entries, in order, into a file (created when missing), keeping
// what the file is (ZastapZwyklyPlik). Throws BladPliku.
void ZapiszWpisy(const std::string &plik, std::span<const Wpis> wpisy);
