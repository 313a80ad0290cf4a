#include "files/PlikTymczasowy.h"

#include "files/windows/Windows.h"

#include <atomic>
#include <cerrno>
#include <charconv>

#include <fcntl.h>
#include <io.h>

namespace {

// As on Linux: "." + the file's name + "." + pid + "." + counter.
std::string Poczatek(const std::string &sciezka) { return "." + NazwaPliku(sciezka).substr(0, 200) + "."; }

bool ProcesZyje(DWORD pid)
{
    const HANDLE proces = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!proces)
        return ::GetLastError() != ERROR_INVALID_PARAMETER; // no such process
    DWORD kod = 0;
    const bool dziala = ::GetExitCodeProcess(proces, &kod) && kod == STILL_ACTIVE;
    ::CloseHandle(proces);
    return dziala;
}

} // namespace

PlikTymczasowy::PlikTymczasowy(const std::string &obok, mode_t)
{
    // The new file gets the folder's inherited ACL, as a new file on Windows does.
    static std::atomic<unsigned> licznik = 0;
    const std::string wzor = FolderPliku(obok) + Poczatek(obok) + std::to_string(::GetCurrentProcessId()) + ".";
    DWORD blad = ERROR_FILE_EXISTS;
    for (int proba = 0; proba < 100 && blad == ERROR_FILE_EXISTS; ++proba) {
        FSciezka = wzor + std::to_string(licznik++);
        const HANDLE plik = ::CreateFileW(Szeroki(FSciezka).c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (plik != INVALID_HANDLE_VALUE) {
            FPlik = Deskryptor(::_open_osfhandle(reinterpret_cast<intptr_t>(plik), _O_WRONLY | _O_BINARY));
            if (!FPlik) {
                ::CloseHandle(plik);
                ::DeleteFileW(Szeroki(FSciezka).c_str());
                throw BladSystemu(EMFILE);
            }
            return;
        }
        blad = ::GetLastError();
    }
    throw BladWindows(blad);
}

PlikTymczasowy::~PlikTymczasowy()
{
    if (!FNaMiejscu) {
        FPlik = Deskryptor(); // Windows removes no file that is open without sharing
        ::DeleteFileW(Szeroki(FSciezka).c_str());
    }
}

void PlikTymczasowy::Zamknij(bool utrwal)
{
    if (utrwal && !::FlushFileBuffers(Uchwyt(*FPlik)))
        throw OstatniBlad();
    FPlik.Zamknij();
}

void PlikTymczasowy::ZajmijMiejsce(const std::string &sciezka)
{
    // Full paths: Wine's ReplaceFileW fails on a name without its folder.
    const std::wstring cel = PelnaSciezka(Szeroki(sciezka));
    const std::wstring nowy = PelnaSciezka(Szeroki(FSciezka));
    const DWORD atrybuty = ::GetFileAttributesW(cel.c_str());
    const bool zwyklyPlik =
        atrybuty != INVALID_FILE_ATTRIBUTES && !(atrybuty & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    // ReplaceFileW keeps what the old file is: its ACL, creation time and
    // attributes (these are given to the new file first, since Wine's
    // ReplaceFileW keeps none). A link or a new name is simply moved over.
    if (zwyklyPlik)
        ::SetFileAttributesW(nowy.c_str(), atrybuty & ~FILE_ATTRIBUTE_READONLY);
    const bool zajete =
        zwyklyPlik
            ? ::ReplaceFileW(cel.c_str(), nowy.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
            : ::MoveFileExW(nowy.c_str(), cel.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!zajete)
        throw OstatniBlad();
    FNaMiejscu = true;
}

void UsunPorzuconeTymczasowe(const std::string &sciezka)
{
    const std::string folder = FolderPliku(sciezka);
    const std::string poczatek = Poczatek(sciezka);
    WIN32_FIND_DATAW wpis;
    const HANDLE szukanie = ::FindFirstFileW(Szeroki(folder + poczatek + "*").c_str(), &wpis);
    if (szukanie == INVALID_HANDLE_VALUE)
        return;
    do {
        // Names are poczatek + pid + "." + counter.
        const std::string nazwa = Utf8(wpis.cFileName);
        if (!nazwa.starts_with(poczatek))
            continue;
        const std::string_view reszta = std::string_view(nazwa).substr(poczatek.size());
        DWORD pid = 0;
        const auto [koniec, blad] = std::from_chars(reszta.data(), reszta.data() + reszta.size(), pid);
        if (blad != std::errc() || pid == 0 || koniec == reszta.data() + reszta.size() || *koniec != '.')
            continue;
        if (!ProcesZyje(pid))
            ::DeleteFileW(Szeroki(folder + nazwa).c_str());
    } while (::FindNextFileW(szukanie, &wpis));
    ::FindClose(szukanie);
}
