// Windows: no catalogue; the messages stay Polish.
#include "cli/Jezyk.h"

void UstawJezykKomunikatow() {}

const char *Tr(const char *polski) { return polski; }
