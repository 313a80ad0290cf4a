#pragma once

#include <QString>

#include <string>
#include <string_view>

// Texts cross the window's edge here: the program's texts are Windows-1250
// bytes, Qt's are Unicode. The one table behind both is coding/Cp1250.h.

// The Unicode text of Windows-1250 bytes (every byte has a character).
QString Z1250(std::string_view bajty);

// The Windows-1250 bytes of a text; a character that the code page cannot
// hold (which the text fields never let in) becomes '?'.
std::string Na1250(const QString &tekst);

// True when every character of the text has a Windows-1250 byte.
bool MiesciSieW1250(const QString &tekst);

// A file path as the core gives it (the file system's bytes) for Qt.
QString ZeSciezki(const std::string &sciezka);

// A message of an error raised by the core: UTF-8 when it is valid UTF-8
// (paths on Linux), Windows-1250 otherwise.
QString ZKomunikatu(std::string_view komunikat);
