#pragma once

#include <string>
#include <string_view>

// Replaces a file as a whole: the content is written beside it in the same
// folder, flushed, then renamed over it, keeping the old file's permissions.
// An existing file that may not be written is refused as a missing right.
// False on any failure, with the old file untouched.
bool ZastapPlik(const std::string &sciezka, std::string_view tresc);

// The whole content of a file, or false when it cannot be read.
bool CzytajPlik(const std::string &sciezka, std::string &tresc);

enum class WynikZapisu
{
    Zapisano,
    NieUtworzono, // the file could not be created or opened for writing
    BladZapisu,   // created, but the bytes did not all reach it
};

// Creates the file anew (or truncates it) and writes the content into it.
WynikZapisu ZapiszNaMiejscu(const std::string &sciezka, std::string_view tresc);
