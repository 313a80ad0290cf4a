#include "pages/MiejscaAdresow.h"

#include "coding/Cp1250.h"
#include "coding/TekstAscii.h"
#include "pages/KomentarzWylaczajacy.h"
#include "pages/adresy/AdresyWTekscie.h"
#include "pages/html/Skaner.h"
#include "pages/html/ZnakiStrony.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

using namespace std::string_view_literals;

// Byte ranges [od, do) of the page.
using Zakresy = std::vector<std::pair<std::size_t, std::size_t>>;

// Whether the rewrite writes again the address's "@" (any of its bytes when
// it is written otherwise): the harvester's match hinges on it, and the
// rewrite's own may start or end elsewhere.
bool Przepisany(const Zakresy &zakresy, std::string_view strona, const ZnalezionyAdres &adres)
{
    std::size_t od = adres.Od, do_ = adres.Do;
    if (const std::size_t malpa = strona.substr(od, do_ - od).find('@'); malpa != std::string_view::npos) {
        od += malpa;
        do_ = od + 1;
    }
    // The ranges are sorted and, but for empty ones, do not overlap: only
    // the first that ends past od can hold it, and a page of many addresses
    // is not looked over once for each.
    const auto zakres = std::upper_bound(zakresy.begin(), zakresy.end(), od,
                                         [](std::size_t pozycja, const auto &z) { return pozycja < z.second; });
    return zakres != zakresy.end() && zakres->first < do_;
}

// A character of a mailto URL's addresses that the link's coding cannot
// write (it takes Windows-1250 and no C1 control): the rewrite writes the
// URL as any attribute then.
bool PozaKodowaniemOdsylacza(const ZnakStrony &znak)
{
    for (const char32_t punkt : {znak.Punkt, znak.Drugi}) {
        if (punkt == znak.Drugi && punkt == 0)
            break;
        if (!UnicodeNaCp1250(punkt) || (punkt >= 0x80 && punkt <= 0x9F))
            return true;
    }
    return false;
}

// Each address takes the place of the last report of the scan whose bytes
// hold its first byte (a tag's attribute values come before what is made
// of them); bytes of no report are the markup of a tag.
class Opisywanie final : public ObserwatorSkanu
{
public:
    Opisywanie(std::string_view strona, const ZestawStrony &zestaw, const std::vector<ZnalezionyAdres> &adresy)
        : FStrona(strona), FZestaw(zestaw.Zestaw), FZnany(zestaw.Wynik == ZestawStrony::Rodzaj::Znany), FAdresy(adresy),
          FOpisy(adresy.size(), OpisMiejsca{MiejsceAdresu::Atrybut, false, false})
    {
    }

    std::vector<OpisMiejsca> Wynik() { return std::move(FOpisy); }

    void Odsylacz(const OdsylaczMailto &odsylacz) override { InnyUrl(odsylacz); }
    void InnyUrl(const OdsylaczMailto &url) override
    {
        Opisz(url.WartoscOd, url.WartoscDo, MiejsceAdresu::Href, [&] { return PolaAdresow(url); });
    }
    void KoniecOdsylacza() override {}
    void Tekst(std::size_t od, std::size_t do_) override { Czytane(od, do_, MiejsceAdresu::Tekst, false); }
    void TekstPoza(std::size_t od, std::size_t do_) override { Czytane(od, do_, MiejsceAdresu::Tekst, false); }
    void Atrybut(const AtrybutZnacznika &atrybut) override
    {
        Czytane(atrybut.WartoscOd, atrybut.WartoscDo, Rodzaj(atrybut.NazwaOd, atrybut.NazwaDo), true);
    }
    void Pominiecie(bool poczatek) override { FPomijane = poczatek; }
    // The markup of a tag is no place the rewrite writes, but it is switched off as the rest.
    void BajtyZnacznika(std::size_t od, std::size_t do_, const std::vector<AtrybutZnacznika> &) override
    {
        const bool wylaczony = FPomijane || FWylaczone;
        // Until a place is switched off, every tag would only mark again what is not.
        if (!wylaczony && !FJestWylaczony)
            return;
        const auto [pierwszy, koniec] = Adresy(od, do_);
        for (auto adres = pierwszy; adres != koniec; ++adres)
            FOpisy[adres - FAdresy.begin()].Wylaczony = wylaczony;
        FJestWylaczony = FJestWylaczony || (wylaczony && pierwszy != koniec);
    }
    void Cdata(std::size_t od, std::size_t do_) override { Opisz(od, do_, MiejsceAdresu::Tekst, Zadne); }

    // Every value, also of a tag the page ends inside; a tag's complete
    // ones are then reported again as attributes.
    void WartoscAtrybutu(std::size_t nazwaOd, std::size_t nazwaDo, std::size_t od, std::size_t do_) override
    {
        Opisz(od, do_, Rodzaj(nazwaOd, nazwaDo), Zadne);
    }

    void Surowy(std::size_t od, std::size_t do_, RodzajSurowego rodzaj) override
    {
        // The comments that switch the rewrite off and on, read as it reads them.
        if (rodzaj == RodzajSurowego::Komentarz) {
            CzytajKomentarzWylaczajacy(FStrona.substr(od, do_ - od), FWylaczone);
        }
        switch (rodzaj) {
        case RodzajSurowego::JsonLd:
            return Opisz(od, do_, MiejsceAdresu::Skrypt, [&] { return AdresyJsonLd(od, do_); });
        case RodzajSurowego::Skrypt: return Opisz(od, do_, MiejsceAdresu::Skrypt, Zadne);
        case RodzajSurowego::Styl: return Opisz(od, do_, MiejsceAdresu::Styl, Zadne);
        case RodzajSurowego::Komentarz: return Opisz(od, do_, MiejsceAdresu::Komentarz, Zadne);
        case RodzajSurowego::Inny: return Opisz(od, do_, MiejsceAdresu::Tekst, Zadne);
        }
    }

private:
    static Zakresy Zadne() { return {}; }

    // A URL attribute, or another.
    MiejsceAdresu Rodzaj(std::size_t nazwaOd, std::size_t nazwaDo) const
    {
        const std::string_view nazwa = FStrona.substr(nazwaOd, nazwaDo - nazwaOd);
        const bool url = RowneBezWielkosci(nazwa, "href"sv) || RowneBezWielkosci(nazwa, "action"sv) ||
                         RowneBezWielkosci(nazwa, "formaction"sv) || RowneBezWielkosci(nazwa, "xlink:href"sv);
        return url ? MiejsceAdresu::Href : MiejsceAdresu::Atrybut;
    }

    // The addresses whose first byte lies in od..do.
    std::pair<std::vector<ZnalezionyAdres>::const_iterator, std::vector<ZnalezionyAdres>::const_iterator>
    Adresy(std::size_t od, std::size_t do_) const
    {
        const auto przed = [](const ZnalezionyAdres &adres, std::size_t pozycja) { return adres.Od < pozycja; };
        const auto pierwszy = std::lower_bound(FAdresy.begin(), FAdresy.end(), od, przed);
        return {pierwszy, std::lower_bound(pierwszy, FAdresy.end(), do_, przed)};
    }

    // The addresses whose first byte lies in od..do stand in `gdzie`; the
    // rewrite changes those it writes again in what `zmieniane` gives
    // (asked only when needed), unless it is switched off here.
    template <typename Zmieniane> void Opisz(std::size_t od, std::size_t do_, MiejsceAdresu gdzie, Zmieniane zmieniane)
    {
        const auto [pierwszy, koniec] = Adresy(od, do_);
        if (pierwszy == koniec)
            return;
        const bool wylaczony = FPomijane || FWylaczone;
        Zakresy zakresy = FZnany && !wylaczony ? zmieniane() : Zakresy{};
        // A URL's empty fields stand at its end.
        std::sort(zakresy.begin(), zakresy.end());
        for (auto adres = pierwszy; adres != koniec; ++adres)
            FOpisy[adres - FAdresy.begin()] = {gdzie, Przepisany(zakresy, FStrona, *adres), wylaczony};
        FJestWylaczony = FJestWylaczony || wylaczony;
    }

    // Text and attribute values: the rewrite writes again the addresses it
    // finds in their characters.
    void Czytane(std::size_t od, std::size_t do_, MiejsceAdresu gdzie, bool wAtrybucie)
    {
        Opisz(od, do_, gdzie, [&] {
            Zakresy zakresy;
            CzytnikZnakow czytnik(FStrona, od, do_, FZestaw, wAtrybucie);
            AdresyZnakowStrony(czytnik, [&](const SzukaczAdresow::Adres &adres) { zakresy.push_back(adres); });
            return zakresy;
        });
    }

    // What the rewrite writes again of a mailto URL: its lists of
    // addresses (the path up to "?", the values of to, cc and bcc up to
    // "&" or "#") by the link's coding, unless a character there is
    // beyond it, and the addresses found in the characters of the whole
    // value after "mailto:", as in any attribute. Nothing when a byte of
    // the lists is no character.
    Zakresy PolaAdresow(const OdsylaczMailto &url) const
    {
        enum class Stan
        {
            Sciezka,
            Nazwa,
            Wartosc,
            Fragment,
        };
        const std::size_t poMailto = KoniecMailto(FStrona, url.WartoscOd, url.WartoscDo);
        Zakresy pola;
        Stan stan = Stan::Sciezka;
        std::string nazwa;
        bool otwarte = true; // the field being read holds addresses
        bool koduje = true;  // the link's coding takes every character of the lists
        pola.emplace_back(url.WartoscDo, url.WartoscDo);
        CzytnikZnakow czytnik(FStrona, poMailto, url.WartoscDo, FZestaw, true);
        for (ZnakStrony znak; stan != Stan::Fragment && czytnik.Nastepny(znak);) {
            const char32_t c = znak.Drugi ? U'\0' : znak.Punkt;
            if ((stan == Stan::Sciezka && c == '?') || (stan != Stan::Sciezka && (c == '&' || c == '#'))) {
                stan = c == '#' ? Stan::Fragment : Stan::Nazwa;
                nazwa.clear();
                otwarte = false;
                continue;
            }
            if (stan == Stan::Nazwa) {
                if (c != '=') {
                    nazwa += c < 0x80 && c != 0 ? MalaLiteraAscii(static_cast<char>(c)) : '?';
                    continue;
                }
                stan = Stan::Wartosc;
                otwarte = nazwa == "to" || nazwa == "cc" || nazwa == "bcc";
                if (otwarte)
                    pola.emplace_back(url.WartoscDo, url.WartoscDo);
                continue;
            }
            if (!otwarte)
                continue;
            if (znak.BledneBajty)
                return {};
            koduje = koduje && !PozaKodowaniemOdsylacza(znak);
            auto &[od, do_] = pola.back();
            od = std::min(od, znak.Od);
            do_ = znak.Do;
        }
        if (!koduje)
            pola.clear();
        CzytnikZnakow znaki(FStrona, poMailto, url.WartoscDo, FZestaw, true);
        AdresyZnakowStrony(znaki, [&](const SzukaczAdresow::Adres &adres) { pola.push_back(adres); });
        return pola;
    }

    // JSON-LD: the rewrite escapes the addresses it finds in the raw
    // characters that lie wholly inside JSON strings, their escapes not
    // counted.
    Zakresy AdresyJsonLd(std::size_t od, std::size_t do_) const
    {
        Zakresy zakresy;
        NapisyJson napisy(FStrona, od);
        AdresyWBajtach(FStrona, od, do_, FZestaw, [&](const SzukaczAdresow::Adres &adres) {
            if (napisy.WNapisie(adres.first, adres.second))
                zakresy.push_back(adres);
        });
        return zakresy;
    }

    std::string_view FStrona;
    ZestawZnakow FZestaw;
    bool FZnany;
    const std::vector<ZnalezionyAdres> &FAdresy;
    std::vector<OpisMiejsca> FOpisy;
    // Switched off: inside an element marked so, between the comments.
    bool FPomijane = false;
    bool FWylaczone = false;
    bool FJestWylaczony = false; // a place is marked switched off
};

} // namespace

std::vector<OpisMiejsca> OpiszMiejsca(std::string_view strona, const ZestawStrony &zestaw,
                                      const std::vector<ZnalezionyAdres> &adresy)
{
    if (adresy.empty())
        return {};
    Opisywanie opisywanie(strona, zestaw, adresy);
    Skanuj(strona, opisywanie);
    return opisywanie.Wynik();
}

const char *NazwaMiejsca(MiejsceAdresu miejsce)
{
    switch (miejsce) {
    case MiejsceAdresu::Href: return "href";
    case MiejsceAdresu::Tekst: return "text";
    case MiejsceAdresu::Atrybut: return "attribute";
    case MiejsceAdresu::Skrypt: return "script";
    case MiejsceAdresu::Styl: return "style";
    case MiejsceAdresu::Komentarz: return "comment";
    }
    return "text";
}
