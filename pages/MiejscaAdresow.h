#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where in a page's markup an address stands.
enum class MiejsceAdresu
{
    Href,      // a URL attribute: href, action, formaction
    Tekst,     // text a person reads
    Atrybut,   // another attribute value, or the markup of a tag
    Skrypt,    // the content of a script element
    Styl,      // the content of a style element
    Komentarz, // a comment, or a declaration or processing instruction
};

struct OpisMiejsca
{
    MiejsceAdresu Gdzie = MiejsceAdresu::Tekst;
    // Whether the rewrite reaches this place: a mailto URL of a, area or
    // form, text, the attributes shown to people or read by scripts after
    // parsing (title, alt, aria-label, meta content, data-*) and JSON-LD.
    // No reference works in other scripts, styles, comments and URLs.
    bool DoPrzepisania = false;
};

// The places of the given page offsets (ascending), by one light pass over
// the markup that follows the tokenizer's main states: tags with their
// attributes, comments, and the raw text of script and style. It does not
// follow svg and math content or the tree builder, so in rare pages it may
// name a place differently than a browser would see it.
std::vector<OpisMiejsca> OpiszMiejsca(std::string_view strona, const std::vector<std::size_t> &miejsca);

// The English name of the place, for machine-readable reports.
const char *NazwaMiejsca(MiejsceAdresu miejsce);
