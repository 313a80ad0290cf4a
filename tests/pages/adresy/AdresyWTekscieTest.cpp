// Which characters of a text the rewrite takes for an address: the same
// matches as a harvester's pattern, with letters beyond ASCII too.
#include "pages/adresy/AdresyWTekscie.h"

#include <gtest/gtest.h>

namespace {

// The matches, each in brackets, within the text.
std::u32string Zaznaczone(std::u32string_view tekst)
{
    std::u32string wynik;
    std::size_t skopiowane = 0;
    for (const auto &[od, do_] : AdresyWZnakach(tekst)) {
        wynik.append(tekst.substr(skopiowane, od - skopiowane)).append(U"[");
        wynik.append(tekst.substr(od, do_ - od)).append(U"]");
        skopiowane = do_;
    }
    return wynik.append(tekst.substr(skopiowane));
}

TEST(AdresyWZnakach, ZnajdujeTeSameAdresyCoZbieraczIAdresyIdn)
{
    const std::pair<std::u32string, std::u32string> przypadki[] = {
        {U"pisz: jan.k+x@ex-a.mple.com.", U"pisz: [jan.k+x@ex-a.mple.com]."},
        {U"a@b.c a@b a@.cd @cd.ef", U"a@b.c a@b a@.cd @cd.ef"},
        {U"ab@cd.ef1 ab@cd.ef-gh.i ab@cd.e-fg.h", U"[ab@cd.ef]1 [ab@cd.ef]-gh.i ab@cd.e-fg.h"},
        {U"a@b.cd@e.fg", U"[a@b.cd]@e.fg"},
        {U"paweł@przykład.pl, jan@ex.com", U"[paweł@przykład.pl], [jan@ex.com]"},
        {U"a\u2014b@c.de \u00A0x@y.zz", U"a\u2014[b@c.de] \u00A0[x@y.zz]"},
    };
    for (const auto &[tekst, oczekiwane] : przypadki)
        EXPECT_TRUE(Zaznaczone(tekst) == oczekiwane) << std::string(tekst.begin(), tekst.end());
}

} // namespace
