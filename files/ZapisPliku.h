#pragma once

#include <string>
#include <string_view>

enum class Synchronizacja
{
    Natychmiast, // on disk when the call returns
    Pozniej,     // the caller syncs once after many files (SynchronizujDyski)
};

// Replaces a file as a whole: the content is written beside it in the same
// folder, flushed, then renamed over it, keeping the old file's permissions.
// An existing file that may not be written is refused as a missing right.
// False on any failure, with the old file untouched. Either way a reader or
// a killed process sees the old file or the new one, never a torn one.
bool ZastapPlik(const std::string &sciezka, std::string_view tresc,
                Synchronizacja synchronizacja = Synchronizacja::Natychmiast);

// Removes what saves of this file that were killed while writing left
// beside it: the temporary files of processes that are gone.
void UsunPorzuconeTymczasowe(const std::string &sciezka);

// Puts everything written so far on disk.
void SynchronizujDyski();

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
