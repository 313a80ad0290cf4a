#pragma once

#include "pages/adresy/Zbieracz.h"
#include "pages/html/ZestawZnakow.h"

#include <string_view>
#include <vector>

// Where in a page's markup an address stands.
enum class MiejsceAdresu
{
    Href,      // a URL attribute: href, action, formaction
    Tekst,     // text: also that of xmp, plaintext and the like, and CDATA
    Atrybut,   // another attribute value, the markup of a tag, or what the tokenizer drops
    Skrypt,    // the content of a script element
    Styl,      // the content of a style element
    Komentarz, // a comment, or a declaration or processing instruction
};

struct OpisMiejsca
{
    MiejsceAdresu Gdzie = MiejsceAdresu::Atrybut;
    // Whether the rewrite (given no patterns to leave alone) writes the
    // address again, its "@" included, so that a harvester of raw bytes
    // loses it: wherever the parser reads references (any attribute value
    // of a tag it emits, text it decodes) and in JSON-LD strings, unless
    // marked to be left alone. No reference works in scripts, styles,
    // comments, CDATA, raw text and the markup of tags.
    bool DoPrzepisania = false;
    // Where the rewrite is switched off: in an element marked
    // data-zaveron="pomin", its own attributes included, or between the
    // comments "zaveron:wylacz" and "zaveron:wlacz".
    bool Wylaczony = false;
};

// The places of a page's addresses (as the harvester finds them: in the
// order of the page, without overlap), read by the scan that the rewrite
// is built on, so that both see the same markup: the tokenizer's states,
// svg and math content, the elements and comments that switch the rewrite
// off (each find taking the state of the last report whose bytes hold its
// first byte). A page in a set the rewrite does not know has nothing it
// changes.
// One pass over the page, none when there is no address.
std::vector<OpisMiejsca> OpiszMiejsca(std::string_view strona, const ZestawStrony &zestaw,
                                      const std::vector<ZnalezionyAdres> &adresy);

// The English name of the place, for machine-readable reports.
const char *NazwaMiejsca(MiejsceAdresu miejsce);
