// Where no message catalogue is built (the web page): the messages stay
// Polish.
#include "cli/Jezyk.h"

void UstawJezykKomunikatow() {}
