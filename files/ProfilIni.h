#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The profile-string service: INI files read and edited the way Windows
// does, but a value reads back exactly as written. Each call passes over
// the content once, however many entries it reads or writes.

// The longest value a read gives; longer values are cut to this.
inline constexpr std::size_t NajdluzszaWartosc = 2047;

// A value as the platform's service gives it: the blanks (space, tab)
// around it and one outer pair of matching quotes (" or ') dropped. Texts
// keep their bytes; numbers and flags are read so, as a hand edit leaves them.
std::string_view JakUslugaSystemu(std::string_view wartosc);

struct MiejsceWpisu
{
    std::string_view Sekcja;
    std::string_view Klucz;
};

// The stored values, each nothing when its section or key is missing.
std::vector<std::optional<std::string>> CzytajWpisyZTresci(std::string_view tresc,
                                                           std::span<const MiejsceWpisu> miejsca);
std::optional<std::string> CzytajWpisZTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz);

struct Wpis
{
    std::string_view Sekcja;
    std::string_view Klucz;
    std::string_view Wartosc;
};

// The file's new content with the entries written, as writing them one by
// one in order would give; every other byte is kept. That holds for plain
// names (no blanks at their ends, no line break, a key without "=" that
// starts with neither ";" nor "["); a line break in a value is written as
// it is, not taken for a line of the file by the entries after it.
std::string WpiszDoTresci(std::string_view tresc, std::span<const Wpis> wpisy);
std::string WpiszDoTresci(std::string_view tresc, std::string_view sekcja, std::string_view klucz,
                          std::string_view wartosc);

// Writes the entries, in order, into a file (created when missing), keeping
// what the file is (ZastapZwyklyPlik). A file changed by another program
// between the read and the replacement is read again, so that its change
// stays. `przedZastapieniem` runs right before each replacement (for tests:
// a change meanwhile). Throws BladPliku.
void ZapiszWpisy(const std::string &plik, std::span<const Wpis> wpisy,
                 const std::function<void()> &przedZastapieniem = {});
