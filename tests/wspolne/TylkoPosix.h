#pragma once

// What some tests need of the system that only POSIX gives. Where the
// platform lacks it, such a test skips and says why (WYMAGA); the calls it
// makes exist on Windows too, as stand-ins that fail with ENOSYS, so that
// one test file serves both platforms and its portable cases run on both.

#include <gtest/gtest.h>

enum class Potrzeba
{
    InnyUzytkownik,        // POSIX owners and groups, a user who is not root
    TrybyPosix,            // permission bits beyond read-only, sticky folders
    Fifo,                  // named pipes in the file system
    AtrybutyRozszerzone,   // extended attributes, POSIX ACLs
    DowiazaniaSymboliczne, // made by an unprivileged test
    LimitPamieci,          // an address-space cap on a child process
    UrzadzeniaDev,         // /dev/null, /dev/full
    NarzedziaPosix,        // sh, cat, timeout, setpriv, python3
    UkladXdg,              // XDG folders, an installed tree
    ZnakiWNazwach,         // '"', '\\' and the like in a file's name
};

// Why the platform cannot give it; nullptr where it can.
const char *CzegoBrakuje(Potrzeba potrzeba);

// Skips the rest of the test, saying why, where the platform lacks it.
#define WYMAGA(potrzeba)                                                                                               \
    if (const char *brak_ = CzegoBrakuje(potrzeba))                                                                    \
    GTEST_SKIP() << brak_

// The calls themselves: the system's, or on Windows the stand-ins
// (posix/FunkcjePosix.h, windows/FunkcjePosix.h; CMake picks the folder).
#include "FunkcjePosix.h"
