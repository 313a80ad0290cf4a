#pragma once

#include "cli/Argumenty.h"

#include <ostream>

// The exit statuses of the check.
inline constexpr int StatusCzysto = 0;
inline constexpr int StatusZnalezione = 1;
inline constexpr int StatusNieczytelne = 3;

// Writes "FILE:LINE: ADDRESS: where; what --przepisz does" for every
// address a harvester would take from the pages, but for what the rewrite
// leaves alone (each report met on more pages once, unless --verbose; with
// --format json, one JSON report of them all), then a summary line on the
// error stream. Returns StatusNieczytelne when a page could not be read or
// looked at (the check is then incomplete, whatever it found),
// StatusBezStron when a folder named held no page, StatusZnalezione when an
// address was found or a page's protected elements have no script to
// reveal them, else StatusCzysto.
int SprawdzPliki(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy);
