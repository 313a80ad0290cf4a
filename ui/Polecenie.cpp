/*
 * Runs each window command inside a catch of std::exception, so that any error ends the command
 * and is shown in the application's error box instead of escaping into the event loop; the result
 * tells whether the command finished.
 */
#include "ui/Polecenie.h"

#include "coding/Program.h"
#include "ui/MessageBox.h"
#include "ui/Tekst1250.h"

#include <exception>
#include <string>

QString TekstBleduAplikacji(std::string_view komunikat)
{
    std::string tekst(komunikat);
    // A message ending in "x" gains a "."; one ending in "." or "!" stays as it is.
    if (!tekst.empty() && static_cast<unsigned char>(tekst.back()) > static_cast<unsigned char>('.'))
        tekst += '.';
    return ZKomunikatu(tekst);
}

void PokazBladAplikacji(QWidget *wlasciciel, std::string_view komunikat)
{
    MessageBox::critical(wlasciciel, Z1250(TytulAplikacji), TekstBleduAplikacji(komunikat));
}

bool WykonajPolecenie(QWidget *wlasciciel, const std::function<void()> &polecenie)
{
    try {
        polecenie();
        return true;
    } catch (const std::exception &blad) { // Blad and the rest alike
        PokazBladAplikacji(wlasciciel, blad.what());
    }
    return false;
}
