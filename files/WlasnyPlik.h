#pragma once

#include <cstdint>
#include <string>

// Which file a name leads to: its device and node (on Windows the volume's
// serial number and the file's index).
struct IdentyfikatorPliku
{
    std::uint64_t Urzadzenie = 0, Wezel = 0; // st_dev, st_ino
    bool operator==(const IdentyfikatorPliku &) const = default;
};

// Which file an open one (a Deskryptor's) is. Throws BladPliku.
IdentyfikatorPliku IdentyfikatorOtwartegoPliku(int plik);

// Removes the name from the folder only while it still leads to that very
// file, looking it up once relative to the opened folder, so that nobody
// can redirect it between the comparison and the removal. A folder the
// program picked itself (`wybrany`, not a portable copy's) is checked
// first as PrzygotujFolder checks it; one that is missing or unsafe holds
// nothing of this program's. Creates nothing, never fails; false when the
// folder was left alone.
bool UsunWlasnyPlik(const std::string &folder, const std::string &nazwa, const IdentyfikatorPliku &identyfikator,
                    bool wybrany);
