#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The places of a run's reports, each distinct report ("ADDRESS: why")
// kept once with the pages it stands on, so that an address of a shared
// footer is one line rather than one per page.
class Zestawienie final
{
public:
    // A report of the page `plik` at line `linia`; pages come in the order
    // of the run.
    void Dodaj(const std::string &plik, unsigned long linia, const std::string &tresc);

    // The places of each report on the first page it stands on, in the
    // order met: "FILE:LINE: REPORT"; the first place of one that stands
    // on more pages with the count of pages and the next few.
    void Wypisz(std::ostream &wyjscie) const;

    bool Puste() const { return FWpisy.empty(); }

private:
    struct Miejsce
    {
        std::string Plik;
        unsigned long Linia;
    };
    struct Wpis
    {
        std::string Tresc;
        std::vector<Miejsce> Miejsca; // all on the first page, then the first on each of a few more
        std::size_t NaPierwszej = 0;  // of Miejsca
        std::size_t Strony = 0;
    };
    std::vector<Wpis> FWpisy;
    std::vector<std::pair<std::size_t, std::size_t>> FKolejnosc; // a report's place on its first page, in order
    std::unordered_map<std::string, std::size_t> FNumery;        // of FWpisy, by report
};
