// A translator's language is made ready once, by the first text that needs
// it, whichever thread asks first.
#include "coding/Tlumaczenie.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

namespace {

std::atomic<int> Przygotowania = 0;
std::atomic<bool> Gotowy = false;

void Przygotuj()
{
    Przygotowania++;
    Gotowy = true;
}

// Translates only once its language is ready, as gettext does.
const char *Tlumacz(const char *polski) { return Gotowy ? "ready" : polski; }

struct PoTescie
{
    ~PoTescie() { UstawTlumacza(nullptr); }
};

TEST(Tlumaczenie, JezykGotowyRazPrzedPierwszymTlumaczeniemWKazdymWatku)
{
    const PoTescie poTescie;
    Przygotowania = 0;
    Gotowy = false;
    UstawTlumacza(Tlumacz, Przygotuj);
    EXPECT_EQ(Przygotowania, 0); // setting the translator loads nothing

    constexpr int IleWatkow = 4;
    // All threads ask at once: each waits until every one has started.
    std::atomic<int> gotowe = 0;
    std::vector<std::string> teksty(IleWatkow);
    std::vector<std::thread> watki;
    for (int i = 0; i < IleWatkow; ++i)
        watki.emplace_back([&, i] {
            ++gotowe;
            while (gotowe < IleWatkow)
                std::this_thread::yield();
            teksty[i] = Tr("tekst");
        });
    for (std::thread &watek : watki)
        watek.join();
    EXPECT_EQ(Przygotowania, 1);
    EXPECT_EQ(teksty, std::vector<std::string>(IleWatkow, "ready"));
}

// The Polish texts need nothing; the C library's error texts need the
// locale, in any language.
TEST(Tlumaczenie, TekstyPolskieNiePrzygotowujaJezykaBledySystemuTak)
{
    const PoTescie poTescie;
    Przygotowania = 0;
    Gotowy = false;
    UstawTlumacza(nullptr, Przygotuj);
    EXPECT_STREQ(Tr("tekst"), "tekst");
    EXPECT_EQ(Przygotowania, 0);
    EXPECT_EQ(TekstBleduSystemu(ENOENT), std::strerror(ENOENT));
    EXPECT_EQ(Przygotowania, 1);
    TekstBleduSystemu(EACCES);
    EXPECT_EQ(Przygotowania, 1);
}

} // namespace
