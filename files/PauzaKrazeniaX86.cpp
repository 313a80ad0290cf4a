/*
 * Issues x86's pause instruction through the GCC and Clang builtin.
 */
#include "files/PauzaKrazenia.h"

void PauzaKrazenia() { __builtin_ia32_pause(); }
