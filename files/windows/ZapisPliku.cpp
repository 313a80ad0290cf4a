#include "files/ZapisPliku.h"

#include "files/windows/Windows.h"

#include <cerrno>

// Windows flushes each file when it is written (there is no sync of all
// disks for a user), so nothing is left to do here.
void SynchronizujDyski() {}

void SprawdzNazweDoZastapienia(const std::string &sciezka)
{
    const std::wstring nazwa = Szeroki(sciezka);
    const DWORD atrybuty = ::GetFileAttributesW(nazwa.c_str());
    if (atrybuty == INVALID_FILE_ATTRIBUTES) {
        const DWORD kod = ::GetLastError();
        if (kod == ERROR_FILE_NOT_FOUND)
            return;
        throw BladWindows(kod);
    }
    if (atrybuty & FILE_ATTRIBUTE_REPARSE_POINT)
        return;
    if (atrybuty & FILE_ATTRIBUTE_DIRECTORY)
        throw BladSystemu(EISDIR);
    // A read-only file is kept, although the folder would let a new one take its name.
    const HANDLE plik =
        ::CreateFileW(nazwa.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (plik == INVALID_HANDLE_VALUE)
        throw OstatniBlad();
    const DWORD rodzaj = ::GetFileType(plik);
    ::CloseHandle(plik);
    if (rodzaj != FILE_TYPE_DISK)
        throw BladPliku(0, PowodNieZwyklyPlik);
}
