// The page rewrite on a page of any bytes, checked by its properties: the
// same fixed step again changes nothing; outside the places it may change
// (the values of mailto URLs after "mailto:", text, attributes read by
// people, JSON-LD) every byte stays; and each of those places reads back as
// the same characters (JSON-LD as the same JSON text once its \u escapes
// are read). At the script level, again nothing the second time, and
// every payload decodes.

#include "pages/Przepisywanie.h"
#include "pages/html/Skaner.h"
#include "pages/html/ZestawZnakow.h"
#include "pages/html/ZnakiStrony.h"

#include "DwaPrzebiegi.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Czytanie
{
    Tekst,
    Atrybut,
    Json,
};

struct Zakres
{
    std::size_t Od, Do;
    Czytanie Jak;
};

// The parts of a page that the rewrite may change, in the page's order.
class Zakresy final : public ObserwatorSkanu
{
public:
    explicit Zakresy(std::string_view strona) : FStrona(strona) {}

    void Odsylacz(const OdsylaczMailto &odsylacz) override { InnyUrl(odsylacz); }
    void InnyUrl(const OdsylaczMailto &url) override
    {
        Lista.push_back({KoniecMailto(FStrona, url.WartoscOd, url.WartoscDo), url.WartoscDo, Czytanie::Atrybut});
    }
    void Tekst(std::size_t od, std::size_t do_) override { Lista.push_back({od, do_, Czytanie::Tekst}); }
    void TekstPoza(std::size_t od, std::size_t do_) override { Lista.push_back({od, do_, Czytanie::Tekst}); }
    void Atrybut(const AtrybutZnacznika &atrybut) override
    {
        Lista.push_back({atrybut.WartoscOd, atrybut.WartoscDo, Czytanie::Atrybut});
    }
    void Surowy(std::size_t od, std::size_t do_, RodzajSurowego rodzaj) override
    {
        if (rodzaj == RodzajSurowego::JsonLd)
            Lista.push_back({od, do_, Czytanie::Json});
    }
    void KoniecOdsylacza() override {}

    std::vector<Zakres> Lista;

private:
    std::string_view FStrona;
};

std::vector<Zakres> ZakresyStrony(std::string_view strona)
{
    Zakresy zakresy(strona);
    Skanuj(strona, zakresy);
    return std::move(zakresy.Lista);
}

// JSON text with its \u escapes read: the other escapes stay as written.
std::u32string Json(std::string_view tekst)
{
    std::u32string znaki;
    for (std::size_t p = 0; p < tekst.size(); ++p) {
        if (tekst[p] == '\\' && p + 1 < tekst.size()) {
            if (tekst[p + 1] == 'u' && p + 6 <= tekst.size()) {
                znaki += static_cast<char32_t>(std::strtoul(std::string(tekst.substr(p + 2, 4)).c_str(), nullptr, 16));
                p += 5;
            } else {
                znaki += U'\\';
                znaki += static_cast<unsigned char>(tekst[++p]);
            }
            continue;
        }
        znaki += static_cast<unsigned char>(tekst[p]);
    }
    return znaki;
}

std::u32string Znaki(std::string_view strona, const Zakres &zakres, ZestawZnakow zestaw)
{
    if (zakres.Jak == Czytanie::Json)
        return Json(strona.substr(zakres.Od, zakres.Do - zakres.Od));
    std::u32string znaki;
    CzytnikZnakow czytnik(strona, zakres.Od, zakres.Do, zestaw, zakres.Jak == Czytanie::Atrybut);
    for (ZnakStrony znak; czytnik.Nastepny(znak);) {
        znaki += znak.Punkt;
        if (znak.Drugi)
            znaki += znak.Drugi;
    }
    return znaki;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    FuzzedDataProvider dostawca(dane, rozmiar);
    const OpcjePrzepisywania opcje{dostawca.ConsumeIntegralInRange(1, 10), dostawca.ConsumeBool(), {}};
    const std::string strona = dostawca.ConsumeRemainingBytesAsString();

    WynikPrzepisania pierwszy;
    const std::optional<std::string> przepisana =
        DwaPrzebiegi(PrzepiszStrone, RozpoznajZestaw, strona, opcje, pierwszy);
    if (!przepisana)
        return 0;
    const std::string &nowa = *przepisana;
    const ZestawStrony zestaw = RozpoznajZestaw(strona);

    const std::vector<Zakres> przed = ZakresyStrony(strona);
    const std::vector<Zakres> po = ZakresyStrony(nowa);
    if (przed.size() != po.size())
        Blad("the rewritten page has other links or text");
    std::size_t przedOd = 0, poOd = 0;
    for (std::size_t i = 0; i <= przed.size(); ++i) {
        const std::size_t przedDo = i < przed.size() ? przed[i].Od : strona.size();
        const std::size_t poDo = i < po.size() ? po[i].Od : nowa.size();
        if (std::string_view(strona).substr(przedOd, przedDo - przedOd) !=
            std::string_view(nowa).substr(poOd, poDo - poOd))
            Blad("bytes outside the replaced parts changed");
        if (i == przed.size())
            break;
        if (przed[i].Jak != po[i].Jak || przed[i].Od > przed[i].Do || (i > 0 && przed[i].Od < przed[i - 1].Do))
            Blad("the places the rewrite may change overlap or differ");
        if (Znaki(strona, przed[i], zestaw.Zestaw) != Znaki(nowa, po[i], zestaw.Zestaw))
            Blad("a replaced part reads as other characters");
        przedOd = przed[i].Do;
        poOd = po[i].Do;
    }

    // The script level: a second pass changes nothing either, and every
    // payload written decodes.
    OpcjePrzepisywania skrypt = opcje;
    skrypt.Ochrona = SposobOchrony::Skrypt;
    const std::optional<std::string> chroniona =
        DwaPrzebiegi(PrzepiszStrone, RozpoznajZestaw, strona, skrypt, pierwszy);
    constexpr std::string_view Atrybut = "data-zaveron-skrypt=\"";
    for (std::size_t p = chroniona ? chroniona->find(Atrybut) : std::string::npos; p != std::string::npos;
         p = chroniona->find(Atrybut, p + 1)) {
        const std::size_t od = p + Atrybut.size();
        if (strona.find(Atrybut) == std::string::npos &&
            !OdkodujLadunek(std::string_view(*chroniona).substr(od, chroniona->find('"', od) - od)))
            Blad("a payload written does not decode");
    }
    return 0;
}
