// The page rewrite on a page of any bytes, checked by its properties: the
// same fixed step again changes nothing; outside the address parts of the
// mailto hrefs (and, when asked, the links' text) every byte stays; and
// each of those parts reads back as the same characters.

#include "pages/Przepisywanie.h"
#include "pages/Skaner.h"
#include "pages/ZestawZnakow.h"
#include "pages/ZnakiStrony.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Zakres
{
    std::size_t Od, Do;
    bool WAtrybucie;
};

// The parts of a page that the rewrite may change, in the page's order.
class Zakresy final : public ObserwatorSkanu
{
public:
    Zakresy(std::string_view strona, bool tekst) : m_strona(strona), m_tekst(tekst) {}

    void Odsylacz(const OdsylaczMailto &odsylacz) override
    {
        const std::size_t od = KoniecMailto(m_strona, odsylacz.WartoscOd, odsylacz.WartoscDo);
        std::size_t do_ = odsylacz.WartoscDo;
        CzytnikZnakow czytnik(m_strona, od, odsylacz.WartoscDo, ZestawZnakow::Utf8, true);
        for (ZnakStrony znak; czytnik.Nastepny(znak);)
            if (znak.Punkt == '?') {
                do_ = znak.Od;
                break;
            }
        Lista.push_back({od, do_, true});
    }
    void Tekst(std::size_t od, std::size_t do_) override
    {
        if (m_tekst)
            Lista.push_back({od, do_, false});
    }
    void KoniecOdsylacza() override {}

    std::vector<Zakres> Lista;

private:
    std::string_view m_strona;
    bool m_tekst;
};

std::vector<Zakres> ZakresyStrony(std::string_view strona, bool tekst)
{
    Zakresy zakresy(strona, tekst);
    Skanuj(strona, zakresy);
    return std::move(zakresy.Lista);
}

std::u32string Znaki(std::string_view strona, const Zakres &zakres, ZestawZnakow zestaw)
{
    std::u32string znaki;
    CzytnikZnakow czytnik(strona, zakres.Od, zakres.Do, zestaw, zakres.WAtrybucie);
    for (ZnakStrony znak; czytnik.Nastepny(znak);) {
        znaki += znak.Punkt;
        if (znak.Drugi)
            znaki += znak.Drugi;
    }
    return znaki;
}

[[noreturn]] void Blad(const std::string &co)
{
    std::cerr << "fault: " << co << "\n";
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    FuzzedDataProvider dostawca(dane, rozmiar);
    const OpcjePrzepisywania opcje{dostawca.ConsumeIntegralInRange(1, 10), dostawca.ConsumeBool()};
    const std::string strona = dostawca.ConsumeRemainingBytesAsString();
    const ZrodloLosowe losuj = [] { return 0; };

    const WynikPrzepisania pierwszy = PrzepiszStrone(strona, opcje, losuj);
    const WynikPrzepisania drugi = PrzepiszStrone(pierwszy.Tresc, opcje, losuj);
    if (drugi.Tresc != pierwszy.Tresc || drugi.ZmienioneOdsylacze != 0)
        Blad("a second pass with the same step changed the page");
    if (pierwszy.Blad) {
        if (pierwszy.Tresc != strona)
            Blad("a page left with an error changed");
        return 0;
    }
    const ZestawStrony zestaw = RozpoznajZestaw(strona);
    if (RozpoznajZestaw(pierwszy.Tresc).Zestaw != zestaw.Zestaw)
        Blad("the rewritten page reads in another set");

    const std::vector<Zakres> przed = ZakresyStrony(strona, opcje.SzyfrujTresc);
    const std::vector<Zakres> po = ZakresyStrony(pierwszy.Tresc, opcje.SzyfrujTresc);
    if (przed.size() != po.size())
        Blad("the rewritten page has other links or text");
    std::size_t przedOd = 0, poOd = 0;
    for (std::size_t i = 0; i <= przed.size(); ++i) {
        const std::size_t przedDo = i < przed.size() ? przed[i].Od : strona.size();
        const std::size_t poDo = i < po.size() ? po[i].Od : pierwszy.Tresc.size();
        if (std::string_view(strona).substr(przedOd, przedDo - przedOd) !=
            std::string_view(pierwszy.Tresc).substr(poOd, poDo - poOd))
            Blad("bytes outside the replaced parts changed");
        if (i == przed.size())
            break;
        if (Znaki(strona, przed[i], zestaw.Zestaw) != Znaki(pierwszy.Tresc, po[i], zestaw.Zestaw))
            Blad("a replaced part reads as other characters");
        przedOd = przed[i].Do;
        poOd = po[i].Do;
    }
    return 0;
}
