/*
 * Chooses the folders for settings, the test page and help. ZbadajOtoczenie records the program
 * folder's state, the environment variables and the effective user; WybierzMiejsca maps that
 * record to paths ending in '/'; ZnajdzMiejscaPlikow chains both. Outside portable mode the
 * getters create or check private folders before handing out a path.
 */
#include "files/MiejscePlikow.h"

#include "files/Blad.h"
#include "files/FolderProgramu.h"
#include "files/FolderWybrany.h"
#include "files/PlikUstawien.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Zmienna(const char *nazwa)
{
    const char *wartosc = std::getenv(nazwa);
    return wartosc ? wartosc : "";
}

// A folder from the environment, ending in one separator; empty when the
// value is not an absolute path (relative ones are to be ignored).
std::string FolderZeZmiennej(std::string wartosc)
{
    // Empty or relative values give empty; "/home/a//" gives "/home/a/", and "/" alone comes back
    // as "/".
    if (wartosc.empty() || wartosc.front() != '/')
        return {};
    while (!wartosc.empty() && wartosc.back() == '/')
        wartosc.pop_back();
    return wartosc + '/';
}

// "/usr/bin/" gives "/usr/share/zaveron/".
std::string FolderInstalacji(const std::string &folderProgramu)
{
    // The first parent_path drops the trailing separator's empty name, the second drops the
    // program's own folder: "/usr/bin/" → "/usr/bin" → "/usr".
    std::string prefiks = std::filesystem::path(folderProgramu).parent_path().parent_path().string();
    if (prefiks.empty() || prefiks.back() != '/')
        prefiks += '/';
    return prefiks + "share/zaveron/";
}

} // namespace

bool JestPlikiem(const std::string &sciezka)
{
    std::error_code blad;
    return std::filesystem::is_regular_file(sciezka, blad);
}

MiejscaPlikow WybierzMiejsca(const Otoczenie &o)
{
    // Portable when settings sit beside the program, or when its folder is writable and not
    // installed; every location is then the program folder.
    const bool przenosny = o.UstawieniaObokProgramu || (o.FolderZapisywalny && !o.Zainstalowany);
    if (przenosny)
        return MiejscaPlikow(o.FolderProgramu);

    // A private folder in the shared temporary one, named after the user so
    // that two users do not meet there.
    const std::string tymczasowy =
        (FolderZeZmiennej(o.Tmpdir).empty() ? std::string("/tmp/") : FolderZeZmiennej(o.Tmpdir)) + "zaveron-" +
        std::to_string(o.Uzytkownik) + "/";

    // Settings prefer XDG_CONFIG_HOME, then HOME; with neither usable they share the temporary
    // fallback, e.g. "/tmp/zaveron-1000/" for user 1000 with TMPDIR unset.
    MiejscaPlikow m;
    if (const std::string config = FolderZeZmiennej(o.XdgConfigHome); !config.empty())
        m.Ustawienia = config + "zaveron/";
    else if (const std::string home = FolderZeZmiennej(o.Home); !home.empty())
        m.Ustawienia = home + ".config/zaveron/";
    else
        m.Ustawienia = tymczasowy;
    const std::string runtime = FolderZeZmiennej(o.XdgRuntimeDir);
    m.StronaTestowa = runtime.empty() ? tymczasowy : runtime;
    m.Pomoc = o.PomocObokProgramu || !o.Zainstalowany ? o.FolderProgramu : FolderInstalacji(o.FolderProgramu);
    return m;
}

Otoczenie ZbadajOtoczenie(const std::string &folderProgramu)
{
    Otoczenie o;
    o.FolderProgramu = folderProgramu;
    o.UstawieniaObokProgramu = JestPlikiem(folderProgramu + NazwaPlikuUstawien);
    o.FolderZapisywalny = ::faccessat(AT_FDCWD, folderProgramu.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    std::error_code blad;
    o.Zainstalowany = std::filesystem::is_directory(FolderInstalacji(folderProgramu), blad);
    o.PomocObokProgramu = JestPlikiem(folderProgramu + "Info.txt");
    o.XdgConfigHome = Zmienna("XDG_CONFIG_HOME");
    o.Home = Zmienna("HOME");
    // An unset or empty HOME falls back to the password entry of the effective user.
    if (o.Home.empty())
        if (const passwd *wpis = ::getpwuid(::geteuid()); wpis && wpis->pw_dir)
            o.Home = wpis->pw_dir;
    o.XdgRuntimeDir = Zmienna("XDG_RUNTIME_DIR");
    o.Tmpdir = Zmienna("TMPDIR");
    o.Uzytkownik = ::geteuid();
    return o;
}

std::string MiejscaPlikow::FolderUstawienDoZapisu() const
{
    if (!Przenosne)
        PrzygotujFolder(Ustawienia);
    return Ustawienia;
}

std::optional<std::string> MiejscaPlikow::FolderUstawienDoOdczytu() const
{
    // Reading creates nothing: a missing folder gives an empty descriptor, not a throw, so its
    // path is still returned; only a folder failing the ownership checks gives nullopt.
    if (!Przenosne) {
        try {
            OtworzWybranyFolder(Ustawienia);
        } catch (const Blad &) {
            return std::nullopt;
        }
    }
    return Ustawienia;
}

std::string MiejscaPlikow::FolderStronyDoZapisu() const
{
    if (!Przenosne)
        PrzygotujFolder(StronaTestowa);
    return StronaTestowa;
}

MiejscaPlikow ZnajdzMiejscaPlikow() { return WybierzMiejsca(ZbadajOtoczenie(FolderProgramu())); }

void PrzygotujFolder(const std::string &folder)
{
    // Creates every prefix from the root down, ignoring failures: "/tmp/z/" tries "/tmp", then
    // "/tmp/z", then at npos the whole "/tmp/z/" once more before the loop ends.
    for (std::size_t koniec = folder.find('/', 1);; koniec = folder.find('/', koniec + 1)) {
        ::mkdir(folder.substr(0, koniec).c_str(), 0700); // an existing one stays as it is
        if (koniec == std::string::npos)
            break;
    }
    OtworzWybranyFolder(folder); // throws for a folder someone else made first
}
