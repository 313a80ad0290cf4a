// Windows: the name is opened without following a reparse point, compared
// and deleted through that one handle, so the file compared is the file
// deleted. The program's folder is its only place there, taken as it is.
#include "files/WlasnyPlik.h"

#include "files/windows/Windows.h"

namespace {
IdentyfikatorPliku IdentyfikatorZOpisu(const BY_HANDLE_FILE_INFORMATION &opis)
{
    return {opis.dwVolumeSerialNumber, (std::uint64_t{opis.nFileIndexHigh} << 32) | opis.nFileIndexLow};
}
} // namespace

IdentyfikatorPliku IdentyfikatorOtwartegoPliku(int plik)
{
    BY_HANDLE_FILE_INFORMATION opis;
    if (!::GetFileInformationByHandle(Uchwyt(plik), &opis))
        throw OstatniBlad();
    return IdentyfikatorZOpisu(opis);
}

bool UsunWlasnyPlik(const std::string &folder, const std::string &nazwa, const IdentyfikatorPliku &identyfikator, bool)
{
    std::wstring sciezka;
    try {
        sciezka = Szeroki(folder + nazwa);
    } catch (const BladPliku &) {
        return false;
    }
    const HANDLE plik = ::CreateFileW(sciezka.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (plik == INVALID_HANDLE_VALUE)
        return true;
    BY_HANDLE_FILE_INFORMATION opis;
    if (::GetFileInformationByHandle(plik, &opis) &&
        !(opis.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
        IdentyfikatorZOpisu(opis) == identyfikator) {
        FILE_DISPOSITION_INFO usun{};
        usun.DeleteFile = TRUE;
        ::SetFileInformationByHandle(plik, FileDispositionInfo, &usun, sizeof usun);
    }
    ::CloseHandle(plik);
    return true;
}
