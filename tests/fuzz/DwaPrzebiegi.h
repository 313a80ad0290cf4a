#pragma once

#include "pages/Przepisywanie.h"
#include "pages/html/ZestawZnakow.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

[[noreturn]] inline void Blad(const std::string &co)
{
    std::cerr << "fault: " << co << "\n";
    std::abort();
}

// What every rewrite must do with any bytes: count what it writes, write
// nothing when it gives up, change nothing the second time with the same
// step, and keep the set the document reads in. The rewritten document,
// or nothing when the rewrite gave it up.
template <typename Przepisz, typename Rozpoznaj>
std::optional<std::string> DwaPrzebiegi(Przepisz przepisz, Rozpoznaj rozpoznaj, const std::string &dokument,
                                        const OpcjePrzepisywania &opcje, WynikPrzepisania &pierwszy)
{
    pierwszy = przepisz(dokument, opcje, 0);
    if (pierwszy.Tresc.has_value() != (pierwszy.ZmienioneOdsylacze > 0))
        Blad("the changes counted and the document written disagree");
    if (pierwszy.Blad) {
        if (pierwszy.Tresc)
            Blad("a document left with an error changed");
        return std::nullopt;
    }
    std::string nowy = pierwszy.Tresc.value_or(dokument);
    const WynikPrzepisania drugi = przepisz(nowy, opcje, 0);
    if (drugi.Tresc || drugi.ZmienioneOdsylacze != 0)
        Blad("a second pass with the same step changed the document");
    if (rozpoznaj(nowy).Zestaw != rozpoznaj(dokument).Zestaw)
        Blad("the rewritten document reads in another set");
    return nowy;
}
