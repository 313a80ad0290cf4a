#pragma once

#include "ui/Polecenia.h"

#include <string>
#include <vector>

#include <windows.h>

// Every message box, every beep and every shell "open" of the Win32
// windows go through here, so that tests answer the boxes, hear the beeps
// and catch the targets instead of a person and a browser: in test mode a
// box is recorded and answered with OK at once, a beep counted, and a
// target recorded and not opened.
namespace Pudelka {
struct Zapis
{
    Komunikat komunikat;
    HWND wlasciciel = nullptr;
};

void UstawTrybTestu(bool wlaczony);
const std::vector<Zapis> &Zapisy();
const std::vector<std::wstring> &Otwarte();
void WyczyscZapisy();

// The system's default beep of a refused key; in test mode only counted.
void Piknij();
int Pikniecia();

// A box with the message's icon and caption and one OK button.
void Pokaz(HWND wlasciciel, const Komunikat &komunikat);
// The shell's "open" of a file or an address, with the normal show mode;
// its result is not examined.
// Why the shell could not open it (UTF-8), or nothing.
std::optional<std::string> Otworz(HWND wlasciciel, const std::wstring &cel);
} // namespace Pudelka

// UTF-16 for the platform's calls.
std::wstring Szerokie(const std::u16string &tekst);
std::wstring SzerokieZUtf8(const std::string &utf8);
std::wstring SzerokieZ1250(const std::string &bajty);
// A window's text as Windows-1250 bytes; '?' for a character that the code
// page cannot hold (which the fields never let in).
std::string TekstOkna1250(HWND okno);
