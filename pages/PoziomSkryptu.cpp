#include "pages/PoziomSkryptu.h"

#include "coding/Cp1250.h"
#include "coding/OchronaSkryptem.h"
#include "coding/TekstAscii.h"
#include "pages/AdresMailto.h"
#include "pages/SzyfrowanieNaStronie.h"
#include "pages/adresy/WzorzecAdresu.h"
#include "pages/adresy/Zbieracz.h"
#include "pages/html/BialeZnaki.h"

#include <algorithm>
#include <cctype>

namespace {

std::string MalymiAscii(std::string tekst)
{
    std::transform(tekst.begin(), tekst.end(), tekst.begin(), MalaLiteraAscii);
    return tekst;
}

} // namespace

PoziomSkryptu::PoziomSkryptu(std::string_view strona, ZestawZnakow zestaw, const OpcjePrzepisywania &opcje,
                             std::uint32_t ziarno, Edycje &edycje)
    : FStrona(strona), FZestaw(zestaw), FOpcje(opcje), FZiarno(ziarno), FEdycje(edycje),
      FTrescZastepcza(DoHtml(
          FOpcje.TekstZastepczy.empty() ? DomyslnyTekstZastepczy : std::string_view(FOpcje.TekstZastepczy), zestaw)),
      FSri(SkrotSri(SkryptOchrony()))
{
}

void PoziomSkryptu::Znacznik(std::size_t od, std::size_t do_, const std::vector<AtrybutZnacznika> &wartosci)
{
    FMiejsceZnacznika = FEdycje.WWyniku(od);
    FWartosciZnacznika = &wartosci;
    const std::string_view znacznik = FStrona.substr(od, do_ - od);
    const bool koncowy = znacznik.size() > 1 && znacznik[1] == '/';
    const auto nazwany = [&](std::string_view nazwa) { return ZnacznikNazwany(znacznik, nazwa, true); };
    if (nazwany("button")) {
        FWPrzycisku = !koncowy;
    } else if (nazwany("select") || nazwany("datalist")) {
        FWLiscie = !koncowy;
        FWOpcji = FWOpcji && !koncowy;
    } else if (nazwany("option") || nazwany("optgroup")) {
        FWOpcji = !koncowy;
    } else if (nazwany("noscript")) {
        FNoscript = koncowy ? std::max(FNoscript, 1) - 1 : FNoscript + 1;
    } else if (koncowy && nazwany("head") && FElementy == 0 && !FGlowa) {
        FGlowa = FMiejsceZnacznika;
    } else if (!koncowy && nazwany("html") && FOpcje.TekstZastepczy.empty() && !FJezyk) {
        // The fallback speaks the page's language, unless one was given.
        FJezyk = true;
        for (const AtrybutZnacznika &a : wartosci)
            if (RowneBezWielkosci(FStrona.substr(a.NazwaOd, a.NazwaDo - a.NazwaOd), "lang"))
                FTrescZastepcza =
                    DoHtml(TekstZastepczyDlaJezyka(FStrona.substr(a.WartoscOd, a.WartoscDo - a.WartoscOd)), FZestaw);
    } else if (!koncowy && nazwany("base") && !FBaza &&
               std::any_of(wartosci.begin(), wartosci.end(), [&](const AtrybutZnacznika &a) {
                   return RowneBezWielkosci(FStrona.substr(a.NazwaOd, a.NazwaDo - a.NazwaOd), "href");
               })) {
        FBaza = FMiejsceZnacznika;
    }
    if (koncowy)
        return;
    const bool skrypt = nazwany("script");
    bool wczytuje = false;
    for (const AtrybutZnacznika &atrybut : wartosci) {
        const std::string_view nazwa = FStrona.substr(atrybut.NazwaOd, atrybut.NazwaDo - atrybut.NazwaOd);
        const std::string_view wartosc = FStrona.substr(atrybut.WartoscOd, atrybut.WartoscDo - atrybut.WartoscOd);
        if (RowneBezWielkosci(nazwa, "data-zaveron-skrypt"))
            Element(FMiejsceZnacznika);
        else if (skrypt && RowneBezWielkosci(nazwa, "src") &&
                 WczytujeSkrypt(wartosc, FOpcje.AdresSkryptu.substr(FOpcje.AdresSkryptu.rfind('/') + 1)))
            FSkryptJest = wczytuje = true;
    }
    // The integrity value of a script element that loads the script, made anew in Atrybut, and whether
    // the element is fetched with CORS, which a sandboxed frame needs to check the value.
    FIntegralnosc = std::string_view::npos;
    FCors = false;
    if (wczytuje)
        for (const AtrybutZnacznika &atrybut : wartosci) {
            const std::string_view nazwa = FStrona.substr(atrybut.NazwaOd, atrybut.NazwaDo - atrybut.NazwaOd);
            if (RowneBezWielkosci(nazwa, "integrity"))
                FIntegralnosc = atrybut.WartoscOd;
            FCors = FCors || RowneBezWielkosci(nazwa, "crossorigin");
        }
}

bool PoziomSkryptu::Integralnosc(const AtrybutZnacznika &atrybut, bool &zmieniony)
{
    if (atrybut.WartoscOd != FIntegralnosc)
        return false;
    const std::string_view wartosc = FStrona.substr(atrybut.WartoscOd, atrybut.WartoscDo - atrybut.WartoscOd);
    zmieniony = false;
    if (wartosc.starts_with("sha") && wartosc.find_first_of(" \t\n\f\r&") == std::string_view::npos) {
        zmieniony = FEdycje.Zamien(atrybut.WartoscOd, atrybut.WartoscDo, FSri);
        if (!FCors)
            zmieniony = FEdycje.Zamien(atrybut.WartoscDo + (atrybut.Cudzyslow ? 1 : 0),
                                       atrybut.WartoscDo + (atrybut.Cudzyslow ? 1 : 0), " crossorigin=\"anonymous\"") ||
                        zmieniony;
    }
    return true;
}

void PoziomSkryptu::NastepnyOdsylacz()
{
    // The pre-pass reads the links in the same order, once the page turns out to have one.
    if (FNumerOdsylacza == 0)
        FTresciOdsylaczy = TresciOdsylaczy(FStrona, FZestaw);
    ++FNumerOdsylacza;
    FChroniony = false;
}

std::optional<PowodZostawienia> PoziomSkryptu::ChronOdsylacz(const OdsylaczMailto &odsylacz)
{
    const TrescOdsylacza &tresc = FTresciOdsylaczy[FNumerOdsylacza - 1];
    // A second href would be the link's once the first is gone, and a
    // second run would protect it: such a tag keeps its references.
    std::size_t hrefy = 0;
    for (const AtrybutZnacznika &a : *FWartosciZnacznika) {
        const std::string_view nazwa = FStrona.substr(a.NazwaOd, a.NazwaDo - a.NazwaOd);
        hrefy += RowneBezWielkosci(nazwa, "href") || RowneBezWielkosci(nazwa, "data-zaveron-skrypt");
    }
    if (hrefy > 1)
        return PowodZostawienia::OdwolaniaKilkaHref;
    constexpr PowodZostawienia ZPominietym = PowodZostawienia::OdwolaniaOdsylaczZPominietym;
    std::string url;
    CzytnikZnakow czytnik(FStrona, KoniecMailto(FStrona, odsylacz.WartoscOd, odsylacz.WartoscDo), odsylacz.WartoscDo,
                          FZestaw, true);
    for (ZnakStrony znak; czytnik.Nastepny(znak);) {
        if (znak.BledneBajty)
            return ZPominietym;
        DopiszUtf8(url, znak.Punkt);
        if (znak.Drugi)
            DopiszUtf8(url, znak.Drugi);
    }
    std::vector<std::string> adresy;
    CzytajAdresyMailto(
        FStrona, FZestaw, odsylacz, [](const ZnakStrony &, bool) {},
        [&](std::size_t od, std::size_t do_) {
            std::string &adres = adresy.emplace_back();
            CzytnikZnakow znaki(FStrona, od, odsylacz.WartoscDo, FZestaw, true);
            for (ZnakStrony znak; znaki.Nastepny(znak) && znak.Od < do_;)
                DopiszUtf8(adres, znak.Punkt);
        });
    if (std::any_of(adresy.begin(), adresy.end(), [&](const std::string &adres) { return Pominiety(adres); }))
        return ZPominietym;
    const std::string tekst = MalymiAscii(tresc.Tekst);
    const bool zAdresem = tresc.Adres || std::any_of(adresy.begin(), adresy.end(), [&](const std::string &adres) {
                              return !adres.empty() && tekst.find(MalymiAscii(adres)) != std::string::npos;
                          });
    if (zAdresem && tresc.Znaczniki)
        return PowodZostawienia::OdwolaniaOdsylaczZElementami;
    const auto href = std::find_if(FWartosciZnacznika->begin(), FWartosciZnacznika->end(),
                                   [&](const AtrybutZnacznika &a) { return a.WartoscOd == odsylacz.WartoscOd; });
    if (href == FWartosciZnacznika->end())
        return ZPominietym;
    const std::string nowyHref = HrefOchrony(url);
    const std::string ladunek = ZakodujLadunek(nowyHref, zAdresem ? std::string_view(tresc.Tekst) : "",
                                               KluczOchrony(FZiarno, nowyHref, FWystapieniaOchrony[nowyHref]++));
    Element(FMiejsceZnacznika);
    FEdycje.Zamien(href->NazwaOd, href->WartoscDo + (href->Cudzyslow ? 1 : 0),
                   FOpcje.StronaKontaktu.empty() ? "data-zaveron-skrypt=\"" + ladunek + "\""
                                                 : "href=\"" + DoHtml(FOpcje.StronaKontaktu, FZestaw) +
                                                       "\" data-zaveron-skrypt=\"" + ladunek + "\"");
    FChroniony = true;
    FChronionaTresc = {tresc.Od, tresc.Do};
    FZastapTresc = zAdresem;
    if (zAdresem)
        FZastepstwo = TekstWZamian(tresc.Tekst, adresy);
    return std::nullopt;
}

bool PoziomSkryptu::TrescChroniona(std::size_t od, std::size_t do_)
{
    if (od != FChronionaTresc.first || do_ != FChronionaTresc.second)
        return false;
    if (FZastapTresc)
        FEdycje.Zamien(od, do_, FZastepstwo);
    return true;
}

bool PoziomSkryptu::KoniecOdsylacza()
{
    const bool chroniony = FChroniony;
    FChroniony = false;
    return chroniony;
}

bool PoziomSkryptu::ChronAdres(const SzukaczAdresow::Adres &adres, std::size_t koniecTekstu)
{
    std::string utf8;
    CzytnikZnakow czytnik(FStrona, adres.first, koniecTekstu, FZestaw, false);
    for (ZnakStrony znak; czytnik.Nastepny(znak) && znak.Od < adres.second;)
        DopiszUtf8(utf8, znak.Punkt);
    if (Pominiety(utf8))
        return false;
    const std::string href = HrefAdresu(utf8);
    const std::uint16_t klucz = KluczOchrony(FZiarno, href, FWystapieniaOchrony[href]++);
    Element(FEdycje.WWyniku(adres.first));
    FEdycje.Zamien(adres.first, adres.second,
                   ZlozElementOchrony({href, utf8, FTrescZastepcza, FOpcje.StronaKontaktu}, klucz));
    return true;
}

void PoziomSkryptu::Zakoncz(std::optional<std::string> &tresc, int &zmienione) const
{
    // The script, once, before the end of head or else before the first protected element.
    if (FElementy == 0 || FSkryptJest)
        return;
    if (!tresc)
        tresc.emplace(FStrona);
    // A page whose only change is the script changes all the same.
    zmienione = std::max(zmienione, 1);
    // A src is read against the base the page has at that point: before its <base href> the base
    // cannot send the script elsewhere.
    // With its integrity value, so that a policy of hashes lets it run, and fetched with CORS, so that
    // a sandboxed frame (an opaque origin) can check that value.
    tresc->insert(std::min(FGlowa.value_or(*FPierwszy), FBaza.value_or(std::string::npos)),
                  "<script src=\"" + DoHtml(FOpcje.AdresSkryptu, FZestaw) + "\" integrity=\"" + FSri +
                      "\" crossorigin=\"anonymous\"" + (Xhtml() ? " defer=\"defer\"" : " defer") + "></script>");
}

// A page that starts as an XML document (XHTML) takes no attribute without a value.
bool PoziomSkryptu::Xhtml() const
{
    std::string_view poczatek = FStrona.substr(FStrona.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    poczatek.remove_prefix(std::min(poczatek.find_first_not_of(BialeZnakiHtml), poczatek.size()));
    return poczatek.starts_with("<?xml");
}

// A protected element, new or found, that starts at `wWyniku` of the rewritten page.
void PoziomSkryptu::Element(std::size_t wWyniku)
{
    if (FElementy++ == 0)
        FPierwszy = wWyniku;
}

// What takes the place of a link's content that holds an address: its
// words without the addresses, when they say something (whom the link
// writes to), else the fallback text; a fallback given always.
std::string PoziomSkryptu::TekstWZamian(const std::string &tekst, const std::vector<std::string> &adresy) const
{
    if (!FOpcje.TekstZastepczy.empty())
        return FTrescZastepcza;
    std::string bez = tekst;
    const std::vector<ZnalezionyAdres> znalezione = ZnajdzAdresy(tekst);
    for (auto adres = znalezione.rbegin(); adres != znalezione.rend(); ++adres)
        bez.replace(adres->Od, adres->Do - adres->Od, " ");
    for (const std::string &adres : adresy)
        for (std::size_t p; !adres.empty() && (p = MalymiAscii(bez).find(MalymiAscii(adres))) != std::string::npos;)
            bez.replace(p, adres.size(), " ");
    // One space for each run of white space, and at the ends none of the punctuation the address stood
    // among ("E-mail: ...!").
    std::string slowa;
    for (const char znak : bez)
        if (!BialyZnakHtml(znak) || (!slowa.empty() && slowa.back() != ' '))
            slowa += BialyZnakHtml(znak) ? ' ' : znak;
    const std::size_t koniec = slowa.find_last_not_of(" !\"#$%&'*+,-./:;<=>?@\\^_`|~([{");
    slowa.erase(koniec == std::string::npos ? 0 : koniec + 1);
    slowa.erase(0, std::min(slowa.find_first_not_of(" !\"#$%&'*+,-./:;<=>?@\\^_`|~)]}"), slowa.size()));
    const bool mowi = std::any_of(slowa.begin(), slowa.end(), [](char znak) {
        return static_cast<unsigned char>(znak) >= 0x80 || std::isalnum(static_cast<unsigned char>(znak));
    });
    return mowi && ZnajdzAdresy(slowa).empty() ? DoHtml(slowa, FZestaw) : FTrescZastepcza;
}

bool PoziomSkryptu::Pominiety(const std::string &utf8) const { return PasujeDoKtoregos(FOpcje.Pomin, utf8); }
