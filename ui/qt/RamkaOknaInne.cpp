#include "ui/qt/RamkaOkna.h"

// Window managers other than X11's honour the window's type and hints.
void ZostawSamoZamkniecie(QWidget &) {}
