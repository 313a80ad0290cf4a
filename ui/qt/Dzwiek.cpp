/*
 * Beeps through the application, counting each beep in a file-local counter.
 */
#include "ui/qt/Dzwiek.h"

#include <QApplication>

namespace {
int licznikSygnalow = 0;
} // namespace

void Dzwiek::Piknij()
{
    ++licznikSygnalow;
    QApplication::beep();
}

int Dzwiek::Licznik() { return licznikSygnalow; }
