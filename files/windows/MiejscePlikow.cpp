// Windows: the program keeps its files in its own folder, as a program of
// that platform does; there is no installed tree to tell apart.
#include "files/MiejscePlikow.h"

#include "files/FolderProgramu.h"
#include "files/PlikUstawien.h"
#include "files/windows/Windows.h"

bool JestPlikiem(const std::string &sciezka)
{
    const DWORD atrybuty = ::GetFileAttributesW(Szeroki(sciezka).c_str());
    return atrybuty != INVALID_FILE_ATTRIBUTES && !(atrybuty & FILE_ATTRIBUTE_DIRECTORY);
}

MiejscaPlikow WybierzMiejsca(const Otoczenie &otoczenie) { return MiejscaPlikow(otoczenie.FolderProgramu); }

Otoczenie ZbadajOtoczenie(const std::string &folderProgramu)
{
    Otoczenie o;
    o.FolderProgramu = folderProgramu;
    o.UstawieniaObokProgramu = JestPlikiem(folderProgramu + NazwaPlikuUstawien);
    o.PomocObokProgramu = JestPlikiem(folderProgramu + "Info.txt");
    return o;
}

// Every place is the program's folder, which is there already.
std::string MiejscaPlikow::FolderUstawienDoZapisu() const { return Ustawienia; }
std::string MiejscaPlikow::FolderStronyDoZapisu() const { return StronaTestowa; }
std::optional<std::string> MiejscaPlikow::FolderUstawienDoOdczytu() const { return Ustawienia; }

MiejscaPlikow ZnajdzMiejscaPlikow() { return WybierzMiejsca(ZbadajOtoczenie(FolderProgramu())); }

void PrzygotujFolder(const std::string &folder)
{
    // Each missing part in turn; an existing one stays as it is.
    for (std::size_t koniec = folder.find_first_of("\\/", 3); koniec != std::string::npos;
         koniec = folder.find_first_of("\\/", koniec + 1))
        ::CreateDirectoryW(Szeroki(folder.substr(0, koniec)).c_str(), nullptr);
}
