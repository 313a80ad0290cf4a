/*
 * Groups identical report texts across pages: Dodaj records each text's places, and Wypisz prints
 * them in the order met, with a short list of the other pages.
 */
#include "cli/Zestawienie.h"

#include "cli/Jezyk.h"

namespace {

// Pages named beside a report's first: enough to find the pattern.
constexpr std::size_t NastepneStrony = 3;

} // namespace

void Zestawienie::Dodaj(const std::string &plik, unsigned long linia, const std::string &tresc)
{
    // A new text gets the next index into FWpisy; a repeated text finds its existing entry.
    const auto [numer, nowy] = FNumery.try_emplace(tresc, FWpisy.size());
    if (nowy)
        FWpisy.push_back({tresc, {}, 0, 0});
    Wpis &wpis = FWpisy[numer->second];
    // Pages arrive in order, so comparing with the last stored place counts each page once.
    const bool nowaStrona = wpis.Miejsca.empty() || wpis.Miejsca.back().Plik != plik;
    if (nowaStrona)
        ++wpis.Strony;
    // While still on the first page, every place is kept and queued for output; NaPierwszej marks
    // where the other pages begin.
    if (wpis.Strony == 1) {
        FKolejnosc.emplace_back(numer->second, wpis.Miejsca.size());
        wpis.Miejsca.push_back({plik, linia});
        wpis.NaPierwszej = wpis.Miejsca.size();
    } else if (nowaStrona && wpis.Strony <= NastepneStrony + 1) {
        wpis.Miejsca.push_back({plik, linia});
    }
}

void Zestawienie::Wypisz(std::ostream &wyjscie) const
{
    for (const auto &[numer, miejsce] : FKolejnosc) {
        const Wpis &wpis = FWpisy[numer];
        wyjscie << wpis.Miejsca[miejsce].Plik << ":" << wpis.Miejsca[miejsce].Linia << ": " << wpis.Tresc;
        if (wpis.Strony > 1 && miejsce == 0) {
            wyjscie << Wstaw(Tr(" [stron: %s; także"), {std::to_string(wpis.Strony)});
            for (std::size_t i = wpis.NaPierwszej; i < wpis.Miejsca.size(); ++i)
                wyjscie << (i > wpis.NaPierwszej ? ", " : " ") << wpis.Miejsca[i].Plik << ":" << wpis.Miejsca[i].Linia;
            // The first page plus those listed; with 7 pages and 3 listed, wymienione is 4 and " i
            // 3 innych" follows.
            const std::size_t wymienione = 1 + wpis.Miejsca.size() - wpis.NaPierwszej;
            if (wpis.Strony > wymienione)
                wyjscie << Wstaw(Tr(" i %s innych; wszystkie: --verbose"), {std::to_string(wpis.Strony - wymienione)});
            wyjscie << "]";
        }
        wyjscie << "\n";
    }
}
