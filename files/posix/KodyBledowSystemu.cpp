/*
 * A translatable Polish reason for EDQUOT alone; null for other codes.
 */
#include "files/KodyBledowSystemu.h"

#include "coding/Tlumaczenie.h"

#include <cerrno>

const char *PowodSystemuPoPolsku(int kod)
{
    return kod == EDQUOT ? DoTlumaczenia("przekroczony przydział miejsca na dysku") : nullptr;
}
