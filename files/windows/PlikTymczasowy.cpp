#include "files/PlikTymczasowy.h"

#include "coding/Tlumaczenie.h"
#include "files/NazwyTymczasowe.h"
#include "files/windows/Windows.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <io.h>

namespace {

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

// A name of this process's temporary files beside `obok`, new each time.
std::string NowaNazwaTymczasowa(const std::string &obok)
{
    static std::atomic<unsigned> licznik = 0;
    return PoczatekTymczasowych(obok) + std::to_string(::GetCurrentProcessId()) + "." + std::to_string(licznik++);
}

bool Istnieje(const std::wstring &sciezka) { return ::GetFileAttributesW(sciezka.c_str()) != INVALID_FILE_ATTRIBUTES; }

// ReplaceFileW with a backup name, so that the old file is never left
// under a name nobody knows. When the call fails halfway (1177: the old
// file moved to the backup, the new one not moved in; 1176 where Windows
// left the name empty), the new file is moved in, or else the old one goes
// back. `zostaw` is set when the new file must stay: it took the name, or
// it is the only copy left. Throws BladPliku.
void ZastapZKopiaZapasowa(const std::wstring &cel, const std::wstring &nowy, const std::wstring &zapasowa, bool &zostaw)
{
    if (ZastapPlikWindows(cel.c_str(), nowy.c_str(), zapasowa.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr)) {
        zostaw = true;
        ::DeleteFileW(zapasowa.c_str());
        return;
    }
    const DWORD kod = ::GetLastError();
    // The old file still under its name (1175, 1176): nothing changed.
    if (Istnieje(cel))
        throw BladWindows(kod);
    if (::MoveFileExW(nowy.c_str(), cel.c_str(), MOVEFILE_WRITE_THROUGH)) {
        zostaw = true;
        ::DeleteFileW(zapasowa.c_str());
        return;
    }
    const std::string numer = std::to_string(kod);
    if (!Istnieje(zapasowa)) {
        zostaw = true;
        throw BladPliku(0, Wstaw(Tr("nie udało się zastąpić pliku (błąd systemu Windows %s); jego nowa treść jest w "
                                    "pliku %s"),
                                 {numer, Utf8(nowy)}));
    }
    if (!::MoveFileExW(zapasowa.c_str(), cel.c_str(), MOVEFILE_WRITE_THROUGH))
        throw BladPliku(0, Wstaw(Tr("nie udało się zastąpić pliku (błąd systemu Windows %s); jego poprzednia treść "
                                    "jest w pliku %s"),
                                 {numer, Utf8(zapasowa)}));
    throw BladWindows(kod);
}

} // namespace

ZastepowaniePliku ZastapPlikWindows = ::ReplaceFileW;

PlikTymczasowy::PlikTymczasowy(std::shared_ptr<const OtwartyFolder> folder, const std::string &obok, mode_t)
    : FFolder(std::move(folder))
{
    // The new file gets the folder's inherited ACL, as a new file on Windows does.
    DWORD blad = ERROR_FILE_EXISTS;
    for (int proba = 0; proba < 100 && blad == ERROR_FILE_EXISTS; ++proba) {
        FNazwa = NowaNazwaTymczasowa(obok);
        const std::string sciezka = FFolder->Sciezka() + FNazwa;
        const HANDLE plik = ::CreateFileW(Szeroki(sciezka).c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (plik != INVALID_HANDLE_VALUE) {
            FPlik = Deskryptor(::_open_osfhandle(reinterpret_cast<intptr_t>(plik), _O_WRONLY | _O_BINARY));
            if (!FPlik) {
                ::CloseHandle(plik);
                ::DeleteFileW(Szeroki(sciezka).c_str());
                throw BladSystemu(EMFILE);
            }
            return;
        }
        blad = ::GetLastError();
    }
    throw BladWindows(blad);
}

PlikTymczasowy::PlikTymczasowy(const std::string &obok, mode_t tryb)
    : PlikTymczasowy(OtwartyFolder::Otworz(FolderPliku(obok)), NazwaPliku(obok), tryb)
{
}

PlikTymczasowy::~PlikTymczasowy()
{
    if (!FNaMiejscu) {
        FPlik = Deskryptor(); // Windows removes no file that is open without sharing
        ::DeleteFileW(Szeroki(FFolder->Sciezka() + FNazwa).c_str());
    }
}

void PlikTymczasowy::Zamknij(bool utrwal)
{
    if (utrwal && !::FlushFileBuffers(Uchwyt(*FPlik)))
        throw OstatniBlad();
    FPlik.Zamknij();
}

void PlikTymczasowy::ZajmijMiejsce(const std::string &nazwa)
{
    const std::string sciezka = FFolder->Sciezka() + nazwa;
    // Full paths: Wine's ReplaceFileW fails on a name without its folder.
    const std::wstring cel = PelnaSciezka(Szeroki(sciezka));
    const std::wstring nowy = PelnaSciezka(Szeroki(FFolder->Sciezka() + FNazwa));
    const DWORD atrybuty = ::GetFileAttributesW(cel.c_str());
    const bool zwyklyPlik =
        atrybuty != INVALID_FILE_ATTRIBUTES && !(atrybuty & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    // ReplaceFileW keeps what the old file is: its ACL, creation time and
    // attributes (these are given to the new file first, since Wine's
    // ReplaceFileW keeps none). A link or a new name is simply moved over.
    if (zwyklyPlik) {
        ::SetFileAttributesW(nowy.c_str(), atrybuty & ~FILE_ATTRIBUTE_READONLY);
        // The backup is named apart from the temporary files, which a later
        // run removes once their process has ended: where a failure leaves
        // the old file under it, it is the only copy, and the error names it.
        const std::string zapasowa = NowaNazwaTymczasowa(nazwa) + ".kopia";
        ZastapZKopiaZapasowa(cel, nowy, PelnaSciezka(Szeroki(FFolder->Sciezka() + zapasowa)), FNaMiejscu);
        return;
    }
    if (!::MoveFileExW(nowy.c_str(), cel.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw OstatniBlad();
    FNaMiejscu = true;
}

bool PorzuconyTymczasowy(std::string_view nazwa, const std::function<bool(std::string_view)> &obok)
{
    const auto tymczasowa = RozbierzNazweTymczasowa(nazwa);
    return tymczasowa && obok(tymczasowa->Obok) && tymczasowa->Proces <= MAXDWORD &&
           !ProcesZyje(static_cast<DWORD>(tymczasowa->Proces));
}

void UsunPorzuconeTymczasowe(const std::string &sciezka)
{
    const std::string folder = FolderPliku(sciezka);
    const std::string poczatek = PoczatekTymczasowych(NazwaPliku(sciezka));
    WIN32_FIND_DATAW wpis;
    const HANDLE szukanie = ::FindFirstFileW(Szeroki(folder + poczatek + "*").c_str(), &wpis);
    if (szukanie == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string nazwa = Utf8(wpis.cFileName);
        if (PorzuconyTymczasowy(nazwa, [&](std::string_view inna) { return PoczatekTymczasowych(inna) == poczatek; }))
            ::DeleteFileW(Szeroki(folder + nazwa).c_str());
    } while (::FindNextFileW(szukanie, &wpis));
    ::FindClose(szukanie);
}

void UsunPorzuconeTymczasowe(const OtwartyFolder &folder, const std::vector<OtwartyFolder::Wpis> &wpisy,
                             const std::function<bool(std::string_view)> &obok)
{
    for (const OtwartyFolder::Wpis &wpis : wpisy)
        if (wpis.Typ == OtwartyFolder::Wpis::Rodzaj::Inny && PorzuconyTymczasowy(wpis.Nazwa, obok))
            ::DeleteFileW(Szeroki(folder.Sciezka() + wpis.Nazwa).c_str());
}
