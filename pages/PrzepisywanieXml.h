#pragma once

#include "pages/MiejscaAdresow.h"
#include "pages/Przepisywanie.h"
#include "pages/adresy/Zbieracz.h"
#include "pages/html/ZestawZnakow.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Writes the addresses of an XML document (a feed: RSS, Atom) by XML's
// rules: every step-th character of each address a harvester would read
// in the document's bytes becomes a numeric reference ("&#97;"), the "@"
// too when the harvester would still read the address otherwise, in
// character data and attribute values, where an XML parser reads the same
// characters back. The set is the XML declaration's (RozpoznajZestawXml);
// one whose ASCII bytes can be part of other characters is refused when the
// document holds an address, UTF-16 always. Addresses in CDATA sections,
// comments, processing instructions, the document type declaration and
// tags, and in a construct left open at the end (whose bytes all stay as
// they are, with a note), are reported as left. As in PrzepiszStrone:
// options and step draws, addresses matching Pomin and those between the
// comments "zaveron:wylacz" and "zaveron:wlacz" left alone, an address the
// check does not find (written with references already) keeps its bytes,
// and every other byte stays.
WynikPrzepisania PrzepiszXml(std::string_view dokument, const OpcjePrzepisywania &opcje, std::uint32_t ziarno);

// The places of an XML document's addresses (finds of the check, in the
// document's order), and whether PrzepiszXml writes each again: text
// (CDATA too) and attribute values, comments (processing instructions and
// the declarations too), tags and what cannot be read as markup, and
// whether the comments switch the rewrite off there.
std::vector<OpisMiejsca> OpiszMiejscaXml(std::string_view dokument, const ZestawStrony &zestaw,
                                         const std::vector<ZnalezionyAdres> &adresy);
