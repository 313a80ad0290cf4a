#pragma once

#include "coding/Tlumaczenie.h"
#include "files/OtwartyFolder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One page of a run, as named on the command line or found in a folder.
struct PozycjaListy
{
    std::string Nazwa;               // the path, or "-" for standard input
    bool WejscieStandardowe = false; // read from standard input, written to standard output
    std::optional<std::string> Blad; // a folder that could not be read, and why
    // A page found in a folder the arguments name: that folder, held open
    // for the run, and the page's path in it ("sub/page.html").
    std::shared_ptr<const OtwartyFolder> Drzewo;
    std::string WDrzewie;
};

// Which files a folder walk takes, besides the pages and feeds it takes by
// name: shell-style patterns (as PasujeDoWzorca reads them, in any case);
// one without "/" matches a file's or folder's name, one with "/" its path
// in the folder given ("sub/page.html"; "*" within one folder's name,
// "**" any number of folders; one ending in "/" matches folders alone).
struct WyborPlikow
{
    std::vector<std::string> Uwzglednij; // given any, exactly the files that match one of them
    std::vector<std::string> Wyklucz;    // files left out, folders not entered
};

// Whether a file is read by XML's rules: a name ending in .xml, .rss or
// .atom, in any case.
bool DokumentXml(std::string_view nazwa);

// Whether a file of such a name starts as XML does, after a byte order mark
// and white space: "<?xml" or "<" (UTF-16 too). Another one (a resource
// script named *.rss) is no feed: it is left, with PowodNieXml.
bool ZaczynaSieJakXml(std::string_view tresc);
inline constexpr const char *PowodNieXml =
    DoTlumaczenia("plik nie zaczyna się jak dokument XML (po BOM i odstępach „<?xml” albo „<”), więc nie jest "
                  "czytany jako kanał (--wyklucz go pomija)");

// The pages that the arguments name, in their order: "-" is standard
// input, a folder stands for the pages and feeds in it and below it (names
// ending in .html, .htm, .xhtml, .rss or .atom, and index.xml, feed.xml,
// atom.xml and rss.xml, in any case; not every .xml, which is mostly a
// sitemap or a configuration; or as `wybor` chooses; sorted by name;
// symbolic links to folders are not followed, and each folder is opened in
// the one above it, so that a folder swapped for a link meanwhile leads
// nowhere), anything else is a page. What cannot be opened is left for the
// reader to report. With `usunPorzucone`, the temporary files that killed
// runs left beside those files, in the folders and beside the pages named,
// are removed on the way (and their writes in place finished).
// The folders named that hold no page to take (none read, none failing to
// be read) go to `bezStron`, when given: a build that wrote elsewhere.
std::vector<PozycjaListy> ListaStron(const std::vector<std::string> &argumenty, bool usunPorzucone = false,
                                     const WyborPlikow &wybor = {}, std::vector<std::string> *bezStron = nullptr);
