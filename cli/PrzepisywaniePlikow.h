#pragma once

#include "cli/Argumenty.h"

#include <ostream>

// Rewrites the mailto links of the pages named, or with --sucho counts
// what would change ("FILE: N" on standard output); a page from standard
// input goes to standard output. A page that cannot be read, written or
// understood is reported and the others go on. Returns the exit status: 1
// when any page or link failed, else 0.
int PrzepiszPliki(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy);
