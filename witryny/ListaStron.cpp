#include "witryny/ListaStron.h"

#include "coding/TekstAscii.h"
#include "files/BladPliku.h"
#include "files/NazwyTymczasowe.h"
#include "files/PlikTymczasowy.h"
#include "pages/adresy/WzorzecAdresu.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 here; as char8_t the standard library takes them so on
// Windows too, where a plain string means the ANSI code page.
fs::path Sciezka(const std::string &utf8) { return std::u8string(utf8.begin(), utf8.end()); }

bool Konczy(std::string_view nazwa, std::initializer_list<std::string_view> koncowki)
{
    for (const std::string_view koncowka : koncowki)
        if (nazwa.size() > koncowka.size() && RowneBezWielkosci(nazwa.substr(nazwa.size() - koncowka.size()), koncowka))
            return true;
    return false;
}

// The names a walk takes unless told otherwise: pages, and the feeds that
// site generators write.
bool NazwaStrony(std::string_view nazwa)
{
    if (Konczy(nazwa, {".html", ".htm", ".xhtml", ".rss", ".atom"}))
        return true;
    for (const std::string_view kanal : {"index.xml", "feed.xml", "atom.xml", "rss.xml"})
        if (RowneBezWielkosci(nazwa, kanal))
            return true;
    return false;
}

// A path in the tree against a pattern with "/": folder by folder, "**"
// standing for any number of them.
bool PasujeSciezka(std::string_view wzor, std::string_view sciezka)
{
    const std::size_t koniecWzoru = wzor.find('/');
    const std::string_view czesc = wzor.substr(0, koniecWzoru);
    if (czesc == "**") {
        if (koniecWzoru == std::string_view::npos)
            return true;
        for (std::size_t od = 0;; ++od) {
            if (PasujeSciezka(wzor.substr(koniecWzoru + 1), sciezka.substr(od)))
                return true;
            od = sciezka.find('/', od);
            if (od == std::string_view::npos)
                return false;
        }
    }
    const std::size_t koniecSciezki = sciezka.find('/');
    if (!PasujeDoWzorca(czesc, sciezka.substr(0, koniecSciezki)))
        return false;
    if (koniecWzoru == std::string_view::npos || koniecSciezki == std::string_view::npos)
        return koniecWzoru == koniecSciezki;
    return PasujeSciezka(wzor.substr(koniecWzoru + 1), sciezka.substr(koniecSciezki + 1));
}

// Whether one of the patterns matches a file or folder of the tree; one
// that ends in "/" matches only folders.
bool Pasuje(const std::vector<std::string> &wzory, std::string_view nazwa, std::string_view wDrzewie, bool folder)
{
    for (std::string_view wzor : wzory) {
        if (wzor.ends_with('/')) {
            if (!folder)
                continue;
            wzor.remove_suffix(1);
        }
        const bool sciezka = wzor.find('/') != std::string_view::npos;
        // A path is read from the folder given anyway.
        if (wzor.starts_with('/'))
            wzor.remove_prefix(1);
        if (sciezka ? PasujeSciezka(wzor, wDrzewie) : PasujeDoWzorca(wzor, nazwa))
            return true;
    }
    return false;
}

std::string BezSeparatora(const std::string &folder) { return folder.substr(0, folder.size() - 1); }

class Przeglad final
{
public:
    Przeglad(std::vector<PozycjaListy> &lista, bool usunPorzucone, const WyborPlikow &wybor)
        : FLista(lista), FUsunPorzucone(usunPorzucone), FWybor(wybor)
    {
    }

    void Dodaj(const std::string &argument)
    {
        try {
            FDrzewo = OtwartyFolder::Otworz(argument);
        } catch (const BladPliku &blad) {
            FLista.push_back(
                {argument, false, Wstaw(Tr("nie można odczytać folderu: %s"), {blad.Powod()}), nullptr, {}});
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
            FLista.push_back({BezSeparatora(folder.Sciezka()),
                              false,
                              Wstaw(Tr("nie można odczytać folderu: %s"), {blad.Powod()}),
                              nullptr,
                              {}});
            return;
        }
        if (FUsunPorzucone)
            UsunPorzuconeTymczasowe(
                folder, wpisy, [&](std::string_view nazwa) { return Brany(nazwa, wDrzewie + std::string(nazwa)); });
        std::sort(wpisy.begin(), wpisy.end(),
                  [](const OtwartyFolder::Wpis &a, const OtwartyFolder::Wpis &b) { return a.Nazwa < b.Nazwa; });
        for (const OtwartyFolder::Wpis &wpis : wpisy) {
            if (wpis.Typ == OtwartyFolder::Wpis::Rodzaj::Folder) {
                if (Pasuje(FWybor.Wyklucz, wpis.Nazwa, wDrzewie + wpis.Nazwa, true))
                    continue;
                std::shared_ptr<const OtwartyFolder> podfolder;
                try {
                    podfolder = folder.Podfolder(wpis.Nazwa);
                } catch (const BladPliku &blad) {
                    FLista.push_back({folder.Sciezka() + wpis.Nazwa,
                                      false,
                                      Wstaw(Tr("nie można odczytać folderu: %s"), {blad.Powod()}),
                                      nullptr,
                                      {}});
                    continue;
                }
                DodajFolder(*podfolder, wDrzewie + wpis.Nazwa + "/");
            } else if (wpis.Typ != OtwartyFolder::Wpis::Rodzaj::DowiazanieDoFolderu &&
                       Brany(wpis.Nazwa, wDrzewie + wpis.Nazwa)) {
                FLista.push_back({folder.Sciezka() + wpis.Nazwa, false, std::nullopt, FDrzewo, wDrzewie + wpis.Nazwa});
            }
        }
    }

    // Whether the walk takes a file of the name and path in the tree.
    bool Brany(std::string_view nazwa, const std::string &wDrzewie) const
    {
        if (Pasuje(FWybor.Wyklucz, nazwa, wDrzewie, false))
            return false;
        return FWybor.Uwzglednij.empty() ? NazwaStrony(nazwa) : Pasuje(FWybor.Uwzglednij, nazwa, wDrzewie, false);
    }

    std::vector<PozycjaListy> &FLista;
    bool FUsunPorzucone;
    const WyborPlikow &FWybor;
    std::shared_ptr<const OtwartyFolder> FDrzewo;
};

} // namespace

bool DokumentXml(std::string_view nazwa) { return Konczy(nazwa, {".xml", ".rss", ".atom"}); }

bool ZaczynaSieJakXml(std::string_view tresc)
{
    if (tresc.starts_with("\xEF\xBB\xBF"))
        tresc.remove_prefix(3);
    else if (tresc.starts_with("\xFE\xFF") || tresc.starts_with("\xFF\xFE"))
        tresc.remove_prefix(2);
    // NUL bytes are the other halves of UTF-16's ASCII characters.
    const std::size_t pierwszy = tresc.find_first_not_of(std::string_view(" \t\r\n\0", 5));
    return pierwszy != std::string_view::npos && tresc[pierwszy] == '<';
}

std::vector<PozycjaListy> ListaStron(const std::vector<std::string> &argumenty, bool usunPorzucone,
                                     const WyborPlikow &wybor, std::vector<std::string> *bezStron)
{
    std::vector<PozycjaListy> lista;
    Przeglad przeglad(lista, usunPorzucone, wybor);
    // The folders of the pages named, and the start of the temporary names
    // beside each: each folder is read once, though public/*.html names
    // thousands of pages in it.
    std::map<std::string, std::set<std::string>> obokNazwanych;
    for (const std::string &argument : argumenty) {
        std::error_code blad;
        if (argument == "-")
            lista.push_back({argument, true, std::nullopt, nullptr, {}});
        else if (fs::is_directory(Sciezka(argument), blad)) {
            const std::size_t przed = lista.size();
            przeglad.Dodaj(argument);
            if (bezStron && lista.size() == przed)
                bezStron->push_back(argument);
        } else {
            // A page named (a pre-commit hook, xargs, public/*.html) is
            // cleaned beside as a walk cleans: beside its name, and beside
            // the file a link leads to, which is what gets written.
            if (usunPorzucone) {
                obokNazwanych[FolderPliku(argument)].insert(PoczatekTymczasowych(NazwaPliku(argument)));
                if (fs::is_symlink(Sciezka(argument), blad))
                    if (const fs::path cel = fs::canonical(Sciezka(argument), blad); !blad) {
                        const std::u8string utf8 = cel.u8string();
                        const std::string sciezka(utf8.begin(), utf8.end());
                        obokNazwanych[FolderPliku(sciezka)].insert(PoczatekTymczasowych(NazwaPliku(sciezka)));
                    }
            }
            lista.push_back({argument, false, std::nullopt, nullptr, {}});
        }
    }
    for (const auto &folder : obokNazwanych) {
        // Not a structured binding: clang before 16 lets no lambda capture one.
        const std::set<std::string> &poczatki = folder.second;
        try {
            const std::shared_ptr<const OtwartyFolder> otwarty = OtwartyFolder::Otworz(folder.first);
            UsunPorzuconeTymczasowe(*otwarty, otwarty->Wpisy(), [&](std::string_view obok) {
                return poczatki.contains(PoczatekTymczasowych(obok));
            });
        } catch (const BladPliku &) {
            // A folder that cannot be read: its pages report why.
        }
    }
    return lista;
}
