// The UTF-8 link coding as a browser reads it back.
#include "coding/OdsylaczUnicode.h"

#include "coding/Cp1250.h"
#include "pages/html/ZnakiStrony.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::u32string PrzeczytanyTekst(std::string_view strona)
{
    std::u32string znaki;
    CzytnikZnakow czytnik(strona, 0, strona.size(), ZestawZnakow::Utf8, false);
    for (ZnakStrony znak; czytnik.Nastepny(znak);)
        znaki += znak.Punkt;
    return znaki;
}

// Whatever the step and the characters (multi-byte ones, digits and ";"
// right behind a reference, "&" written as one), the page's text reads as
// the characters given, and the step counts characters.
TEST(SzyfrujCoNtyUnicode, PrzegladarkaCzytaTeSameZnaki)
{
    const std::u32string alfabet = U"a1;#x&<ąŁ€😀и\u00a0 ";
    std::mt19937 generator(11);
    for (int proba = 0; proba < 2000; ++proba) {
        std::u32string znaki(generator() % 12, U' ');
        std::string utf8;
        for (char32_t &znak : znaki) {
            znak = alfabet[generator() % alfabet.size()];
            DopiszUtf8(utf8, znak);
        }
        const int krok = static_cast<int>(generator() % 11);
        const bool srednik = generator() % 2;
        const std::string kod = SzyfrujCoNtyUnicode(utf8, krok, srednik, "&<");
        ASSERT_EQ(PrzeczytanyTekst(kod), znaki) << kod;
        // "&" is always encoded, so every "&#" of the code starts a reference.
        std::size_t odwolania = 0;
        for (std::size_t pos = kod.find("&#"); pos != std::string::npos; pos = kod.find("&#", pos + 1))
            ++odwolania;
        std::size_t wKroku = 0;
        for (std::size_t i = 0; i < znaki.size(); ++i)
            wKroku += (krok <= 1 || i % krok == 0) || znaki[i] == U'&' || znaki[i] == U'<';
        ASSERT_EQ(odwolania, wKroku) << kod;
    }
}

} // namespace
