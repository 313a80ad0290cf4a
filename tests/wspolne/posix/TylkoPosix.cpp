/*
 * On POSIX every need is met, so CzegoBrakuje always returns nullptr.
 */
#include "TylkoPosix.h"

const char *CzegoBrakuje(Potrzeba) { return nullptr; }
