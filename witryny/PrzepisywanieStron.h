#pragma once

#include "pages/Przepisywanie.h"

#include "witryny/ListaStron.h"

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
    // At the script level, where the script goes: none puts zaveron.js at
    // the root of each folder named and beside each page named; pages load
    // it by its path from their folder.
    std::optional<std::string> SciezkaSkryptu;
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
    // Each address no reference can hide; the page is still rewritten.
    std::vector<PozostawionyAdres> Pozostawione;
    // For standard input: the page for standard output (as it was when it
    // is left as it was); nothing in a dry run.
    std::optional<std::string> Wyjscie;
    std::size_t ElementyOchrony = 0; // protected elements the page holds
    // Its file system swaps no two names: the page was replaced (in a dry
    // run, would be) by a checked rename, with its weaker guarantee
    // (ZastapZwyklyPlik).
    bool BezZamiany = false;
    // The errno with which its file system refused to list the page's
    // extended attributes, taken as none; 0 when it listed them.
    int BezListyAtrybutow = 0;
    // It was written in place without a journal (PlikDoZastapienia::BezDziennika).
    bool BezDziennika = false;

    bool Udany() const { return !Blad && Uwagi.empty(); }
};

// The script file of a run at the script level.
struct SkryptStron
{
    std::string Sciezka;
    bool Zapisany = false;           // written: it did not hold the script
    std::optional<std::string> Blad; // why it could not be
};

// Rewrites the mailto links of the pages the arguments name (see
// ListaStron; the temporary files of killed runs found on the way go;
// feeds and other XML files, by their names, as PrzepiszXml does),
// several at once, each page replaced as a whole; a page that does not fit
// in memory is reported and the run goes on. Hands what
// became of each page to `oddaj`, on the calling thread, in the order of
// the list. Returns the folders named that hold no page. At the script
// level, each script file that a page with protected elements loads is
// written (through a link only to a file in its folder) unless it holds
// the script already, never in a dry run, and goes to `skrypty`.
std::vector<std::string> PrzepiszStrony(const std::vector<std::string> &argumenty, const OpcjePrzepisywaniaStron &opcje,
                                        const std::function<void(PrzepisanyPlik &&)> &oddaj,
                                        std::vector<SkryptStron> *skrypty = nullptr);
