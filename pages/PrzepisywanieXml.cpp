#include "pages/PrzepisywanieXml.h"

#include "coding/Cp1250.h"
#include "coding/Losowanie.h"
#include "coding/Szesnastkowe.h"
#include "coding/Tlumaczenie.h"
#include "pages/KomentarzWylaczajacy.h"
#include "pages/PowodyZostawienia.h"
#include "pages/RaportPrzepisania.h"
#include "pages/adresy/AdresyWTekscie.h"
#include "pages/adresy/WzorzecAdresu.h"
#include "pages/adresy/ZnakiAdresu.h"
#include "pages/html/LicznikLinii.h"
#include "pages/xml/SkanerXml.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Zakresy = std::vector<std::pair<std::size_t, std::size_t>>;

// One character of XML character data or an attribute value as a parser
// reads it: a raw character in the document's set or a reference.
struct ZnakXml
{
    std::size_t Od = 0, Do = 0;
    char32_t Punkt = 0;
    char32_t Drugi = 0; // never: XML's references name one character each
};

// Reads the characters of the bytes od..do. The five predefined entities
// and numeric references with their ";" are decoded; an entity the
// internal subset may define, a reference to no character and a lone "&"
// are no character of an address.
class CzytnikXml final
{
public:
    using Znak = ZnakXml;

    CzytnikXml(std::string_view dokument, std::size_t od, std::size_t do_, ZestawZnakow zestaw)
        : FDok(dokument.substr(0, do_)), FPozycja(od), FZestaw(zestaw)
    {
    }

    bool Nastepny(ZnakXml &znak)
    {
        if (FPozycja >= FDok.size())
            return false;
        znak.Od = FPozycja;
        if (FDok[FPozycja] == '&') {
            // A reference is short; a ";" further on ends none, and a text
            // of lone "&"s is not searched again for each.
            const std::size_t srednik = FDok.substr(0, std::min(FDok.size(), FPozycja + 40)).find(';', FPozycja + 1);
            if (srednik != std::string_view::npos) {
                znak.Punkt = Odwolanie(FDok.substr(FPozycja + 1, srednik - FPozycja - 1));
                FPozycja = srednik + 1;
            } else {
                znak.Punkt = '&';
                ++FPozycja;
            }
        } else {
            const ZnakSurowy surowy = CzytajZnakSurowy(FDok, FPozycja, FZestaw);
            znak.Punkt = surowy.Punkt;
            FPozycja += surowy.Dlugosc;
        }
        znak.Do = FPozycja;
        return true;
    }

private:
    // What the reference between "&" and ";" stands for; a space for what is no character.
    static char32_t Odwolanie(std::string_view nazwa)
    {
        static constexpr std::pair<std::string_view, char32_t> Nazwane[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
        for (const auto &[tekst, punkt] : Nazwane)
            if (nazwa == tekst)
                return punkt;
        if (nazwa.size() < 2 || nazwa[0] != '#')
            return ' ';
        const bool szesnastkowo = nazwa[1] == 'x';
        nazwa.remove_prefix(szesnastkowo ? 2 : 1);
        if (nazwa.empty() || nazwa.size() > 8)
            return ' ';
        std::uint32_t liczba = 0;
        for (const char cyfra : nazwa) {
            const int wartosc = WartoscSzesnastkowa(cyfra);
            if (wartosc < 0 || (!szesnastkowo && wartosc > 9))
                return ' ';
            liczba = liczba * (szesnastkowo ? 16 : 10) + static_cast<std::uint32_t>(wartosc);
        }
        if (liczba == 0 || liczba > 0x10FFFF || (liczba >= 0xD800 && liczba <= 0xDFFF))
            return ' ';
        return liczba;
    }

    std::string_view FDok;
    std::size_t FPozycja;
    ZestawZnakow FZestaw;
};

// The walk the rewrite and the check share, so that both see the same
// pieces, the same addresses in them and the same switched-off parts.
class ObchodXml
{
public:
    // `zbierane`: what the check finds in the document's raw bytes, whose
    // addresses alone are written again; `opisywane`: the finds to place
    // (the same, or with those found once references are decoded). Without
    // them, both are the check's finds, looked for piece by piece so that
    // a document of many addresses is not held twice over.
    ObchodXml(std::string_view dokument, ZestawZnakow zestaw, const std::vector<ZnalezionyAdres> *zbierane,
              const std::vector<ZnalezionyAdres> *opisywane, const std::vector<std::string> &pomin)
        : FDok(dokument), FZestaw(zestaw), FZbierane(zbierane ? zbierane : &FWCzesci),
          FOpisywane(opisywane ? opisywane : &FWCzesci), FWlasne(!zbierane), FPomin(pomin)
    {
    }
    virtual ~ObchodXml() = default;

    void Obejdz()
    {
        SkanujXml(FDok, [&](CzescXml rodzaj, std::size_t od, std::size_t do_) { Czesc(rodzaj, od, do_); });
    }

protected:
    // The step for an address of text or an attribute value, its
    // characters `utf8`: asked for each in the document's order.
    virtual int Krok(const std::string &utf8) = 0;
    // The bytes od..do of a piece that ends at `koniec`, one or more
    // addresses the check finds, are written again with the step.
    virtual void Przepisz(std::size_t od, std::size_t do_, std::size_t koniec, int krok) = 0;
    // A find (number `numer` of `opisywane`, or of the piece's) stands in a
    // piece of kind `rodzaj`; `przepisany` when the rewrite writes its "@"
    // again, `wylaczony` when it stands where the rewrite is switched off.
    virtual void Opisz(const ZnalezionyAdres &adres, std::size_t numer, CzescXml rodzaj, bool przepisany,
                       bool wylaczony) = 0;
    // The bytes from od on are a construct that does not end.
    virtual void Urwany(std::size_t) {}

    std::string_view FDok;
    ZestawZnakow FZestaw;

private:
    void Czesc(CzescXml rodzaj, std::size_t od, std::size_t do_)
    {
        if (rodzaj == CzescXml::Komentarz) {
            CzytajKomentarzWylaczajacy(FDok.substr(od, do_ - od), FWylaczone);
        }
        if (rodzaj == CzescXml::Niedomknieta)
            Urwany(od);
        if (FWlasne)
            ZnajdzWCzesci(od, do_);
        const bool czytany = (rodzaj == CzescXml::Tekst || rodzaj == CzescXml::Atrybut) && !FWylaczone;
        Zakresy przepisane;
        // Only "@" or a reference can make an address of the characters.
        if (czytany && FDok.substr(od, do_ - od).find_first_of("@&") != std::string_view::npos) {
            // The addresses the check finds are written again, each with
            // the addresses and finds it shares a byte with: a find may
            // reach past an address into the next, and a part left plain
            // would still be found.
            struct
            {
                std::size_t Od = 0, Do = 0;
                int Krok = 0;
            } zakres;
            bool otwarty = false;
            const auto zamknij = [&] {
                if (!otwarty)
                    return;
                Przepisz(zakres.Od, zakres.Do, do_, zakres.Krok);
                przepisane.emplace_back(zakres.Od, zakres.Do);
                otwarty = false;
            };
            CzytnikXml czytnik(FDok, od, do_, FZestaw);
            AdresyZnakowStrony(czytnik, [&](const SzukaczAdresow::Adres &adres) {
                std::string utf8;
                CzytnikXml znaki(FDok, adres.first, do_, FZestaw);
                for (ZnakXml znak; znaki.Nastepny(znak) && znak.Od < adres.second;)
                    DopiszUtf8(utf8, znak.Punkt);
                if (PasujeDoKtoregos(FPomin, utf8))
                    return;
                const int krok = Krok(utf8);
                if (otwarty && adres.first < zakres.Do) {
                    zakres.Do = std::max(zakres.Do, adres.second);
                } else {
                    zamknij();
                    if (!Zbierany(adres.first, adres.second))
                        return;
                    zakres = {adres.first, adres.second, krok};
                    otwarty = true;
                }
                Rozszerz(zakres.Od, zakres.Do);
            });
            zamknij();
        }
        const auto przed = [](const ZnalezionyAdres &adres, std::size_t pozycja) { return adres.Od < pozycja; };
        const auto pierwszy = std::lower_bound(FOpisywane->begin(), FOpisywane->end(), od, przed);
        const auto koniec = std::lower_bound(pierwszy, FOpisywane->end(), do_, przed);
        for (auto adres = pierwszy; adres != koniec; ++adres)
            Opisz(*adres, static_cast<std::size_t>(adres - FOpisywane->begin()), rodzaj, Przepisany(przepisane, *adres),
                  FWylaczone);
    }

    // The check's finds in the bytes od..do of a piece, placed in the
    // document: no address a harvester reads crosses a piece's end.
    void ZnajdzWCzesci(std::size_t od, std::size_t do_)
    {
        const std::string_view czesc = FDok.substr(od, do_ - od);
        FWCzesci.clear();
        if (czesc.find('@') == std::string_view::npos && czesc.find("%40") == std::string_view::npos)
            return;
        FWCzesci = ZnajdzAdresy(czesc, FZestaw);
        const unsigned linia = FLinie.Linia(od);
        for (ZnalezionyAdres &adres : FWCzesci) {
            adres.Od += od;
            adres.Do += od;
            adres.Linia += linia - 1;
        }
    }

    // Whether a find of the check overlaps the bytes od..do.
    bool Zbierany(std::size_t od, std::size_t do_) const
    {
        const auto pierwszy = std::partition_point(FZbierane->begin(), FZbierane->end(),
                                                   [&](const ZnalezionyAdres &adres) { return adres.Do <= od; });
        return pierwszy != FZbierane->end() && pierwszy->Od < do_;
    }

    // Widens the bytes od..do to the finds of the check they share a byte with.
    void Rozszerz(std::size_t &od, std::size_t &do_) const
    {
        auto znaleziony = std::partition_point(FZbierane->begin(), FZbierane->end(),
                                               [&](const ZnalezionyAdres &adres) { return adres.Do <= od; });
        if (znaleziony != FZbierane->end() && znaleziony->Od < do_)
            od = std::min(od, znaleziony->Od);
        for (; znaleziony != FZbierane->end() && znaleziony->Od < do_; ++znaleziony)
            do_ = std::max(do_, znaleziony->Do);
    }

    // Whether the rewrite writes again the find's "@" (any of its bytes
    // when it is written otherwise), on which the harvester's match hinges.
    bool Przepisany(const Zakresy &przepisane, const ZnalezionyAdres &adres) const
    {
        std::size_t od = adres.Od, do_ = adres.Do;
        if (const std::size_t malpa = FDok.substr(od, do_ - od).find('@'); malpa != std::string_view::npos) {
            od += malpa;
            do_ = od + 1;
        }
        return std::any_of(przepisane.begin(), przepisane.end(),
                           [&](const auto &zakres) { return zakres.first < do_ && od < zakres.second; });
    }

    std::vector<ZnalezionyAdres> FWCzesci; // the finds of the piece being read, when looked for so
    const std::vector<ZnalezionyAdres> *FZbierane;
    const std::vector<ZnalezionyAdres> *FOpisywane;
    bool FWlasne;
    LicznikLinii FLinie{FDok};
    const std::vector<std::string> &FPomin;
    bool FWylaczone = false; // between the comments
};

// Whether a harvester still finds an address that holds a byte of
// bajty[od, do), the bytes written for one amid those around them.
bool ZbieraczZnajdzie(std::string_view bajty, std::size_t od, std::size_t do_, ZestawZnakow zestaw)
{
    bool jest = false;
    AdresyWBajtach(bajty, 0, bajty.size(), zestaw, [&](const SzukaczAdresow::Adres &adres) {
        jest = jest || (adres.first < do_ && od < adres.second);
    });
    for (const ZnalezionyAdres &adres : ZnajdzAdresy(bajty, zestaw))
        jest = jest || (adres.Od < do_ && od < adres.Do);
    return jest;
}

// Whether a byte can be part of an address as a harvester reads one.
bool BajtAdresu(char bajt)
{
    const auto znak = static_cast<unsigned char>(bajt);
    return znak >= 0x80 || znak == '@' ||
           ZnakiAdresuAscii::JestKlasy(znak, ZnakiAdresuAscii::Nazwa | ZnakiAdresuAscii::Domena);
}

PowodZostawienia PowodPozostawienia(CzescXml rodzaj, std::string_view adres)
{
    switch (rodzaj) {
    case CzescXml::Tekst:
    case CzescXml::Atrybut:
        // No character of it is an "@", and the rewrite writes only what
        // its "@" makes an address.
        return adres.find('@') == std::string_view::npos ? PowodZostawienia::Procent
                                                         : PowodZostawienia::NieczytanyAdres;
    case CzescXml::Znacznik: return PowodZostawienia::Znacznik;
    case CzescXml::Cdata: return PowodZostawienia::Cdata;
    case CzescXml::Komentarz: return PowodZostawienia::Komentarz;
    case CzescXml::Instrukcja: return PowodZostawienia::Instrukcja;
    case CzescXml::Doctype: return PowodZostawienia::Doctype;
    case CzescXml::Niedomknieta: return PowodZostawienia::NiedomknietyXml;
    }
    return PowodZostawienia::Znacznik;
}

class PrzepisywaczXml final : public ObchodXml
{
public:
    PrzepisywaczXml(std::string_view dokument, ZestawZnakow zestaw, const OpcjePrzepisywania &opcje,
                    std::uint32_t ziarno, WynikPrzepisania &wynik)
        : ObchodXml(dokument, zestaw, nullptr, nullptr, opcje.Pomin), FOpcje(opcje), FZiarno(ziarno), FWynik(wynik)
    {
    }

    void Zakoncz()
    {
        if (FWynik.Tresc)
            FWynik.Tresc->append(FDok.substr(FSkopiowane));
    }

private:
    // Drawn for every place of the address, so that one written by hand
    // before it moves no draw.
    int Krok(const std::string &utf8) override { return FKroki.Krok(utf8); }

    void Przepisz(std::size_t od, std::size_t do_, std::size_t koniec, int krok) override
    {
        // The step alone; with the "@" too when that leaves a harvester an
        // address; every character when even that does (a "%40" in the name).
        // The bytes around that can make one address with them.
        std::size_t lewy = od, prawy = do_;
        while (lewy > 0 && BajtAdresu(FDok[lewy - 1]))
            --lewy;
        while (prawy < FDok.size() && BajtAdresu(FDok[prawy]))
            ++prawy;
        std::string nowe;
        for (const int proba : {0, 1, 2}) {
            nowe.assign(FDok.substr(lewy, od - lewy));
            int licznik = 1;
            CzytnikXml czytnik(FDok, od, koniec, FZestaw);
            for (ZnakXml znak; czytnik.Nastepny(znak) && znak.Od < do_;) {
                if (licznik == 1 || (proba >= 1 && znak.Punkt == '@') || proba == 2)
                    nowe.append("&#").append(std::to_string(static_cast<std::uint32_t>(znak.Punkt))).append(";");
                else
                    nowe.append(FDok.substr(znak.Od, znak.Do - znak.Od));
                if (++licznik > krok)
                    licznik = 1;
            }
            const std::size_t koniecNowych = nowe.size();
            nowe.append(FDok.substr(do_, prawy - do_));
            const bool znajdzie = ZbieraczZnajdzie(nowe, od - lewy, koniecNowych, FZestaw);
            nowe.resize(koniecNowych);
            if (!znajdzie)
                break;
        }
        nowe.erase(0, od - lewy);
        if (nowe == FDok.substr(od, do_ - od))
            return;
        if (!FWynik.Tresc)
            FWynik.Tresc.emplace().reserve(FDok.size() + FDok.size() / 8);
        FWynik.Tresc->append(FDok.substr(FSkopiowane, od - FSkopiowane)).append(nowe);
        FSkopiowane = do_;
        ++FWynik.ZmienioneOdsylacze;
    }

    void Opisz(const ZnalezionyAdres &adres, std::size_t, CzescXml rodzaj, bool przepisany, bool wylaczony) override
    {
        if (przepisany || wylaczony || PasujeDoKtoregos(FOpcje.Pomin, adres.Adres))
            return;
        FRaport.Pozostawiony(adres.Od, adres.Adres, PowodPozostawienia(rodzaj, adres.Adres));
    }

    void Urwany(std::size_t od) override
    {
        FRaport.Uwaga(FRaport.Linia(od), Tr("niedomknięta konstrukcja XML; reszta pliku pozostawiona bez zmian"));
    }

    const OpcjePrzepisywania &FOpcje;
    std::uint32_t FZiarno;
    WynikPrzepisania &FWynik;
    RaportPrzepisania FRaport{FDok, FWynik.Pozostawione, FWynik.Uwagi};
    std::size_t FSkopiowane = 0;
    KrokiStrony FKroki{FOpcje.Krok, FZiarno};
};

class OpisywanieXml final : public ObchodXml
{
public:
    OpisywanieXml(std::string_view dokument, ZestawZnakow zestaw, const std::vector<ZnalezionyAdres> &zbierane,
                  const std::vector<ZnalezionyAdres> &adresy)
        : ObchodXml(dokument, zestaw, &zbierane, &adresy, FBezWzorcow), FOpisy(adresy.size())
    {
    }

    std::vector<OpisMiejsca> Wynik() { return std::move(FOpisy); }

private:
    int Krok(const std::string &) override { return 1; }
    void Przepisz(std::size_t, std::size_t, std::size_t, int) override {}

    void Opisz(const ZnalezionyAdres &, std::size_t numer, CzescXml rodzaj, bool przepisany, bool wylaczony) override
    {
        static constexpr MiejsceAdresu Miejsca[] = {
            MiejsceAdresu::Tekst,     MiejsceAdresu::Atrybut,   MiejsceAdresu::Atrybut,   MiejsceAdresu::Tekst,
            MiejsceAdresu::Komentarz, MiejsceAdresu::Komentarz, MiejsceAdresu::Komentarz, MiejsceAdresu::Atrybut,
        };
        FOpisy[numer] = {Miejsca[static_cast<int>(rodzaj)], przepisany, wylaczony};
    }

    static inline const std::vector<std::string> FBezWzorcow;
    std::vector<OpisMiejsca> FOpisy;
};

} // namespace

WynikPrzepisania PrzepiszXml(std::string_view dokument, const OpcjePrzepisywania &opcje, std::uint32_t ziarno)
{
    WynikPrzepisania wynik;
    const ZestawStrony zestaw = RozpoznajZestawXml(dokument);
    if (zestaw.Wynik == ZestawStrony::Rodzaj::Utf16) {
        wynik.Blad = Wstaw(Tr("%s; pozostawiony bez zmian"), {PowodNieczytelnosci(zestaw)});
        return wynik;
    }
    if (zestaw.Wynik != ZestawStrony::Rodzaj::Znany) {
        if (!ZnajdzAdresy(dokument).empty())
            wynik.Blad = Wstaw(Tr("%s; plik pozostawiony bez zmian"), {PowodNieczytelnosci(zestaw)});
        return wynik;
    }
    PrzepisywaczXml przepisywacz(dokument, zestaw.Zestaw, opcje, ziarno, wynik);
    przepisywacz.Obejdz();
    przepisywacz.Zakoncz();
    return wynik;
}

std::vector<OpisMiejsca> OpiszMiejscaXml(std::string_view dokument, const ZestawStrony &zestaw,
                                         const std::vector<ZnalezionyAdres> &adresy)
{
    if (adresy.empty())
        return {};
    // In a set the rewrite refuses, nothing is written again.
    const bool znany = zestaw.Wynik == ZestawStrony::Rodzaj::Znany;
    const bool zdekodowane =
        std::any_of(adresy.begin(), adresy.end(), [](const ZnalezionyAdres &adres) { return adres.Zdekodowany; });
    std::vector<ZnalezionyAdres> zbierane;
    if (znany && zdekodowane)
        zbierane = ZnajdzAdresy(dokument, zestaw.Zestaw);
    OpisywanieXml opisywanie(dokument, znany ? zestaw.Zestaw : ZestawZnakow::Utf8,
                             znany && !zdekodowane ? adresy : zbierane, adresy);
    opisywanie.Obejdz();
    return opisywanie.Wynik();
}
