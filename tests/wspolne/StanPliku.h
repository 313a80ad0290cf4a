#pragma once

#include "TymczasowyFolder.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>

// What a file is apart from its content: owner, group, mode, number of
// names and every extended attribute (POSIX ACLs among them). On Windows
// the mode holds the file's attributes (read-only, hidden...), and there
// are no owners or extended attributes to compare.
struct StanPliku
{
    unsigned Wlasciciel = 0;
    unsigned Grupa = 0;
    unsigned Tryb = 0;
    std::uint64_t Dowiazania = 0;
    std::map<std::string, std::string> Atrybuty;
    bool operator==(const StanPliku &) const = default;
};

std::ostream &operator<<(std::ostream &os, const StanPliku &stan);

// Of the path itself (a symlink is not followed).
StanPliku OpiszPlik(const std::string &sciezka);

// The file's number in its file system (inode, file index): it shows
// whether a file was written in place or replaced by a new one.
std::uint64_t WezelPliku(const std::string &sciezka);

// The time of the last change of the file's content or description
// (st_ctim: seconds, nanoseconds); {0, 0} on Windows, which has none to ask.
std::pair<long long, long long> CzasOpisu(const std::string &sciezka);
