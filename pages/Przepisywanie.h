#pragma once

#include "coding/OchronaSkryptem.h"
#include "coding/Odsylacz.h"
#include "pages/PowodyZostawienia.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How addresses are hidden.
enum class SposobOchrony
{
    Odwolania, // character references
    Skrypt,    // a payload that the script zaveron.js turns into the link on a gesture
};

struct OpcjePrzepisywania
{
    int Krok = 4;              // 0 draws a step for each link
    bool SzyfrujTresc = false; // encode a link's plain text too
    // Shell-style patterns (fnmatch, any case) of addresses left as they are.
    std::vector<std::string> Pomin;
    SposobOchrony Ochrona = SposobOchrony::Odwolania;
    // UTF-8: what takes a hidden text's place; empty: the link's words without the address, else the
    // fallback of the page's language (TekstZastepczyDlaJezyka).
    std::string TekstZastepczy = {};
    std::string StronaKontaktu = {};               // the href of protected elements before the gesture, if any
    std::string AdresSkryptu{NazwaSkryptuOchrony}; // the script's URL from the page
};

struct WynikPrzepisania
{
    std::optional<std::string> Tresc; // the page as rewritten; none when no byte of it changes
    int ZmienioneOdsylacze = 0;       // links and other places whose bytes change
    std::vector<std::string> Uwagi;   // "LINE: why", for each link left as it was
    // Each address that no reference can hide (in a script, style,
    // comment, CDATA, raw text or a tag's markup), in the page's order.
    std::vector<PozostawionyAdres> Pozostawione;
    std::optional<std::string> Blad; // why the whole page is left as it was
    std::size_t ElementyOchrony = 0; // protected elements the page holds, new or found
};

// Writes every address of the page (bytes in UTF-8, Windows-1250 or another
// set whose first 128 bytes are ASCII) that a harvester would read again with
// every step-th character a reference, wherever the HTML parser reads
// references: in mailto URLs of a, area and form (the path and the to, cc and
// bcc fields, by the link's coding), in any other attribute value of any tag
// (the URL's other fields too), in text the parser decodes, and, escaped as
// JSON does, in JSON-LD strings; when asked, links' whole texts too. Every
// reference written ends with ";". What no reference reaches (scripts,
// styles, comments, CDATA, raw text, names and markup of tags, a tag the page
// ends inside) is reported as left. Left alone: what an element marked
// data-zaveron="pomin" holds, what stands between the comments
// "zaveron:wylacz" and "zaveron:wlacz", addresses that match Pomin. Every
// other byte stays as it was, and so does an address the check
// (ZnajdzAdresy) does not find in the page's bytes: one written with
// references already, by this program or another, is not written again.
// With step 0 each address's step is drawn with KrokAdresu from the seed,
// the address and how many of the page's places held it before (a mailto
// URL's, a text's and a JSON-LD string's counted apart), so that a page
// rewritten again, or built again from its sources, comes out the same.
//
// With Ochrona Skrypt, each mailto link "a" becomes a protected element
// (OchronaSkryptem.h): its href replaced by the payload (and the contact
// page, if any), its other attributes kept, its content kept
// when it holds no address, else the fallback text with the content
// carried hidden; each address of text outside links in HTML content (not
// in a button, select, option or noscript either) becomes such an element
// whose hidden text is the address. A link whose content with an address
// holds elements, and every other place, keeps the references above and
// is reported among Pozostawione, as is what a harvester that decodes
// references and escapes reads where no reference works: it still reads
// them. A page with a protected element loads the script (AdresSkryptu)
// once, before the end tag of head, else before the first such element.
// Keys are drawn as steps are, so that a page built again comes out the same.
WynikPrzepisania PrzepiszStrone(std::string_view strona, const OpcjePrzepisywania &opcje, std::uint32_t ziarno);
