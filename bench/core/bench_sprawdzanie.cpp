// The check of one page (zaveron-cli --sprawdz, SprawdzStrone) by size,
// plain and as a harvester that decodes first, against a floor of the
// harvester alone over the same page: a linear check keeps its ratio to
// the floor flat as the page grows. The page has what the check reads:
// text, links, attributes, scripts and JSON-LD, comments, opt-outs, and
// references and escapes for the decoding harvester.
#include "pages/SprawdzanieStron.h"
#include "pages/adresy/Zbieracz.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One piece of the page, repeated up to its size.
const std::string Kawalek =
    "<p class=\"tresc\">Napisz do nas w sprawie oferty, cennik i godziny otwarcia: Łódź, Kraków.</p>\n"
    "<p>Pisz: <a href=\"mailto:osoba@firma.pl?subject=Pytanie\">osoba@firma.pl</a>, "
    "<img alt=\"biuro&#64;firma.pl\" src=\"logo@2x.png\"></p>\n"
    "<script type=\"application/ld+json\">{\"@type\": \"Organization\", \"url\": \"https:\\/\\/firma.pl\\/\", "
    "\"email\": \"biuro\\u0040firma.pl\"}</script>\n"
    "<script>var a = \"sklep\\x40firma.pl\", b = 'C:\\\\dane\\\\plik.txt', c = \"\\u{6b}asa@firma.pl\";</script>\n"
    "<div data-zaveron=\"pomin\"><p>stopka: admin@firma.pl</p></div>\n"
    "<!-- zaveron:wylacz --><p>ukryte@firma.pl</p><!-- zaveron:wlacz -->\n"
    "<table><tr><td>zażółć gęślą jaźń</td><td>100% &amp; więcej</td></tr></table>\n";

std::string Strona(std::size_t rozmiar)
{
    std::string strona = "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\"></head><body>\n";
    while (strona.size() < rozmiar)
        strona += Kawalek;
    return strona + "</body></html>\n";
}

template <class Praca> void Zmierz(benchmark::State &stan, Praca praca)
{
    const std::string strona = Strona(static_cast<std::size_t>(stan.range(0)));
    for (auto _ : stan)
        benchmark::DoNotOptimize(praca(strona));
    stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations() * strona.size()));
}

// As the command line calls it: with its patterns to leave alone, here none.
std::size_t Sprawdz(const std::string &strona, bool dekoduj)
{
    static const std::vector<std::string> BezWzorcow;
    SprawdzonyPlik plik;
    SprawdzStrone(strona, dekoduj, plik, &BezWzorcow);
    return plik.Adresy.size() + plik.Pominiete;
}

void Podloga(benchmark::State &stan)
{
    Zmierz(stan, [](const std::string &strona) { return ZnajdzAdresy(strona).size(); });
}
BENCHMARK(Podloga)->RangeMultiplier(4)->Range(1 << 20, 1 << 24)->Unit(benchmark::kMillisecond);

void Sprawdzenie(benchmark::State &stan)
{
    Zmierz(stan, [](const std::string &strona) { return Sprawdz(strona, false); });
}
BENCHMARK(Sprawdzenie)->RangeMultiplier(4)->Range(1 << 20, 1 << 24)->Unit(benchmark::kMillisecond);

void SprawdzenieZDekodowaniem(benchmark::State &stan)
{
    Zmierz(stan, [](const std::string &strona) { return Sprawdz(strona, true); });
}
BENCHMARK(SprawdzenieZDekodowaniem)->RangeMultiplier(4)->Range(1 << 20, 1 << 24)->Unit(benchmark::kMillisecond);

} // namespace
