#pragma once

#include <optional>
#include <string>
#include <string_view>

// The profile-string service: INI files read and edited the way Windows
// does, but a value reads back exactly as written.

// The longest value a read gives; longer values are cut to this.
inline constexpr std::size_t NajdluzszaWartosc = 2047;

// The stored value, or nothing when the section or key is missing.
std::optional<std::string> CzytajWpisZTresci(std::string_view tresc, std::string_view sekcja,
                                             std::string_view klucz);

// The file's new content with the entry written; every other byte is kept.
std::string WpiszDoTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz,
                          std::string_view wartosc);

// Reads an entry from a file; a missing or unreadable file gives nothing.
std::optional<std::string> CzytajWpis(const std::string &plik, std::string_view sekcja,
                                      std::string_view klucz);

// Writes an entry into a file, replacing the file as a whole. False when
// the file cannot be written; the old file is then left as it was.
bool ZapiszWpis(const std::string &plik, std::string_view sekcja, std::string_view klucz,
                std::string_view wartosc);
