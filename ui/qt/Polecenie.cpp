/*
 * Connects the core's command runner and error texts to Qt message boxes. Each `Komunikat` becomes
 * a `MessageBox` call owned by the given window, with the error icon only for `Komunikat::Blad`.
 */
#include "ui/qt/Polecenie.h"

#include "ui/Polecenia.h"
#include "ui/qt/MessageBox.h"

QString TekstBleduAplikacji(std::string_view komunikat)
{
    return QString::fromStdString(BladAplikacji(komunikat).Tekst);
}

void PokazKomunikat(QWidget *wlasciciel, const Komunikat &komunikat)
{
    const QString tytul = QString::fromStdString(komunikat.Tytul);
    const QString tekst = QString::fromStdString(komunikat.Tekst);
    if (komunikat.Ikona == Komunikat::Blad)
        MessageBox::critical(wlasciciel, tytul, tekst);
    else
        MessageBox::information(wlasciciel, tytul, tekst);
}

void PokazBladAplikacji(QWidget *wlasciciel, std::string_view komunikat)
{
    PokazKomunikat(wlasciciel, BladAplikacji(komunikat));
}

bool WykonajPolecenie(QWidget *wlasciciel, const std::function<void()> &polecenie)
{
    // The core's `WykonajPolecenie` runs the command and hands each message it produces to this
    // lambda, which shows it over the window.
    return WykonajPolecenie(polecenie, [wlasciciel](const Komunikat &k) { PokazKomunikat(wlasciciel, k); });
}
