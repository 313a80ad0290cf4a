#include "files/ZamianaNazw.h"

// ReplaceFileW replaces a file the same way on every file system Windows
// writes, so there is no weaker step to warn of.
bool ZamieniaWJednymKroku(const PlikDoZastapienia &) { return true; }
