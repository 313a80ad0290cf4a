#pragma once

// The Polish reason for an error code that only this platform's C library
// has (POSIX's disk quota, say), or nullptr.
const char *PowodSystemuPoPolsku(int kod);
