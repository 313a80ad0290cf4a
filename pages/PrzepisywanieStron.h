#pragma once

#include "pages/ListaStron.h"
#include "pages/Przepisywanie.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct OpcjePrzepisywaniaStron
{
    OpcjePrzepisywania Strona; // the step and the link texts
    bool Sucho = false;        // count what would change, write nothing
    std::uint32_t Ziarno = 0;  // of the steps drawn for step 0 (see PrzepiszStrone)
    unsigned Watki = 0;        // 0: one thread per core
    bool PozaFolder = false;   // follow links among the pages wherever they lead
    WyborPlikow Wybor;         // what folder walks take
    // Runs between reading a page and replacing it (for tests: a page
    // changed meanwhile).
    std::function<void(const std::string &sciezka)> PrzedZastapieniem;
};

// What became of one page of the run.
struct PrzepisanyPlik
{
    std::string Nazwa;               // the path, or "-" for standard input
    int ZmienioneOdsylacze = 0;      // links whose bytes change
    std::vector<std::string> Uwagi;  // "LINE: why", for each link left as it was
    std::optional<std::string> Blad; // why the page as a whole is left as it was
    // "LINE: ADDRESS: why", for each address no reference can hide; the
    // page is still rewritten.
    std::vector<std::string> Pozostawione;
    // For standard input: the page for standard output (as it was when it
    // is left as it was); nothing in a dry run.
    std::optional<std::string> Wyjscie;

    bool Udany() const { return !Blad && Uwagi.empty(); }
};

// Rewrites the mailto links of the pages the arguments name (see
// ListaStron; the temporary files of killed runs found on the way go;
// feeds and other XML files, by their names, as PrzepiszXml does),
// several at once, each page replaced as a whole; a page that does not fit
// in memory is reported and the run goes on. Hands what
// became of each page to `oddaj`, on the calling thread, in the order of
// the list. Returns the folders named that hold no page.
std::vector<std::string> PrzepiszStrony(const std::vector<std::string> &argumenty, const OpcjePrzepisywaniaStron &opcje,
                                        const std::function<void(PrzepisanyPlik &&)> &oddaj);
