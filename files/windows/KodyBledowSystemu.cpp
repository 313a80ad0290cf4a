#include "files/KodyBledowSystemu.h"

// Windows' C library has no codes beyond those every platform shares.
const char *PowodSystemuPoPolsku(int) { return nullptr; }
