/*
 * Turns the command-line arguments into the run's list of pages, in argument order: "-" becomes
 * standard input, a folder is walked, anything else is taken as a page path. The walk descends
 * through opened folder handles, sorting each folder's entries by name, recursing into subfolders,
 * passing over symbolic links to folders and keeping only page and feed names. A folder that
 * cannot be read becomes an entry of its own holding the reason. Pages found in a tree share a
 * handle to the tree's root and keep their path below it.
 */
#include "pages/ListaStron.h"

#include "coding/TekstAscii.h"
#include "files/BladPliku.h"
#include "files/PlikTymczasowy.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 here; as char8_t the standard library takes them so on
// Windows too, where a plain string means the ANSI code page.
fs::path Sciezka(const std::string &utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// The name must be longer than the ending, so a file named only ".html" matches none; the ending
// is compared without regard to case.
bool Konczy(std::string_view nazwa, std::initializer_list<std::string_view> koncowki)
{
    for (const std::string_view koncowka : koncowki)
        if (nazwa.size() > koncowka.size() && RowneBezWielkosci(nazwa.substr(nazwa.size() - koncowka.size()), koncowka))
            return true;
    return false;
}

// The names a walk takes: pages, and the feeds that site generators write.
bool NazwaStrony(std::string_view nazwa)
{
    if (Konczy(nazwa, {".html", ".htm", ".xhtml", ".rss", ".atom"}))
        return true;
    for (const std::string_view kanal : {"index.xml", "feed.xml", "atom.xml", "rss.xml"})
        if (RowneBezWielkosci(nazwa, kanal))
            return true;
    return false;
}

// Drops the last character, the separator that Sciezka() ends with, since the page paths below
// append a name straight to it.
std::string BezSeparatora(const std::string &folder) { return folder.substr(0, folder.size() - 1); }

class Przeglad final
{
public:
    Przeglad(std::vector<PozycjaListy> &lista, bool usunPorzucone) : FLista(lista), FUsunPorzucone(usunPorzucone) {}

    void Dodaj(const std::string &argument)
    {
        try {
            // Each argument's tree replaces the last one in FDrzewo; the entries already made for
            // a tree hold their own handle to it.
            FDrzewo = OtwartyFolder::Otworz(argument);
        } catch (const BladPliku &blad) {
            FLista.push_back({argument, false, "nie można odczytać folderu: " + blad.Powod(), nullptr, {}});
            return;
        }
        DodajFolder(*FDrzewo, "");
    }

private:
    void DodajFolder(const OtwartyFolder &folder, const std::string &wDrzewie)
    {
        std::vector<OtwartyFolder::Wpis> wpisy;
        try {
            wpisy = folder.Wpisy();
        } catch (const BladPliku &blad) {
            FLista.push_back(
                {BezSeparatora(folder.Sciezka()), false, "nie można odczytać folderu: " + blad.Powod(), nullptr, {}});
            return;
        }
        if (FUsunPorzucone)
            UsunPorzuconeTymczasowe(folder, wpisy, NazwaStrony);
        std::sort(wpisy.begin(), wpisy.end(),
                  [](const OtwartyFolder::Wpis &a, const OtwartyFolder::Wpis &b) { return a.Nazwa < b.Nazwa; });
        for (const OtwartyFolder::Wpis &wpis : wpisy) {
            if (wpis.Typ == OtwartyFolder::Wpis::Rodzaj::Folder) {
                std::shared_ptr<const OtwartyFolder> podfolder;
                try {
                    podfolder = folder.Podfolder(wpis.Nazwa);
                } catch (const BladPliku &blad) {
                    FLista.push_back({folder.Sciezka() + wpis.Nazwa,
                                      false,
                                      "nie można odczytać folderu: " + blad.Powod(),
                                      nullptr,
                                      {}});
                    continue;
                }
                // The path below the root grows one folder at a time, e.g. "" then "docs/" then
                // "docs/img/".
                DodajFolder(*podfolder, wDrzewie + wpis.Nazwa + "/");
            } else if (wpis.Typ != OtwartyFolder::Wpis::Rodzaj::DowiazanieDoFolderu && NazwaStrony(wpis.Nazwa)) {
                FLista.push_back({folder.Sciezka() + wpis.Nazwa, false, std::nullopt, FDrzewo, wDrzewie + wpis.Nazwa});
            }
        }
    }

    std::vector<PozycjaListy> &FLista;
    bool FUsunPorzucone;
    std::shared_ptr<const OtwartyFolder> FDrzewo;
};

} // namespace

bool DokumentXml(std::string_view nazwa) { return Konczy(nazwa, {".xml", ".rss", ".atom"}); }

std::vector<PozycjaListy> ListaStron(const std::vector<std::string> &argumenty, bool usunPorzucone)
{
    std::vector<PozycjaListy> lista;
    Przeglad przeglad(lista, usunPorzucone);
    for (const std::string &argument : argumenty) {
        // The error_code form keeps is_directory from throwing: a path that is missing or cannot
        // be checked counts as no folder and is listed as a page, for its reader to report.
        std::error_code blad;
        if (argument == "-")
            lista.push_back({argument, true, std::nullopt, nullptr, {}});
        else if (fs::is_directory(Sciezka(argument), blad))
            przeglad.Dodaj(argument);
        else
            lista.push_back({argument, false, std::nullopt, nullptr, {}});
    }
    return lista;
}
