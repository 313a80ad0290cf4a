/*
 * Describes a file on Windows from GetFileInformationByHandle. The attributes stand in for the
 * mode, the link count for the names, and the 64-bit file index for the inode. Owner, group and
 * extended attributes stay empty, so two descriptions compare only on what Windows records.
 */
#include "StanPliku.h"

#include <filesystem>
#include <stdexcept>

#include <windows.h>

namespace {

BY_HANDLE_FILE_INFORMATION Informacje(const std::string &sciezka)
{
    // The UTF-8 bytes go through u8string, so CreateFileW receives the correct wide name.
    const std::filesystem::path nazwa(std::u8string(sciezka.begin(), sciezka.end()));
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened, and FILE_FLAG_OPEN_REPARSE_POINT opens a
    // link itself, as lstat does; the share flags let files that others hold open still be read.
    const HANDLE plik =
        ::CreateFileW(nazwa.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (plik == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + sciezka);
    BY_HANDLE_FILE_INFORMATION informacje = {};
    const BOOL jest = ::GetFileInformationByHandle(plik, &informacje);
    ::CloseHandle(plik);
    if (!jest)
        throw std::runtime_error("no file information for " + sciezka);
    return informacje;
}

} // namespace

std::ostream &operator<<(std::ostream &os, const StanPliku &stan)
{
    // Attributes print as a hexadecimal bitmask; there are no owners or extended attributes to
    // show.
    return os << "attributes " << std::hex << stan.Tryb << std::dec << " names " << stan.Dowiazania;
}

StanPliku OpiszPlik(const std::string &sciezka)
{
    // Owner and group stay 0 and Atrybuty stays empty on every file.
    const BY_HANDLE_FILE_INFORMATION informacje = Informacje(sciezka);
    // The archive bit only says that a backup is due.
    return {0,
            0,
            static_cast<unsigned>(informacje.dwFileAttributes & ~FILE_ATTRIBUTE_ARCHIVE),
            informacje.nNumberOfLinks,
            {}};
}

std::uint64_t WezelPliku(const std::string &sciezka)
{
    const BY_HANDLE_FILE_INFORMATION informacje = Informacje(sciezka);
    // The high and low halves are joined, e.g. high 1 and low 2 give 0x100000002.
    return static_cast<std::uint64_t>(informacje.nFileIndexHigh) << 32 | informacje.nFileIndexLow;
}

// Not asked here: the case that reads it needs POSIX modes.
std::pair<long long, long long> CzasOpisu(const std::string &) { return {0, 0}; }
