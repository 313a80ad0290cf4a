#pragma once

#include <optional>
#include <string>
#include <vector>

// One page of a run, as named on the command line or found in a folder.
struct PozycjaListy
{
    std::string Nazwa;               // the path, or "-" for standard input
    bool WejscieStandardowe = false; // read from standard input, written to standard output
    std::optional<std::string> Blad; // a folder that could not be read, and why
};

// The pages that the arguments name, in their order: "-" is standard
// input, a folder stands for the pages in it and below it (names ending in
// .html, .htm or .xhtml, in any case; sorted by name; symbolic links to
// folders are not followed), anything else is a page. What cannot be
// opened is left for the reader to report.
std::vector<PozycjaListy> ListaStron(const std::vector<std::string> &argumenty);
