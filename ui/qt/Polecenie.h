#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QWidget;
struct Komunikat;

// The one place that runs every command of the windows. Qt does not carry
// exceptions through its event loop, so an error raised inside a command
// (Blad from the core, or any std::exception) is caught here: it ends the
// command and is shown in the application's error box, and the program goes
// on. Returns false when the command ended in an error.
bool WykonajPolecenie(QWidget *wlasciciel, const std::function<void()> &polecenie);

// The application's error box: captioned with the application's title,
// the error icon, one OK button.
void PokazBladAplikacji(QWidget *wlasciciel, std::string_view komunikat);

// A message box of the commands, owned by the window.
void PokazKomunikat(QWidget *wlasciciel, const Komunikat &komunikat);

// The box's text: the message, followed by "." when its last byte has a
// value above that of ".".
QString TekstBleduAplikacji(std::string_view komunikat);
