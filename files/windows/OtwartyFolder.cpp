// Windows: a folder is named by its path; an open file there cannot be
// renamed over by other programs, and links are told by their attribute.
#include "files/OtwartyFolder.h"

#include "files/windows/Windows.h"

#include <cerrno>

// Adds a backslash unless either separator ends the path; an empty path becomes the current
// folder.
std::string ZSeparatorem(std::string sciezka)
{
    if (sciezka.empty())
        return ".\\";
    if (sciezka.back() != '\\' && sciezka.back() != '/')
        sciezka += '\\';
    return sciezka;
}

namespace {

// Gives the attributes of the named entry itself, so a reparse point shows its flag; failure
// throws with the path.
DWORD Atrybuty(const std::string &sciezka)
{
    const DWORD atrybuty = ::GetFileAttributesW(Szeroki(sciezka).c_str());
    if (atrybuty == INVALID_FILE_ATTRIBUTES)
        throw BladSciezki(::GetLastError(), Szeroki(sciezka));
    return atrybuty;
}

} // namespace

std::shared_ptr<const OtwartyFolder> OtwartyFolder::Otworz(const std::string &sciezka)
{
    const std::string folder = ZSeparatorem(sciezka);
    if (!(Atrybuty(folder) & FILE_ATTRIBUTE_DIRECTORY))
        throw BladSystemu(ENOTDIR);
    // No handle is kept: only the path with its separator and an empty Deskryptor.
    return std::make_shared<const OtwartyFolder>(folder, Deskryptor());
}

std::shared_ptr<const OtwartyFolder> OtwartyFolder::Podfolder(const std::string &nazwa) const
{
    const std::string folder = FSciezka + nazwa;
    const DWORD atrybuty = Atrybuty(folder);
    // A link or junction to a folder is refused before the directory check would pass it.
    if (atrybuty & FILE_ATTRIBUTE_REPARSE_POINT)
        throw BladSystemu(ELOOP);
    if (!(atrybuty & FILE_ATTRIBUTE_DIRECTORY))
        throw BladSystemu(ENOTDIR);
    // The child path ends in a backslash, so names can be appended directly.
    return std::make_shared<const OtwartyFolder>(folder + "\\", Deskryptor());
}

std::vector<OtwartyFolder::Wpis> OtwartyFolder::Wpisy() const
{
    WIN32_FIND_DATAW wpis;
    // The folder path already ends in a separator, so "*" lists every entry.
    const HANDLE szukanie = ::FindFirstFileW(Szeroki(FSciezka + "*").c_str(), &wpis);
    if (szukanie == INVALID_HANDLE_VALUE)
        throw BladSciezki(::GetLastError(), Szeroki(FSciezka));
    std::vector<Wpis> wpisy;
    do {
        const std::string nazwa = Utf8(wpis.cFileName);
        // Inside a do-while, continue goes to the FindNextFileW condition, so the loop goes on.
        if (nazwa == "." || nazwa == "..")
            continue;
        const DWORD a = wpis.dwFileAttributes;
        const bool folder = a & FILE_ATTRIBUTE_DIRECTORY;
        // Reparse points are split by the directory flag; every other non-folder, regular files
        // included, is Inny.
        wpisy.push_back({nazwa, (a & FILE_ATTRIBUTE_REPARSE_POINT)
                                    ? (folder ? Wpis::Rodzaj::DowiazanieDoFolderu : Wpis::Rodzaj::Dowiazanie)
                                : folder ? Wpis::Rodzaj::Folder
                                         : Wpis::Rodzaj::Inny});
    } while (::FindNextFileW(szukanie, &wpis));
    // Read before FindClose can change the last error; only ERROR_NO_MORE_FILES ends the listing
    // normally.
    const DWORD kod = ::GetLastError();
    ::FindClose(szukanie);
    if (kod != ERROR_NO_MORE_FILES)
        throw BladWindows(kod);
    return wpisy;
}

// No owner is reported on Windows: every folder gives 0.
std::uint32_t OtwartyFolder::Wlasciciel() const { return 0; }

std::string OtwartyFolder::Rzeczywista() const { return Utf8(PelnaSciezka(Szeroki(FSciezka))); }
