// The rewrite's memory and time on pages of one shape each, by size: the
// peak of the heap during the rewrite (the page itself not counted, the
// rewritten copy counted) over the page's size should stay flat, and so
// should bytes per second. The floor copies the page and counts its "@".
// Feeds, rewritten by XML's rules, likewise.
#include "pages/Przepisywanie.h"
#include "pages/PrzepisywanieXml.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <malloc.h>

namespace {

// Zajete is the usable bytes currently held through these operators; Szczyt is the highest Zajete
// reached since it was last reset. Both are atomic because any thread may allocate.
std::atomic<std::size_t> Zajete{0}, Szczyt{0};

void *Przydziel(std::size_t rozmiar)
{
    // malloc(0) may return null, so asking for at least 1 byte leaves null meaning only failure.
    void *miejsce = std::malloc(rozmiar ? rozmiar : 1);
    if (!miejsce)
        throw std::bad_alloc();
    // Counts the usable size rather than the requested size. Zwolnij subtracts the same measure
    // for the same block, so Zajete returns to its earlier value once everything is freed.
    const std::size_t teraz = Zajete += ::malloc_usable_size(miejsce);
    // Raises Szczyt to teraz unless another thread has already raised it higher. On failure,
    // compare_exchange_weak reloads szczyt, and the loop re-tests it.
    for (std::size_t szczyt = Szczyt; teraz > szczyt && !Szczyt.compare_exchange_weak(szczyt, teraz);) {
    }
    return miejsce;
}

void Zwolnij(void *miejsce) noexcept
{
    if (!miejsce)
        return;
    // Relies on every pointer that reaches here having come from Przydziel, so malloc_usable_size
    // applies to it.
    Zajete -= ::malloc_usable_size(miejsce);
    std::free(miejsce);
}

} // namespace

// Every allocation of this program is counted.
void *operator new(std::size_t rozmiar) { return Przydziel(rozmiar); }
// The array forms and both sized deletes go to the same pair, so every form of new and delete is
// counted.
void *operator new[](std::size_t rozmiar) { return Przydziel(rozmiar); }
void operator delete(void *miejsce) noexcept { Zwolnij(miejsce); }
void operator delete[](void *miejsce) noexcept { Zwolnij(miejsce); }
void operator delete(void *miejsce, std::size_t) noexcept { Zwolnij(miejsce); }
void operator delete[](void *miejsce, std::size_t) noexcept { Zwolnij(miejsce); }

namespace {

// One page shape: Przed, then Wzor repeated up to the size, then Po.
struct Ksztalt
{
    const char *Przed, *Wzor, *Po;
};

// Each shape: what opens the page, the piece repeated up to the size, what closes it.
constexpr Ksztalt Ksztalty[] = {
    {"<p>", "a@", "</p>"},                                            // malpy
    {"<p>", "a.", "x@y.pl</p>"},                                      // kropki
    {"<p>", "a", "@</p>"},                                            // litery
    {"<p>", "&#64;", "</p>"},                                         // odwolania
    {"<p title=\"", "a@", "\">x</p>"},                                // atrybut
    {"<a href=\"mailto:", "a@", "\">x</a>"},                          // href
    {"<script type=\"application/ld+json\">\"", "a@", "\"</script>"}, // jsonLd
    {"<p>", "jan@example.com ", "</p>"},                              // adresy
    {"<p>", "a", "@example.com</p>"},                                 // dlugiAdres
    {"<p>", "Tom i Jerry <b>ab</b> cd <i>ef</i>, ", "</p>"},          // zwykla
};
// Indexed by the same ktory as Ksztalty, so both arrays must keep the same length and order.
constexpr const char *NazwyKsztaltow[] = {"malpy", "kropki", "litery", "odwolania",  "atrybut",
                                          "href",  "jsonLd", "adresy", "dlugiAdres", "zwykla"};

constexpr Ksztalt KsztaltyXml[] = {
    {"<r>", "a@", "</r>"},                                                                       // malpy
    {"<r>", "&#64;", "</r>"},                                                                    // odwolania
    {"<r>", "&amp;", "x@y.pl</r>"},                                                              // ampersandy
    {"<r t=\"", "a@", "\">x</r>"},                                                               // atrybut
    {"<r>", "<author>jan@example.com (Jan)</author>", "</r>"},                                   // adresy
    {"<r>", "<d>&lt;a href=\"mailto:jan@example.com\"&gt;x&lt;/a&gt;</d>", "</r>"},              // opisHtml
    {"<r>", "<d><![CDATA[jan@example.com]]></d>", "</r>"},                                       // cdata
    {"<r>", "<item><title>Tom i Jerry</title><link>https://example.com/</link></item>", "</r>"}, // zwykla
};
// Paired by index with KsztaltyXml, in the same order.
constexpr const char *NazwyKsztaltowXml[] = {"malpy",  "odwolania", "ampersandy", "atrybut",
                                             "adresy", "opisHtml",  "cdata",      "zwykla"};

// Appends whole patterns, so the page overshoots rozmiar. For example, "<p>" plus "a@" repeated to
// 1<<20 stops at 1048577 bytes, and "</p>" brings it to 1048581.
std::string Strona(const Ksztalt &ksztalt, std::size_t rozmiar)
{
    std::string strona = ksztalt.Przed;
    const std::string wzor = ksztalt.Wzor;
    while (strona.size() < rozmiar)
        strona += wzor;
    return strona + ksztalt.Po;
}

using Przepisz = WynikPrzepisania (*)(std::string_view, const OpcjePrzepisywania &, std::uint32_t);

// Shared by every HTML and XML shape. The page is built once, outside the timed loop.
void Przepisanie(benchmark::State &stan, const Ksztalt &ksztalt, Przepisz przepisz)
{
    const std::string strona = Strona(ksztalt, static_cast<std::size_t>(stan.range(0)));
    // The same options for every shape and size, so counters compare across shapes.
    const OpcjePrzepisywania opcje{4, false, {}};
    std::size_t najwiecej = 0, wynik = 0;
    for (auto _ : stan) {
        // Resets the peak to the bytes held now, page included, so Szczyt - przed is only what
        // this rewrite adds on top.
        const std::size_t przed = Szczyt = Zajete.load();
        {
            // The result lives until the inner block ends, so the peak includes the rewritten
            // copy.
            const WynikPrzepisania przepisana = przepisz(strona, opcje, 0);
            // An empty Tresc counts as 0 bytes in wynik/strona.
            wynik = przepisana.Tresc ? przepisana.Tresc->size() : 0;
            benchmark::DoNotOptimize(przepisana);
        }
        // Keeps the largest peak seen across iterations.
        najwiecej = std::max(najwiecej, Szczyt - przed);
    }
    stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations() * strona.size()));
    // If this ratio stays flat across sizes, memory grows linearly with the page. For example, 1.5
    // on a 4 MiB page means a 6 MiB peak.
    stan.counters["szczyt/strona"] = static_cast<double>(najwiecej) / static_cast<double>(strona.size());
    stan.counters["wynik/strona"] = static_cast<double>(wynik) / static_cast<double>(strona.size());
    // Dividing by 1<<20 gives MiB.
    stan.counters["szczyt_MB"] = static_cast<double>(najwiecej) / (1 << 20);
}

// The floor copies the "malpy" page and counts its "@" bytes.
void Podloga(benchmark::State &stan)
{
    const std::string strona = Strona(Ksztalty[0], static_cast<std::size_t>(stan.range(0)));
    for (auto _ : stan) {
        std::string kopia = strona;
        benchmark::DoNotOptimize(std::count(kopia.begin(), kopia.end(), '@'));
    }
    stan.SetBytesProcessed(static_cast<std::int64_t>(stan.iterations() * strona.size()));
}
// Multiplier 4 from 1<<20 to 1<<24 gives sizes of 1, 4 and 16 MiB.
BENCHMARK(Podloga)->RangeMultiplier(4)->Range(1 << 20, 1 << 24)->Unit(benchmark::kMillisecond);

// Runs during static initialization, so every shape's benchmark is registered before the
// benchmarks are listed and run.
const bool Zarejestrowane = [] {
    const auto zarejestruj = [](const std::string &nazwa, const Ksztalt &ksztalt, Przepisz przepisz) {
        // ksztalt names an element of a static array, so it stays valid for every run.
        benchmark::RegisterBenchmark(nazwa.c_str(), Przepisanie, ksztalt, przepisz)
            ->RangeMultiplier(4)
            ->Range(1 << 20, 1 << 24)
            ->Unit(benchmark::kMillisecond);
    };
    // Registers one benchmark per HTML shape, named by its entry in NazwyKsztaltow.
    for (std::size_t ktory = 0; ktory < std::size(Ksztalty); ++ktory)
        zarejestruj(std::string("Przepisanie/") + NazwyKsztaltow[ktory], Ksztalty[ktory], PrzepiszStrone);
    // Registers the XML shapes the same way, rewritten with PrzepiszXml.
    for (std::size_t ktory = 0; ktory < std::size(KsztaltyXml); ++ktory)
        zarejestruj(std::string("PrzepisanieXml/") + NazwyKsztaltowXml[ktory], KsztaltyXml[ktory], PrzepiszXml);
    return true;
}();

} // namespace
