#include "pages/ListaStron.h"

#include "coding/TekstAscii.h"
#include "files/BladPliku.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 here; as char8_t the standard library takes and gives
// them so on Windows too, where a plain string means the ANSI code page.
fs::path Sciezka(const std::string &utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string Utf8(const fs::path &sciezka)
{
    const std::u8string tekst = sciezka.u8string();
    return {tekst.begin(), tekst.end()};
}

bool NazwaStrony(std::string_view nazwa)
{
    for (const std::string_view koncowka : {".html", ".htm", ".xhtml"})
        if (nazwa.size() > koncowka.size() && RowneBezWielkosci(nazwa.substr(nazwa.size() - koncowka.size()), koncowka))
            return true;
    return false;
}

void DodajFolder(const std::string &folder, std::vector<PozycjaListy> &lista)
{
    std::error_code blad;
    std::vector<fs::directory_entry> wpisy;
    for (fs::directory_iterator it(Sciezka(folder), blad), koniec; !blad && it != koniec; it.increment(blad))
        wpisy.push_back(*it);
    if (blad) {
        lista.push_back({folder, false, "nie można odczytać folderu: " + BladSystemu(blad.value()).Powod()});
        return;
    }
    std::sort(wpisy.begin(), wpisy.end(), [](const fs::directory_entry &a, const fs::directory_entry &b) {
        return a.path().filename().native() < b.path().filename().native();
    });
    for (const fs::directory_entry &wpis : wpisy) {
        // The kinds come from the folder listing itself; only a symbolic
        // link is looked up, to leave out one that points to a folder.
        std::error_code bladWpisu;
        const bool dowiazanie = wpis.is_symlink(bladWpisu);
        if (!dowiazanie && wpis.is_directory(bladWpisu))
            DodajFolder(Utf8(wpis.path()), lista);
        else if (NazwaStrony(Utf8(wpis.path().filename())) && !(dowiazanie && wpis.is_directory(bladWpisu)))
            lista.push_back({Utf8(wpis.path()), false, std::nullopt});
    }
}

} // namespace

std::vector<PozycjaListy> ListaStron(const std::vector<std::string> &argumenty)
{
    std::vector<PozycjaListy> lista;
    for (const std::string &argument : argumenty) {
        std::error_code blad;
        if (argument == "-")
            lista.push_back({argument, true, std::nullopt});
        else if (fs::is_directory(Sciezka(argument), blad))
            DodajFolder(argument, lista);
        else
            lista.push_back({argument, false, std::nullopt});
    }
    return lista;
}
