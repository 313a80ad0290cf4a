#pragma once

#include "pages/Zbieracz.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a harvester would take from one page of the run.
struct SprawdzonyPlik
{
    std::string Nazwa;               // the path, or "-" for standard input
    std::optional<std::string> Blad; // why it could not be read
    std::vector<ZnalezionyAdres> Adresy;
};

// Looks for plain addresses in the pages the arguments name (see
// ListaStron), several at once. Hands each page's finds to `oddaj`, on the
// calling thread, in the order of the list. `watki` 0 is one per core.
void SprawdzStrony(const std::vector<std::string> &argumenty, unsigned watki,
                   const std::function<void(SprawdzonyPlik &&)> &oddaj);
