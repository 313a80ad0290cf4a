#pragma once

#include "cli/Jezyk.h"

#include <ostream>
#include <string>
#include <vector>

// The exit status of a run that found no page in a folder named: a build
// that wrote elsewhere must not pass for a clean one.
inline constexpr int StatusBezStron = 4;

// Says which folders named held no page.
inline void ZglosBezStron(const std::vector<std::string> &foldery, std::ostream &bledy)
{
    for (const std::string &folder : foldery)
        bledy << "zaveron-cli: " << Wstaw(Tr("%s: brak stron w folderze"), {folder}) << "\n";
}
