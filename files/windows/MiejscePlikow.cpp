// Windows: the program keeps its files in its own folder, as a portable
// program of that platform does, unless it is installed where the user
// cannot write (Program Files): then in the user's own folders.
#include "files/MiejscePlikow.h"

#include "files/FolderProgramu.h"
#include "files/PlikUstawien.h"
#include "files/windows/Windows.h"

bool JestPlikiem(const std::string &sciezka)
{
    const DWORD atrybuty = ::GetFileAttributesW(Szeroki(sciezka).c_str());
    return atrybuty != INVALID_FILE_ATTRIBUTES && !(atrybuty & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {
std::string ZSeparatorem(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}

std::string Zmienna(const wchar_t *nazwa)
{
    std::wstring wartosc(32767, L'\0');
    wartosc.resize(::GetEnvironmentVariableW(nazwa, wartosc.data(), static_cast<DWORD>(wartosc.size())));
    return Utf8(wartosc);
}

// The folder accepts a new file: one is made there and goes at once.
bool PrzyjmujePliki(const std::string &folder)
{
    std::wstring nazwa;
    try {
        nazwa = Szeroki(folder) + L"zaveron-" + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
    } catch (const BladPliku &) {
        return false;
    }
    const HANDLE plik = ::CreateFileW(nazwa.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (plik == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(plik);
    return true;
}
} // namespace

MiejscaPlikow WybierzMiejsca(const Otoczenie &o)
{
    if (o.UstawieniaObokProgramu || o.FolderZapisywalny || o.AppData.empty())
        return MiejscaPlikow(o.FolderProgramu);
    MiejscaPlikow m;
    m.Ustawienia = ZSeparatorem(o.AppData) + "Zaveron\\";
    m.StronaTestowa = ZSeparatorem(o.Tmpdir.empty() ? o.AppData : o.Tmpdir) + "Zaveron\\";
    m.Pomoc = o.FolderProgramu;
    return m;
}

Otoczenie ZbadajOtoczenie(const std::string &folderProgramu)
{
    Otoczenie o;
    o.FolderProgramu = folderProgramu;
    o.UstawieniaObokProgramu = JestPlikiem(folderProgramu + NazwaPlikuUstawien);
    o.FolderZapisywalny = PrzyjmujePliki(folderProgramu);
    o.PomocObokProgramu = JestPlikiem(folderProgramu + "Info.txt");
    o.AppData = Zmienna(L"APPDATA");
    wchar_t tymczasowy[MAX_PATH + 1];
    const DWORD dlugosc = ::GetTempPathW(MAX_PATH + 1, tymczasowy);
    if (dlugosc > 0 && dlugosc <= MAX_PATH)
        o.Tmpdir = Utf8(std::wstring(tymczasowy, dlugosc));
    return o;
}

// The user's own folders are made when first written into; a portable
// copy's folder is there already.
std::string MiejscaPlikow::FolderUstawienDoZapisu() const
{
    if (!Przenosne)
        PrzygotujFolder(Ustawienia);
    return Ustawienia;
}

std::string MiejscaPlikow::FolderStronyDoZapisu() const
{
    if (!Przenosne)
        PrzygotujFolder(StronaTestowa);
    return StronaTestowa;
}

std::optional<std::string> MiejscaPlikow::FolderUstawienDoOdczytu() const { return Ustawienia; }

MiejscaPlikow ZnajdzMiejscaPlikow() { return WybierzMiejsca(ZbadajOtoczenie(FolderProgramu())); }

void PrzygotujFolder(const std::string &folder)
{
    // Each missing part in turn; an existing one stays as it is.
    for (std::size_t koniec = folder.find_first_of("\\/", 3); koniec != std::string::npos;
         koniec = folder.find_first_of("\\/", koniec + 1))
        ::CreateDirectoryW(Szeroki(folder.substr(0, koniec)).c_str(), nullptr);
}
