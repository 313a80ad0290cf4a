/*
 * Times two core operations with Google Benchmark. The first builds a link with every option on,
 * from a 2 KiB address and a 2 KiB text. The second reads the settings file from a fresh temporary
 * folder and writes it back.
 */
#include "coding/Odsylacz.h"
#include "files/PlikUstawien.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Appends the whole pattern until there are at least 2048 bytes, then cuts to exactly 2048. A
// pattern whose length does not divide 2048 therefore ends part-way through a copy.
std::string Tekst2KiB(const char *wzor)
{
    std::string tekst;
    while (tekst.size() < 2048)
        tekst += wzor;
    tekst.resize(2048);
    return tekst;
}

void ZlozOdsylaczWszystkieOpcje(benchmark::State &stan)
{
    Ustawienia u;
    u.Adres = Tekst2KiB("jan.kowalski@example.com ");
    u.Tekst = Tekst2KiB("Napisz do mnie, pro\x9C\xEA \"tu\" ");
    u.Temat = "Moja opinia #1 & 100%";
    u.KonwertujDoISO = u.SzyfrujTresc = u.UzywajJavaScriptu = true;
    u.SzyfrujCoZnak = 0;
    unsigned licznik = 0;
    // A repeatable random source that cycles 0, 1, …, 9, so every run sees the same sequence. It
    // captures licznik by reference, so licznik must outlive the loop.
    const ZrodloLosowe losuj = [&] { return static_cast<int>(licznik++ % 10); };
    for (auto _ : stan)
        benchmark::DoNotOptimize(ZlozOdsylacz(u, losuj));
    // 4096 counts the two 2 KiB inputs, the address and the text, for each iteration; the subject
    // is not counted.
    stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations()) * 4096);
}
BENCHMARK(ZlozOdsylaczWszystkieOpcje);

void WczytanieIZapisUstawien(benchmark::State &stan)
{
    std::string wzor = (std::filesystem::temp_directory_path() / "zaveron-bench-XXXXXX").string();
    if (!::mkdtemp(wzor.data())) {
        stan.SkipWithError("mkdtemp failed");
        return;
    }
    const std::string folder = wzor + "/";
    ZapiszUstawienia(DomyslneUstawienia(), folder);
    for (auto _ : stan) {
        Ustawienia u = CzytajUstawienia(folder);
        // Cycles the value through 1..10, so each write differs from what was just read.
        u.SzyfrujCoZnak = u.SzyfrujCoZnak % 10 + 1;
        ZapiszUstawienia(u, folder);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(WczytanieIZapisUstawien)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
