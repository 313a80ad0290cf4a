/*
 * Marks which address finds stand where the rewrite is switched off. A Wylaczanie observer follows
 * the scan in page order, and every report that covers a byte range stamps each find whose first
 * byte lies in it with the current state: inside a skipped element or between the switching
 * comments. A later report overwrites an earlier one, so each find keeps the state of the last
 * report holding its first byte.
 */
#include "pages/MiejscaWylaczone.h"

#include "coding/TekstAscii.h"
#include "pages/KomentarzWylaczajacy.h"
#include "pages/Skaner.h"

#include <algorithm>

namespace {

using namespace std::string_view_literals;

class Wylaczanie final : public ObserwatorSkanu
{
public:
    Wylaczanie(std::string_view strona, const std::vector<ZnalezionyAdres> &adresy)
        : FStrona(strona), FAdresy(adresy), FWynik(adresy.size(), false)
    {
    }

    std::vector<bool> Wynik() { return std::move(FWynik); }

    void Odsylacz(const OdsylaczMailto &odsylacz) override { Oznacz(odsylacz.WartoscOd, odsylacz.WartoscDo); }
    void InnyUrl(const OdsylaczMailto &url) override { Oznacz(url.WartoscOd, url.WartoscDo); }
    void KoniecOdsylacza() override {}
    void Tekst(std::size_t od, std::size_t do_) override { Oznacz(od, do_); }
    void TekstPoza(std::size_t od, std::size_t do_) override { Oznacz(od, do_); }
    void Atrybut(const AtrybutZnacznika &atrybut) override { Oznacz(atrybut.WartoscOd, atrybut.WartoscDo); }
    void Cdata(std::size_t od, std::size_t do_) override { Oznacz(od, do_); }
    void Pominiecie(bool poczatek) override { FPomijane = poczatek; }
    void WartoscAtrybutu(std::size_t, std::size_t, std::size_t od, std::size_t do_) override { Oznacz(od, do_); }
    void BajtyZnacznika(std::size_t od, std::size_t do_, const std::vector<AtrybutZnacznika> &) override
    {
        Oznacz(od, do_);
    }

    void Surowy(std::size_t od, std::size_t do_, RodzajSurowego rodzaj) override
    {
        // As the rewrite reads them: the switching comment is itself off.
        if (rodzaj == RodzajSurowego::Komentarz)
            CzytajKomentarzWylaczajacy(FStrona.substr(od, do_ - od), FWylaczone);
        // Marked after the comment is read, so the switching comment takes its own new state: a
        // find inside a "zaveron:wlacz" comment is already on.
        Oznacz(od, do_);
    }

private:
    // Finds are sorted by first byte; the two searches take those with Od in [od, do_), e.g. finds
    // at 5, 12 and 20 with the range 10..20 mark only the one at 12.
    void Oznacz(std::size_t od, std::size_t do_)
    {
        const auto przed = [](const ZnalezionyAdres &adres, std::size_t pozycja) { return adres.Od < pozycja; };
        const auto pierwszy = std::lower_bound(FAdresy.begin(), FAdresy.end(), od, przed);
        const auto koniec = std::lower_bound(pierwszy, FAdresy.end(), do_, przed);
        for (auto adres = pierwszy; adres != koniec; ++adres)
            FWynik[static_cast<std::size_t>(adres - FAdresy.begin())] = FPomijane || FWylaczone;
    }

    std::string_view FStrona;
    const std::vector<ZnalezionyAdres> &FAdresy;
    std::vector<bool> FWynik;
    bool FPomijane = false;
    bool FWylaczone = false;
};

// Whether the page names the attribute (in any case) or the comments.
bool MoznaWylaczyc(std::string_view strona)
{
    // Every "z" or "Z" is tried against the seven bytes from it, without regard to case; substr
    // stops at the page's end, so a cut-off word simply fails.
    for (std::size_t p = strona.find_first_of("zZ"); p != std::string_view::npos; p = strona.find_first_of("zZ", p + 1))
        if (RowneBezWielkosci(strona.substr(p, 7), "zaveron"sv))
            return true;
    return false;
}

} // namespace

std::vector<bool> WylaczoneMiejsca(std::string_view strona, const std::vector<ZnalezionyAdres> &adresy)
{
    if (adresy.empty() || !MoznaWylaczyc(strona))
        return std::vector<bool>(adresy.size(), false);
    Wylaczanie wylaczanie(strona, adresy);
    Skanuj(strona, wylaczanie);
    return wylaczanie.Wynik();
}
