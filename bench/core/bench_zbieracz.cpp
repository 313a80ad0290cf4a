// The check's harvester on pages made to defeat a backtracking one, by
// size: a linear pass keeps its bytes per second flat as the page grows.
// The floor is a plain count of the "@" bytes over the same page.
#include "pages/adresy/Zbieracz.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

// Long runs of name and domain characters between many "@" and "%40",
// none of which ends in an address until the very end.
std::string Strona(std::size_t rozmiar, const char *wzor)
{
    std::string strona;
    while (strona.size() < rozmiar)
        strona += wzor;
    return strona + "x@example.pl";
}

template <class Praca> void Zmierz(benchmark::State &stan, const char *wzor, Praca praca)
{
    const std::string strona = Strona(static_cast<std::size_t>(stan.range(0)), wzor);
    for (auto _ : stan)
        benchmark::DoNotOptimize(praca(strona));
    stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations() * strona.size()));
}

void Podloga(benchmark::State &stan)
{
    Zmierz(stan, "a.b.c.d.e.f.g.h@",
           [](const std::string &strona) { return std::count(strona.begin(), strona.end(), '@'); });
}
BENCHMARK(Podloga)->Range(1 << 16, 1 << 22);

void ZbieraczKropkiIMalpy(benchmark::State &stan)
{
    Zmierz(stan, "a.b.c.d.e.f.g.h@", [](const std::string &strona) { return ZnajdzAdresy(strona); });
}
BENCHMARK(ZbieraczKropkiIMalpy)->Range(1 << 16, 1 << 22);

void ZbieraczProcent40(benchmark::State &stan)
{
    Zmierz(stan, "ab%40cd.", [](const std::string &strona) { return ZnajdzAdresy(strona); });
}
BENCHMARK(ZbieraczProcent40)->Range(1 << 16, 1 << 22);

void ZbieraczPoZdekodowaniu(benchmark::State &stan)
{
    Zmierz(stan, "&#97;b%40c&#100;.",
           [](const std::string &strona) { return ZnajdzAdresyPoZdekodowaniu(strona, ZestawZnakow::Utf8); });
}
BENCHMARK(ZbieraczPoZdekodowaniu)->Range(1 << 16, 1 << 22);

} // namespace
