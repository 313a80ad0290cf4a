/*
 * Gives each window test a fresh Qt program in a child process: WProcesieOkna makes the
 * QApplication there before it runs the step.
 */
#include "ProcesOkna.h"

#include "ProcesPotomny.h"

#include <QApplication>

#include <cstdlib>

void UtworzAplikacje()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // These are static because QApplication needs argc and argv to stay valid for as long as it
    // lives.
    static int argc = 1;
    static char nazwa[] = "zaveron";
    static char *argv[] = {nazwa, nullptr};
    new QApplication(argc, argv); // lives until the child ends
}

std::optional<std::string> WProcesieOkna(bool nieuprzywilejowany, const std::function<std::string()> &krok,
                                         unsigned sekundy)
{
    return WProcesiePotomnym(
        [&] {
            UtworzAplikacje();
            return krok();
        },
        nieuprzywilejowany, sekundy);
}
