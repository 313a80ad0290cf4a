/*
 * Does nothing: the variant for processors without a spin-wait hint.
 */
#include "files/PauzaKrazenia.h"

void PauzaKrazenia() {}
