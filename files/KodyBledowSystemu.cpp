/*
 * Only EDQUOT gets a phrase here; any other code yields nullptr.
 */
#include "files/KodyBledowSystemu.h"

#include <cerrno>

const char *PowodSystemuPoPolsku(int kod)
{
    return kod == EDQUOT ? "przekroczony przydział miejsca na dysku" : nullptr;
}
