#pragma once

#include <optional>
#include <string>

// The folders (each ending in the separator) where the window keeps the
// settings file and the test page and finds the help text.
struct MiejscaPlikow
{
    MiejscaPlikow() = default;
    // Everything in one folder: the portable layout.
    MiejscaPlikow(const std::string &folder) : Ustawienia(folder), StronaTestowa(folder), Pomoc(folder), Przenosne(true)
    {
    }

    std::string Ustawienia;    // Zaveron.ini
    std::string StronaTestowa; // test.htm
    std::string Pomoc;         // Info.txt
    bool Przenosne = false;    // the folder of a portable copy, taken as it is

    // The folders to write the settings file and the test page into, made
    // ready by PrzygotujFolder unless they are a portable copy's folder.
    std::string FolderUstawienDoZapisu() const;
    std::string FolderStronyDoZapisu() const;
    // The folder to read the settings file from, creating nothing: none
    // when PrzygotujFolder would refuse it as someone else's, so that a
    // Zaveron.ini planted there is not shown.
    std::optional<std::string> FolderUstawienDoOdczytu() const;

    bool operator==(const MiejscaPlikow &) const = default;
};

// What the choice of places depends on.
struct Otoczenie
{
    std::string FolderProgramu;          // ends in the separator
    bool UstawieniaObokProgramu = false; // a Zaveron.ini lies beside the program
    bool FolderZapisywalny = false;      // the program's folder accepts new files
    bool Zainstalowany = false;          // share/zaveron/ lies beside the program's folder
    bool PomocObokProgramu = false;      // an Info.txt lies beside the program
    // The environment; empty when unset. Home falls back to the user's entry.
    std::string XdgConfigHome;
    std::string Home;
    std::string XdgRuntimeDir;
    std::string Tmpdir;      // on Windows the user's temporary folder (GetTempPathW)
    std::string AppData;     // Windows: %APPDATA%, the user's roaming folder
    unsigned Uzytkownik = 0; // the effective user id
};

// Portable (everything beside the program) when a Zaveron.ini is there, or
// when the folder can hold the files and is not an installed tree's bin/.
// Otherwise the settings go to $XDG_CONFIG_HOME/zaveron/ (~/.config/zaveron/),
// the test page to $XDG_RUNTIME_DIR or to a folder of the user's own in the
// temporary folder, and the help text is the installed one.
// Windows: portable when a Zaveron.ini is there or the folder accepts new
// files; under a folder the user cannot write (Program Files) the settings
// go to %APPDATA%\Zaveron\ and the test page to Zaveron\ in the user's
// temporary folder, the help text stays beside the program.
MiejscaPlikow WybierzMiejsca(const Otoczenie &otoczenie);

// Looks at the files beside the program in the given folder and at the
// environment.
Otoczenie ZbadajOtoczenie(const std::string &folderProgramu);

// The places for the running program.
MiejscaPlikow ZnajdzMiejscaPlikow();

// True when a file (not a folder) lies at the path.
bool JestPlikiem(const std::string &sciezka);

// Creates the folder and its missing parents (new ones open to the user
// alone) before a file is written into it; a failure shows in that write.
// A folder inside a shared sticky folder (/tmp) may have been made first by
// someone else: unless it is a real folder of this user that nobody else can
// write, throws Blad("Unsafe folder <path>").
void PrzygotujFolder(const std::string &folder);
