#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Temporary files are named "." + the name of the file they will replace +
// "." + the number of the process + "." + a counter, so that what a killed
// process left can be told apart.

// The start of the temporary names beside a file; the name is cut so that
// pid and counter still fit into a name the system takes.
std::string PoczatekTymczasowych(std::string_view obok);

struct NazwaTymczasowa
{
    std::string_view Obok; // the name of the file it was to replace, cut as PoczatekTymczasowych cuts it
    std::uint64_t Proces = 0;
};

// What a name says when it is a temporary file's.
std::optional<NazwaTymczasowa> RozbierzNazweTymczasowa(std::string_view nazwa);

// The journal of a write in place (DziennikZapisu.h) is named as the
// temporary files beside that file start, followed by "dziennik": no
// temporary name ends so, and the cleanups that look for the one find the
// other.
std::string NazwaDziennika(std::string_view obok);

// The name of the file a journal's name is beside (cut as
// PoczatekTymczasowych cuts it), when it is a journal's name.
std::optional<std::string_view> RozbierzNazweDziennika(std::string_view nazwa);
