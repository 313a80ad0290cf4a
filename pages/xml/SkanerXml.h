#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// What a piece of an XML document is, as far as its addresses go.
enum class CzescXml
{
    Tekst,        // character data: references work
    Atrybut,      // an attribute value, between its quotes: references work
    Znacznik,     // the markup of a tag, or a "<" that starts none
    Cdata,        // a CDATA section, its delimiters included
    Komentarz,    // a comment, its delimiters included
    Instrukcja,   // a processing instruction or the XML declaration
    Doctype,      // the document type declaration with its internal subset
    Niedomknieta, // from a construct that does not end to the end of the document
};

// Cuts an XML document into consecutive pieces that cover it whole, and
// gives each to `oddaj` in order as its kind and bytes [od, do). Every
// piece ends at a byte that no address holds ("<", ">", a quote), so an
// address a harvester finds in the raw bytes lies in one piece. Only the
// syntax that decides where text and attribute values are is followed:
// names, nesting and entities are not checked. A tag whose attributes do
// not read as name="value" is one Znacznik, values and all. Linear time.
void SkanujXml(std::string_view dokument, const std::function<void(CzescXml, std::size_t, std::size_t)> &oddaj);
