#pragma once

#include <ostream>
#include <string>
#include <vector>

// Writes "FILE:LINE: ADDRESS" for every address a harvester would take
// from the pages. Returns the exit status: 0 when none is found and every
// page was read, else 1.
int SprawdzPliki(const std::vector<std::string> &pliki, std::ostream &wyjscie, std::ostream &bledy);
