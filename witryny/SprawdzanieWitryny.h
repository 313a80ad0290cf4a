#pragma once

#include "pages/SprawdzanieStron.h"

#include "witryny/ListaStron.h"

#include <functional>
#include <string>
#include <vector>

struct OpcjeSprawdzania
{
    unsigned Watki = 0;   // 0 is one per core
    bool Dekoduj = false; // harvest as one that decodes references and escapes first
    // The level whose rewrite the verdicts are for: at the script level a
    // decoding harvester still reads what the rewrite leaves with references.
    SposobOchrony Ochrona = SposobOchrony::Odwolania;
    bool PozaFolder = false; // follow links among the pages wherever they lead
    WyborPlikow Wybor;       // what folder walks take
    // What the rewrite leaves alone is left out and counted: the places
    // switched off on the page, addresses matching these patterns.
    std::vector<std::string> Pomin;
    // The file name of the script that reveals protected elements, which a
    // page with such elements must load.
    std::string NazwaSkryptu{NazwaSkryptuOchrony};
};

// Looks for plain addresses in the pages the arguments name (see
// ListaStron), several at once, each page read in its set as SprawdzStrone
// does; feeds and other XML files, by their names, as SprawdzXml does. A UTF-16 page is refused,
// as the rewrite refuses it. Hands each page's finds to
// `oddaj`, on the calling thread, in the order of the list. Returns the
// folders named that hold no page.
std::vector<std::string> SprawdzStrony(const std::vector<std::string> &argumenty, const OpcjeSprawdzania &opcje,
                                       const std::function<void(SprawdzonyPlik &&)> &oddaj);
