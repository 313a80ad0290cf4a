/*
 * Converts paths between the program's UTF-8 and the platform's UTF-16, makes names absolute,
 * turns Windows error codes into errno-style BladPliku errors and writes a whole buffer at a fixed
 * offset through a handle. OstatniBlad reads GetLastError when called, so it must come right after
 * the failed call, before any other platform call. BladSciezki refines "path not found" by probing
 * the parents of the path.
 */
#include "files/windows/Windows.h"

#include "coding/Tlumaczenie.h"

#include <cerrno>

#include <io.h>

std::wstring Szeroki(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    // The first call, with no buffer, only measures the UTF-16 length; the second fills a string
    // of exactly that size.
    const int dlugosc = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (dlugosc <= 0)
        throw BladSystemu(EINVAL); // no UTF-8: no name the platform could take
    std::wstring wynik(static_cast<std::size_t>(dlugosc), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wynik.data(), dlugosc);
    return wynik;
}

std::string Utf8(const std::wstring &szeroki)
{
    if (szeroki.empty())
        return {};
    const int dlugosc = ::WideCharToMultiByte(CP_UTF8, 0, szeroki.data(), static_cast<int>(szeroki.size()), nullptr, 0,
                                              nullptr, nullptr);
    std::string wynik(static_cast<std::size_t>(dlugosc), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, szeroki.data(), static_cast<int>(szeroki.size()), wynik.data(), dlugosc, nullptr,
                          nullptr);
    return wynik;
}

std::wstring PelnaSciezka(const std::wstring &nazwa)
{
    // With no buffer the call returns the size needed including the terminating null; zero means
    // failure, and the name is then used as given.
    const DWORD potrzeba = ::GetFullPathNameW(nazwa.c_str(), 0, nullptr, nullptr);
    if (potrzeba == 0)
        return nazwa;
    std::wstring pelna(potrzeba, L'\0');
    const DWORD dlugosc = ::GetFullPathNameW(nazwa.c_str(), potrzeba, pelna.data(), nullptr);
    // On success the second call returns the length without the null, so it is below potrzeba: for
    // 12 needed, 11 characters are kept. Any other result empties the string and the original name
    // is returned.
    pelna.resize(dlugosc < potrzeba ? dlugosc : 0);
    return pelna.empty() ? nazwa : pelna;
}

BladPliku BladWindows(DWORD kod)
{
    // Codes with no errno match keep their own number, written in decimal into a translated
    // message.
    switch (kod) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return BladSystemu(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return BladSystemu(EACCES);
    case ERROR_WRITE_PROTECT: return BladSystemu(EROFS);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return BladSystemu(EBUSY);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return BladSystemu(ENOSPC);
    case BladPrzydzialu: return BladPliku(0, "przekroczony przydział miejsca na dysku");
    case ERROR_FILENAME_EXCED_RANGE: return BladSystemu(ENAMETOOLONG);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return BladSystemu(EEXIST);
    case ERROR_DIRECTORY: return BladSystemu(ENOTDIR);
    case ERROR_CANT_RESOLVE_FILENAME: return BladSystemu(ELOOP);
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE: return BladSystemu(EIO);
    default: return BladPliku(0, Wstaw(Tr("błąd systemu Windows %s"), {std::to_string(kod)}));
    }
}

BladPliku OstatniBlad() { return BladWindows(::GetLastError()); }

BladPliku BladSciezki(DWORD kod, const std::wstring &nazwa)
{
    if (kod == ERROR_PATH_NOT_FOUND) {
        // The nearest part of the path that exists decides.
        for (auto koniec = nazwa.find_last_of(L"\\/"); koniec != std::wstring::npos && koniec > 0;
             koniec = nazwa.find_last_of(L"\\/", koniec - 1)) {
            const DWORD atrybuty = ::GetFileAttributesW(nazwa.substr(0, koniec).c_str());
            if (atrybuty != INVALID_FILE_ATTRIBUTES) {
                if (!(atrybuty & FILE_ATTRIBUTE_DIRECTORY))
                    return BladSystemu(ENOTDIR);
                break;
            }
        }
    }
    return BladWindows(kod);
}

HANDLE Uchwyt(int plik) { return reinterpret_cast<HANDLE>(::_get_osfhandle(plik)); }

void ZapiszWszystkoDoUchwytu(HANDLE plik, std::string_view tresc, long long od)
{
    while (!tresc.empty()) {
        // Positioned, as pwrite is: the handle's own offset plays no part.
        OVERLAPPED miejsce = {};
        miejsce.Offset = static_cast<DWORD>(od);
        miejsce.OffsetHigh = static_cast<DWORD>(od >> 32);
        // Each piece is at most 1 GiB, so its size fits the DWORD that WriteFile takes.
        const DWORD porcja = static_cast<DWORD>(std::min<std::size_t>(tresc.size(), 1u << 30));
        DWORD zapisane = 0;
        if (!::WriteFile(plik, tresc.data(), porcja, &zapisane, &miejsce))
            throw OstatniBlad();
        // A short write only moves the content and the offset on by what was written, and the loop
        // writes the rest.
        tresc.remove_prefix(zapisane);
        od += zapisane;
    }
}
