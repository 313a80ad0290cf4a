#pragma once

#include "pages/html/ZestawZnakow.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pieces of the script protection level that a page's rewrite and its
// check share: the href of a protected link, the text put into a page, and
// what the scan tells of protected elements and of the script that reveals
// them.

// The href a protected link reveals, from what a mailto URL holds after
// "mailto:" as the browser reads the attribute (references decoded, UTF-8):
// its addresses and header fields percent-decoded and encoded again as RFC
// 6068 asks (UTF-8, %-escapes only where a character would change what the
// URL means), the fragment dropped, the tabs and line breaks URLs drop gone.
std::string HrefOchrony(std::string_view poMailto);

// Percent-escapes read as bytes; a "%" not followed by two hex digits stays.
std::string ZdekodujProcenty(std::string_view tekst);

// The text for an attribute value in double quotes or for an element's
// content: "&", "<", ">" and '"' as references; in a page of another set
// than UTF-8 every character beyond ASCII too.
std::string DoHtml(std::string_view utf8, ZestawZnakow zestaw);

// Whether a start tag (its bytes, from "<" to after ">") is named `mala`
// (lowercase ASCII): an end tag too when `koncowy`.
bool ZnacznikNazwany(std::string_view znacznik, std::string_view mala, bool koncowy);

// Whether an attribute value (bytes of the page) names the script by its
// file name: its path, before any query or fragment, ends in it.
bool WczytujeSkrypt(std::string_view src, std::string_view nazwaPliku);

// The link's content as the pre-pass of the rewrite reads it.
struct TrescOdsylacza
{
    std::size_t Od = 0, Do = 0; // its bytes, from after the start tag to the "<" of what ends it
    bool Znaczniki = false;     // a tag, comment or CDATA stands in it
    bool Adres = false;         // its bytes or its characters hold an address a harvester finds
    std::string Tekst;          // its characters in UTF-8, references decoded
};

// The content of each mailto link ("a" with a mailto href) of the page, in
// the order the scan reports the links.
std::vector<TrescOdsylacza> TresciOdsylaczy(std::string_view strona, ZestawZnakow zestaw);

// What the check learns of a page's protected elements.
struct OchronaStrony
{
    std::size_t Elementy = 0; // elements with a valid payload
    bool Skrypt = false;      // a script element that loads the script (below)
};

// Whether the page really loads a script whose src names the script's file:
// given the href of the first <base> before the script element (a src is
// read against the base the page has where it stands), if any, and the src.
using WczytanieSkryptu = std::function<bool(std::optional<std::string_view> baza, std::string_view src)>;

// One scan, none when the page holds no "data-zaveron-skrypt". Without
// `wczytuje` a src that names the file is taken.
OchronaStrony ZbadajOchrone(std::string_view strona, std::string_view nazwaSkryptu,
                            const WczytanieSkryptu &wczytuje = {});

// Where a src leads in a site as the browser reads it: against `baza` (a
// <base href>) when given, itself read against the page, else against the
// page, whose path in the site is `strona` ("sub/page.html"). The file's
// path in the site ("js/zaveron.js"), query and fragment dropped, %-escapes
// decoded; nullopt where the site's files cannot tell: a URL with a scheme
// or a host, or, when the site's root is unknown (`korzen` false), a path
// from the root or one that climbs above the page's folder.
std::optional<std::string> SciezkaWWitrynie(std::string_view strona, std::optional<std::string_view> baza,
                                            std::string_view src, bool korzen);

// The href of an address found in a page's text (UTF-8): "mailto:" and the
// address, percent-encoded as HrefOchrony encodes one.
std::string HrefAdresu(std::string_view adres);
