#pragma once

#include "files/PlikZwykly.h"

// Whether the file system that holds a file swaps two names in one step,
// as the replace of a read file wants (ZastapPrzeczytanyPlik); where it
// does not, the replace settles for a checked rename. Asked of the file
// system itself, once for each: two empty temporary files are made beside
// the file, swapped and removed. True where that cannot be tried (a folder
// that takes no new file has its files written in place anyway), and on
// Windows, whose replace is the same everywhere.
bool ZamieniaWJednymKroku(const PlikDoZastapienia &plik);
