#pragma once

#include "files/BladPliku.h"

#include <string>

#include <windows.h>

// Paths are UTF-8 inside the program and UTF-16 at the platform's calls.
std::wstring Szeroki(const std::string &utf8);
std::string Utf8(const std::wstring &szeroki);

// The full path of a name (relative to the current folder).
std::wstring PelnaSciezka(const std::wstring &nazwa);

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
inline constexpr DWORD BladPrzydzialu = 1295;

// The error of a failed call of the platform (its GetLastError code), as
// the errno that names the same fault where there is one.
BladPliku BladWindows(DWORD kod);
BladPliku OstatniBlad(); // of GetLastError()
// The same for a call on a path: Windows says "path not found" also where
// a part of the path is a file, which POSIX names "not a folder".
BladPliku BladSciezki(DWORD kod, const std::wstring &nazwa);

// The handle under a C run-time descriptor.
HANDLE Uchwyt(int plik);

// Writes all of the content at the offset on. Throws BladPliku.
void ZapiszWszystkoDoUchwytu(HANDLE plik, std::string_view tresc, long long od);

// ReplaceFileW, through which every replacement of a file by a new one
// goes; a test puts a stand-in here to make the call fail as Windows can.
using ZastepowaniePliku = BOOL(WINAPI *)(LPCWSTR zastepowany, LPCWSTR zastepujacy, LPCWSTR zapasowy, DWORD flagi,
                                         LPVOID, LPVOID);
extern ZastepowaniePliku ZastapPlikWindows;
