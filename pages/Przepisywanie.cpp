#include "pages/Przepisywanie.h"

#include "coding/Cp1250.h"
#include "coding/Kodowanie.h"
#include "coding/Losowanie.h"
#include "coding/NumerZnaku.h"
#include "coding/Szesnastkowe.h"
#include "coding/TekstAscii.h"
#include "coding/Tlumaczenie.h"
#include "pages/AdresMailto.h"
#include "pages/Edycje.h"
#include "pages/KomentarzWylaczajacy.h"
#include "pages/OchronaNaStronie.h"
#include "pages/PowodyZostawienia.h"
#include "pages/PoziomSkryptu.h"
#include "pages/RaportPrzepisania.h"
#include "pages/SzyfrowanieNaStronie.h"
#include "pages/adresy/AdresyWTekscie.h"
#include "pages/adresy/WzorzecAdresu.h"
#include "pages/adresy/Zbieracz.h"
#include "pages/html/Skaner.h"
#include "pages/html/ZestawZnakow.h"
#include "pages/html/ZnakiStrony.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The controls U+0080..U+009F: a numeric reference to most of them reads
// as a Windows-1252 character, so they stay as written.
bool BezOdwolania(char32_t znak) { return znak >= 0x80 && znak <= 0x9F; }

// Whether a harvester still finds an address in bytes written for one:
// a large step can leave a tail such as "l@mn.op" or "l%40mn.op" plain,
// and then the "@" (or "%") is encoded too.
bool ZbieraczZnajdzie(std::string_view bajty, ZestawZnakow zestaw) { return !ZnajdzAdresy(bajty, zestaw).empty(); }

constexpr std::string_view ProcentMalpy = "%40";

// Bytes that no address holds: a space, a quote, an angle bracket or one
// of "&;,()".
constexpr std::string_view GraniceAdresu = " \t\n\r\f<>\"'&;,()";

// The link's coding ends with "&#102" when it encodes the last character;
// a page's references all end with ";", which linters ask for.
std::string ZeSrednikiem(std::string kod)
{
    const std::size_t ampersand = kod.rfind("&#");
    if (ampersand != std::string::npos && kod.size() > ampersand + 2 &&
        kod.find_first_not_of("0123456789", ampersand + 2) == std::string::npos)
        kod += ';';
    return kod;
}

// The reference rewrite: writes the page's addresses again with references
// as the scan reads them, into the page's edits (Edycje), and reports what
// it leaves (RaportPrzepisania). At the script level PoziomSkryptu is asked
// first, and what it does not protect keeps references.
class Przepisywacz final : public ObserwatorSkanu
{
public:
    Przepisywacz(std::string_view strona, ZestawZnakow zestaw, const OpcjePrzepisywania &opcje, std::uint32_t ziarno,
                 WynikPrzepisania &wynik)
        : FStrona(strona), FZestaw(zestaw), FOpcje(opcje), FZiarno(ziarno), FWynik(wynik)
    {
        if (FOpcje.Ochrona == SposobOchrony::Skrypt)
            FPoziom.emplace(strona, zestaw, opcje, ziarno, FEdycje);
    }

    void Odsylacz(const OdsylaczMailto &odsylacz) override
    {
        if (FPoziom)
            FPoziom->NastepnyOdsylacz();
        if (Wylaczone()) {
            FLinia = odsylacz.Linia;
            FZmieniony = false;
            FPominiety = true;
            FBledneWTekscie = false;
            return;
        }
        FLinia = odsylacz.Linia;
        FZmieniony = false;
        FPominiety = false;
        FBledneWTekscie = false;
        FLicznik = 1;
        if (FPoziom) {
            const std::optional<PowodZostawienia> powod = FPoziom->ChronOdsylacz(odsylacz);
            if (!powod) {
                ++FWynik.ZmienioneOdsylacze;
                return;
            }
            FPowodSkryptu = *powod;
        }
        FPowodOdsylacza = FPowodSkryptu;
        FKrok = KrokUrl(odsylacz);
        bool zmieniony = false;
        if (const std::optional<std::string> powod = PrzepiszUrl(odsylacz, FKrok, zmieniony)) {
            FPominiety = true;
            FRaport.Uwaga(FLinia, Wstaw(Tr("%s; odsyłacz pozostawiony bez zmian"), {*powod}));
        }
        FZmieniony = zmieniony;
        FJuzZakodowany = FAdresyUrl.Wszystkie > 0 && FAdresyUrl.Zbierane == 0;
    }

    void InnyUrl(const OdsylaczMailto &url) override
    {
        if (Wylaczone())
            return;
        FPowodSkryptu = PowodZostawienia::OdwolaniaInnyUrl;
        bool zmieniony = false;
        if (const std::optional<std::string> powod = PrzepiszUrl(url, KrokUrl(url), zmieniony))
            FRaport.Uwaga(url.Linia, Wstaw(Tr("%s; adres pozostawiony bez zmian"), {*powod}));
        if (zmieniony)
            ++FWynik.ZmienioneOdsylacze;
    }

    void TekstPoza(std::size_t od, std::size_t do_) override
    {
        if (Wylaczone())
            return;
        FPowodSkryptu = PowodZostawienia::OdwolaniaTekst;
        FWynik.ZmienioneOdsylacze += AdresyWTekscie(od, do_, 0, false);
        ZglosProcenty(od, do_);
    }

    // At the script level each address becomes a protected element, but
    // where a link would change what the element means.
    void TekstWTresci(std::size_t od, std::size_t do_) override
    {
        if (!FPoziom || !FPoziom->WTresci())
            return TekstPoza(od, do_);
        if (Wylaczone())
            return;
        if (MoznaAdres(od, do_, true)) {
            CzytnikZnakow czytnik(FStrona, od, do_, FZestaw, false);
            AdresyZnakowStrony(czytnik, [&](const SzukaczAdresow::Adres &adres) {
                FWynik.ZmienioneOdsylacze += FPoziom->ChronAdres(adres, do_) ? 1 : 0;
            });
        }
        ZglosProcenty(od, do_);
    }

    void Atrybut(const AtrybutZnacznika &atrybut) override
    {
        if (Wylaczone())
            return;
        // The script written with this run is the one the page's integrity value must name.
        if (bool zmieniony = false; FPoziom && FPoziom->Integralnosc(atrybut, zmieniony)) {
            FWynik.ZmienioneOdsylacze += zmieniony ? 1 : 0;
            return;
        }
        FPowodSkryptu = PowodZostawienia::OdwolaniaAtrybut;
        // Address characters need no reference in any kind of quotes.
        FWynik.ZmienioneOdsylacze += AdresyWTekscie(atrybut.WartoscOd, atrybut.WartoscDo, 0, true);
        ZglosProcenty(atrybut.WartoscOd, atrybut.WartoscDo);
    }

    void Pominiecie(bool poczatek) override { FPomijane = poczatek; }

    void Surowy(std::size_t od, std::size_t do_, RodzajSurowego rodzaj) override
    {
        if (rodzaj == RodzajSurowego::Komentarz) {
            CzytajKomentarzWylaczajacy(FStrona.substr(od, do_ - od), FWylaczone);
        }
        if (Wylaczone())
            return;
        static constexpr PowodZostawienia Nazwy[] = {PowodZostawienia::Skrypt, PowodZostawienia::JsonLdPozaNapisem,
                                                     PowodZostawienia::Styl, PowodZostawienia::Komentarz,
                                                     PowodZostawienia::SurowyTekst};
        if (rodzaj != RodzajSurowego::JsonLd)
            return Pozostaw(od, do_, Nazwy[static_cast<int>(rodzaj)]);
        FPowodSkryptu = PowodZostawienia::OdwolaniaJsonLd;
        if (MoznaAdres(od, do_, false)) {
            NapisyJson napisy(FStrona, od);
            AdresyWBajtach(FStrona, od, do_, FZestaw, [&](const SzukaczAdresow::Adres &adres) {
                if (napisy.WNapisie(adres.first, adres.second))
                    AdresWJsonLd(adres.first, adres.second);
                else
                    Zglos(adres.first, adres.second, Nazwy[static_cast<int>(rodzaj)]);
            });
        }
        // A harvester also reads the escapes of JSON strings.
        ZglosProcenty(od, do_, PowodZostawienia::OdwolaniaJsonLd);
    }

    void Cdata(std::size_t od, std::size_t do_) override
    {
        if (!Wylaczone())
            Pozostaw(od, do_, PowodZostawienia::Cdata);
    }

    // A tag's names and markup: what stands outside its values is left.
    void BajtyZnacznika(std::size_t od, std::size_t do_, const std::vector<AtrybutZnacznika> &wartosci) override
    {
        if (FPoziom)
            FPoziom->Znacznik(od, do_, wartosci);
        if (Wylaczone())
            return;
        // Only the bytes between the values, which are few, are read: a
        // long value is not read again.
        const PowodZostawienia gdzie =
            do_ == FStrona.size() ? PowodZostawienia::NiedomknietyZnacznik : PowodZostawienia::Znacznik;
        std::size_t p = od;
        for (const AtrybutZnacznika &wartosc : wartosci) {
            Pozostaw(p, wartosc.WartoscOd, gdzie);
            p = wartosc.WartoscDo;
        }
        Pozostaw(p, do_, gdzie);
    }

    // The link's text: every step-th of its characters, counted over the
    // whole text, written as a reference; references stay as they are.
    void Tekst(std::size_t od, std::size_t do_) override
    {
        if (Wylaczone())
            return;
        if (FPoziom && FPoziom->Chroniony()) {
            if (FPoziom->TrescChroniona(od, do_))
                return;
            // Text the pre-pass did not see as the link's: no link may stand there.
            FPowodSkryptu = PowodZostawienia::OdwolaniaTekst;
            AdresyWTekscie(od, do_, 0, false);
            ZglosProcenty(od, do_);
            return;
        }
        // A link whose addresses are all written with references already
        // is done: its text is not encoded again, but for plain addresses.
        // So is one whose URL is left: its addresses still are written.
        // At the script level a link's text is only ever written for its addresses, which are then reported.
        FPowodSkryptu = FPowodOdsylacza;
        if (!FOpcje.SzyfrujTresc || FJuzZakodowany || FPominiety || Skrypt()) {
            FZmieniony = AdresyWTekscie(od, do_, FKrok, false) > 0 || FZmieniony;
            ZglosProcenty(od, do_);
            return;
        }
        CzytnikZnakow czytnik(FStrona, od, do_, FZestaw, false);
        for (ZnakStrony znak; czytnik.Nastepny(znak);) {
            // A NUL byte is dropped by the browser: no character to count.
            if (znak.Punkt == 0 && !znak.Odwolanie)
                continue;
            if (znak.BledneBajty) {
                FBledneWTekscie = true;
                continue;
            }
            // "@" too, whatever its place in the count: a plain one would
            // leave an address in the text for a harvester, and for the
            // next run to encode.
            const bool zawsze =
                znak.Punkt == '@' ||
                (znak.Punkt < 0x80 && ZnakiTekstu.find(static_cast<char>(znak.Punkt)) != std::string_view::npos);
            if ((FLicznik == 1 || zawsze) && !znak.Odwolanie && !BezOdwolania(znak.Punkt)) {
                FEdycje.Zamien(znak.Od, znak.Do, "&#" + std::to_string(static_cast<std::uint32_t>(znak.Punkt)) + ";");
                FZmieniony = true;
            }
            if (++FLicznik > FKrok)
                FLicznik = 1;
        }
    }

    void KoniecOdsylacza() override
    {
        if (FPoziom && FPoziom->KoniecOdsylacza())
            return;
        if (FBledneWTekscie)
            FRaport.Uwaga(FLinia, Wstaw(Tr("%s w tekście odsyłacza; te bajty pozostawione bez zmian"),
                                        {OpisNieczytanychBajtow(FZestaw)}));
        if (FZmieniony)
            ++FWynik.ZmienioneOdsylacze;
    }

    void Zakoncz()
    {
        FWynik.Tresc = std::move(FEdycje).Zakoncz();
        if (!FPoziom)
            return;
        FWynik.ElementyOchrony = FPoziom->Elementy();
        FPoziom->Zakoncz(FWynik.Tresc, FWynik.ZmienioneOdsylacze);
    }

private:
    bool Wylaczone() const { return FPomijane || FWylaczone; }

    bool Skrypt() const { return FPoziom.has_value(); }

    // At the script level, an address left with references is reported:
    // a harvester that decodes them still reads it.
    void ZglosOdwolania(std::size_t od, const std::string &utf8)
    {
        if (Skrypt())
            FRaport.Pozostawiony(od, utf8, FPowodSkryptu);
    }

    bool Pominiety(const std::string &utf8) const { return PasujeDoKtoregos(FOpcje.Pomin, utf8); }

    // Reports the address (bytes od..do) as left, where the check finds it.
    void Zglos(std::size_t od, std::size_t do_, PowodZostawienia gdzie)
    {
        if (!Zbierany(od, do_))
            return;
        const std::string adres(FStrona.substr(od, do_ - od));
        if (Pominiety(adres))
            return;
        FRaport.Pozostawiony(od, adres, gdzie);
    }

    // A harvester reads "%40" as "@", as URLs do, but a reader of text or
    // of an attribute other than a mailto URL sees "%40": such an
    // address is no address to write, and is reported as left.
    // At the script level, what decoding reads is reported too: given
    // `zdekodowane`, whatever a harvester decodes, for that reason.
    void ZglosProcenty(std::size_t od, std::size_t do_, std::optional<PowodZostawienia> zdekodowane = std::nullopt)
    {
        ZglosZdekodowane(od, do_, !zdekodowane, zdekodowane.value_or(PowodZostawienia::ProcentyPozaUrl));
        if (FProcent.Od(FStrona, od) >= do_)
            return;
        AdresyZbieracza(od, do_, [&](std::size_t adresOd, std::size_t adresDo) {
            const std::string_view bajty = FStrona.substr(adresOd, adresDo - adresOd);
            const auto procent = std::search(bajty.begin(), bajty.end(), ProcentMalpy.begin(), ProcentMalpy.end(),
                                             [](char a, char b) { return MalaLiteraAscii(a) == b; });
            if (procent != bajty.end())
                Zglos(adresOd, adresDo, PowodZostawienia::ProcentPozaMailto);
        });
    }

    // The script level promises more: what a harvester reads in bytes
    // od..do only once it has decoded references and escapes is reported
    // too (given `procenty`, only what needed a "%" escape decoded: the
    // rewrite reads the references there itself).
    void ZglosZdekodowane(std::size_t od, std::size_t do_, bool procenty, PowodZostawienia powod)
    {
        // Without "%", or where no reference works, "&" and "\\", nothing decodes.
        if (!Skrypt() || (FProcent.Od(FStrona, od) >= do_ &&
                          (procenty || FStrona.substr(od, do_ - od).find_first_of("&\\") == std::string_view::npos)))
            return;
        for (const ZnalezionyAdres &adres : ZnajdzAdresyPoZdekodowaniu(FStrona.substr(od, do_ - od), FZestaw)) {
            const std::string_view bajty = FStrona.substr(od + adres.Od, adres.Do - adres.Od);
            if ((procenty && bajty.find('%') == std::string_view::npos) || !ZnajdzAdresy(bajty, FZestaw).empty() ||
                Pominiety(adres.Adres))
                continue;
            FRaport.Pozostawiony(od + adres.Od, adres.Adres, powod);
        }
    }

    // The addresses the check (ZnajdzAdresy) finds in bytes od..do, its
    // "%40" for "@" too, given to zglos as their bytes; none when the
    // bytes hold neither "@" nor "%".
    template <typename Zglos> void AdresyZbieracza(std::size_t od, std::size_t do_, Zglos zglos)
    {
        if (FMalpa.Od(FStrona, od) >= do_ && FProcent.Od(FStrona, od) >= do_)
            return;
        for (const ZnalezionyAdres &adres : ZnajdzAdresy(FStrona.substr(od, do_ - od), FZestaw))
            zglos(od + adres.Od, od + adres.Do);
    }

    // Reports the addresses of bytes od..do where no reference works as left.
    void Pozostaw(std::size_t od, std::size_t do_, PowodZostawienia gdzie)
    {
        AdresyZbieracza(od, do_, [&](std::size_t adresOd, std::size_t adresDo) { Zglos(adresOd, adresDo, gdzie); });
        ZglosZdekodowane(od, do_, false, gdzie);
    }

    // An address (bytes od..do) in a JSON-LD string: every step-th
    // character becomes a \u escape, which JSON reads as the same character.
    void AdresWJsonLd(std::size_t od, std::size_t do_)
    {
        const std::string adres(FStrona.substr(od, do_ - od));
        if (!FOpcje.Pomin.empty() && Pominiety(adres))
            return;
        ZglosOdwolania(od, adres);
        // Apart from the other draws: once escaped, these are no longer found at all.
        const int krok = Krok("\\u" + adres);
        if (!Zbierany(od, do_))
            return;
        std::string &nowe = FEdycje.Zacznij(od);
        for (const bool malpa : {false, true}) {
            FEdycje.ZacznijOdNowa();
            int licznik = 1;
            for (std::size_t p = od; p < do_; ++p) {
                const auto bajt = static_cast<unsigned char>(FStrona[p]);
                if ((licznik == 1 || (malpa && bajt == '@')) && bajt < 0x80) {
                    char ucieczka[8];
                    std::snprintf(ucieczka, sizeof ucieczka, "\\u%04x", bajt);
                    nowe += ucieczka;
                } else {
                    nowe += static_cast<char>(bajt);
                }
                // A character's continuation bytes are not counted.
                if ((bajt & 0xC0) != 0x80 && ++licznik > krok)
                    licznik = 1;
            }
            if (!ZbieraczZnajdzie(FEdycje.Nowe(), FZestaw))
                break;
        }
        if (FEdycje.Skoncz(do_))
            ++FWynik.ZmienioneOdsylacze;
    }

    // The step for the address whose characters are `klucz`: drawn from the
    // seed, the address and how many of the page's places held it before,
    // all of which a rewrite keeps, so a second run draws the same.
    int Krok(const std::string &klucz) { return FKroki.Krok(klucz); }

    // The step for a mailto URL, drawn from the characters of its lists of addresses.
    int KrokUrl(const OdsylaczMailto &url)
    {
        if (FOpcje.Krok != 0)
            return FOpcje.Krok;
        std::string klucz = "mailto:";
        CzytajAdresyMailto(
            FStrona, FZestaw, url,
            [&](const ZnakStrony &z, bool wLiscie) {
                if (wLiscie)
                    DopiszUtf8(klucz, z.Punkt);
            },
            [](std::size_t, std::size_t) {});
        return Krok(klucz);
    }

    // Whether a harvester finds an address that starts in the bytes
    // written since Zacznij, read with the page's bytes after do up to
    // the next byte no address holds.
    bool ZbieraczZnajdzieZDalszymi(std::size_t do_)
    {
        const std::size_t granica = std::min(FStrona.find_first_of(GraniceAdresu, do_), FStrona.size());
        const std::string_view nowe = FEdycje.Nowe();
        const std::string razem = std::string(nowe).append(FStrona.substr(do_, granica - do_));
        bool jest = false;
        AdresyWBajtach(razem, 0, razem.size(), FZestaw,
                       [&](const SzukaczAdresow::Adres &adres) { jest = jest || adres.first < nowe.size(); });
        return jest;
    }

    // Whether the check (ZnajdzAdresy) reports an address in the bytes
    // od..do: only that is written again, so that an address written with
    // references already, by this program or another, keeps its bytes. No
    // address holds a byte of GraniceAdresu, so the harvester reads the
    // piece of the page between them as it reads the whole page; the last piece read is kept for the next
    // address, which is mostly in it or after it.
    bool Zbierany(std::size_t od, std::size_t do_)
    {
        if (od < FKawalek.Od || do_ > FKawalek.Do) {
            const std::size_t granica = od == 0 ? std::string_view::npos : FStrona.find_last_of(GraniceAdresu, od - 1);
            FKawalek.Od = granica == std::string_view::npos ? 0 : granica + 1;
            FKawalek.Do = std::min(FStrona.find_first_of(GraniceAdresu, do_), FStrona.size());
            FKawalek.Adresy.clear();
            for (const ZnalezionyAdres &adres :
                 ZnajdzAdresy(FStrona.substr(FKawalek.Od, FKawalek.Do - FKawalek.Od), FZestaw))
                FKawalek.Adresy.emplace_back(FKawalek.Od + adres.Od, FKawalek.Od + adres.Do);
        }
        const auto pierwszy =
            std::partition_point(FKawalek.Adresy.begin(), FKawalek.Adresy.end(),
                                 [&](const SzukaczAdresow::Adres &adres) { return adres.second <= od; });
        return pierwszy != FKawalek.Adresy.end() && pierwszy->first < do_;
    }

    // Whether the bytes od..do can hold an address, which has an "@": the
    // byte itself, or where references are read, one of them. Most text
    // has neither and is not read as characters at all.
    bool MoznaAdres(std::size_t od, std::size_t do_, bool odwolania)
    {
        if (FMalpa.Od(FStrona, od) < do_)
            return true;
        if (!odwolania)
            return false;
        // Without an @ byte, only a reference that means @ can make one;
        // a long text of other references is not read character by character.
        for (std::size_t i = FAmpersand.Od(FStrona, od); i < do_;
             i = static_cast<std::size_t>(std::find(FStrona.begin() + i + 1, FStrona.begin() + do_, '&') -
                                          FStrona.begin()))
            if (OdwolanieDoMalpy(FStrona.substr(i + 1, do_ - i - 1)))
                return true;
        return false;
    }

    // Whether a reference (the bytes after its "&") may mean @: "&#64",
    // "&#x40" with any leading zeros, or "&commat".
    static bool OdwolanieDoMalpy(std::string_view dalej)
    {
        if (dalej.starts_with("commat"))
            return true;
        if (!dalej.starts_with('#'))
            return false;
        dalej.remove_prefix(1);
        const bool szesnastkowo = !dalej.empty() && (dalej[0] == 'x' || dalej[0] == 'X');
        if (szesnastkowo)
            dalej.remove_prefix(1);
        std::uint32_t wartosc = 0;
        for (const char bajt : dalej) {
            const int cyfra = szesnastkowo || (bajt >= '0' && bajt <= '9') ? WartoscSzesnastkowa(bajt) : -1;
            if (cyfra < 0)
                break;
            wartosc = std::min<std::uint32_t>(wartosc * (szesnastkowo ? 16 : 10) + static_cast<std::uint32_t>(cyfra),
                                              0x110000);
        }
        return wartosc == '@';
    }

    // Where a byte stands next in the page. Each answer holds until that
    // place, and the scan asks in the page's order, so the page is searched
    // about once however many places it has.
    class Nastepny final
    {
    public:
        explicit Nastepny(char bajt) : FBajt(bajt) {}
        // Its first place at or after od, or the page's size.
        std::size_t Od(std::string_view strona, std::size_t od)
        {
            if (od < FOd || od > FMiejsce) {
                const void *miejsce = std::memchr(strona.data() + od, FBajt, strona.size() - od);
                FOd = od;
                FMiejsce = miejsce ? static_cast<std::size_t>(static_cast<const char *>(miejsce) - strona.data())
                                   : strona.size();
            }
            return FMiejsce;
        }

    private:
        char FBajt;
        std::size_t FOd = 1, FMiejsce = 0; // no answer yet
    };

    // Appends the character of a mailto URL's address in Windows-1250;
    // why it cannot be, or nothing.
    std::optional<std::string> DopiszCp1250(std::string &adres, const ZnakStrony &znak) const
    {
        if (znak.BledneBajty)
            return Wstaw(Tr("%s w adresie"), {OpisNieczytanychBajtow(FZestaw)});
        for (const char32_t punkt : {znak.Punkt, znak.Drugi}) {
            if (punkt == znak.Drugi && punkt == 0)
                break;
            const std::optional<unsigned char> bajt = UnicodeNaCp1250(punkt);
            if (!bajt)
                return Wstaw(Tr("znak %s spoza Windows-1250 w adresie"), {NumerZnaku(punkt)});
            if (BezOdwolania(punkt))
                return Wstaw(Tr("znak %s w adresie nie ma odwołania znakowego"), {NumerZnaku(punkt)});
            adres += static_cast<char>(*bajt);
        }
        return std::nullopt;
    }

    // Writes every address of a mailto URL again with the step: those of
    // its path (separated by commas) and of its to, cc and bcc fields as
    // the link's coding does, those of its other fields as an attribute's.
    // The other bytes of the value stay. Why the URL is left as it was (a
    // byte of its addresses that is no character), or nothing. The URL is read a few times over rather than kept, so
    // that a long one costs no more memory than its longest address.
    std::optional<std::string> PrzepiszUrl(const OdsylaczMailto &url, int krok, bool &zmieniony)
    {
        zmieniony = false;
        FAdresyUrl = {};
        std::optional<std::string> powod;
        bool bledneBajty = false;
        std::string znak;
        CzytajAdresyMailto(
            FStrona, FZestaw, url,
            [&](const ZnakStrony &z, bool wLiscie) {
                znak.clear();
                if (wLiscie && !powod)
                    powod = DopiszCp1250(znak, z);
                bledneBajty = bledneBajty || (wLiscie && z.BledneBajty);
            },
            [](std::size_t, std::size_t) {});
        if (bledneBajty)
            return Wstaw(Tr("%s w adresie"), {OpisNieczytanychBajtow(FZestaw)});
        // An address the link's coding cannot take (a character outside
        // Windows-1250 or without a reference of its own) is still read
        // by the parser as any attribute's: written as such.
        if (powod) {
            const std::size_t poMailto = KoniecMailto(FStrona, url.WartoscOd, url.WartoscDo);
            zmieniony = AdresyWTekscie(poMailto, url.WartoscDo, 0, true) > 0;
            ZglosProcenty(poMailto, url.WartoscDo);
            return std::nullopt;
        }
        const std::string_view znakiAtrybutu = url.Cudzyslow == '"'    ? ZnakiWCudzyslowie
                                               : url.Cudzyslow == '\'' ? ZnakiWApostrofach
                                                                       : ZnakiBezCudzyslowu;
        // The other fields (subject, body, the fragment) are read by the
        // parser as any attribute is: their addresses are written as those
        // of an attribute, in the order of the URL.
        std::size_t reszta = KoniecMailto(FStrona, url.WartoscOd, url.WartoscDo);
        const auto przepiszReszte = [&](std::size_t do_) {
            if (reszta >= do_)
                return;
            zmieniony = AdresyWTekscie(reszta, do_, 0, true) > 0 || zmieniony;
            ZglosProcenty(reszta, do_);
        };
        CzytajAdresyMailto(
            FStrona, FZestaw, url, [](const ZnakStrony &, bool) {},
            [&](std::size_t od, std::size_t do_) {
                przepiszReszte(od);
                reszta = do_;
                std::string adres;
                CzytnikZnakow czytnik(FStrona, od, url.WartoscDo, FZestaw, true);
                for (ZnakStrony z; czytnik.Nastepny(z) && z.Od < do_;)
                    DopiszCp1250(adres, z);
                if (!FOpcje.Pomin.empty() && Pominiety(Cp1250NaUtf8(adres)))
                    return;
                if (Skrypt())
                    ZglosOdwolania(od, Cp1250NaUtf8(adres));
                ++FAdresyUrl.Wszystkie;
                if (!Zbierany(od, do_))
                    return;
                ++FAdresyUrl.Zbierane;
                // What the page's set cannot hold is written as a reference
                // wherever it stands, and so is CR, which as a byte reads as LF.
                std::string zawsze(znakiAtrybutu);
                zawsze += '\r';
                for (const char c : adres)
                    if (!ZCp1250(std::string_view(&c, 1), FZestaw))
                        zawsze += c;
                std::string &nowe = FEdycje.Zacznij(od);
                nowe += *ZCp1250(ZeSrednikiem(SzyfrujCoNty(adres, krok, zawsze)), FZestaw);
                if (ZbieraczZnajdzie(FEdycje.Nowe(), FZestaw)) {
                    FEdycje.ZacznijOdNowa();
                    nowe += *ZCp1250(ZeSrednikiem(SzyfrujCoNty(adres, krok, zawsze + "@%")), FZestaw);
                }
                zmieniony = FEdycje.Skoncz(do_) || zmieniony;
            });
        przepiszReszte(url.WartoscDo);
        return std::nullopt;
    }

    // Writes the addresses in the characters of a text (bytes od..do) again
    // with the step (0: one drawn for each), counted afresh for each; the
    // other characters stay as written. How many changed. The text is read
    // once to find them and each address once more to write it: nothing
    // of the text is kept.
    int AdresyWTekscie(std::size_t od, std::size_t do_, int krok, bool wAtrybucie)
    {
        if (!MoznaAdres(od, do_, true))
            return 0;
        int zmienione = 0;
        CzytnikZnakow czytnik(FStrona, od, do_, FZestaw, wAtrybucie);
        AdresyZnakowStrony(czytnik, [&](const SzukaczAdresow::Adres &adres) {
            zmienione += PrzepiszAdres(adres, do_, krok, wAtrybucie);
        });
        return zmienione;
    }

    // Writes an address of a text (whose bytes end at koniecTekstu) again,
    // as AdresyWTekscie does. 1 when it changed.
    int PrzepiszAdres(const SzukaczAdresow::Adres &adres, std::size_t koniecTekstu, int krok, bool wAtrybucie)
    {
        const auto znaki = [&](auto zrob) {
            CzytnikZnakow czytnik(FStrona, adres.first, koniecTekstu, FZestaw, wAtrybucie);
            for (ZnakStrony znak; czytnik.Nastepny(znak) && znak.Od < adres.second;)
                zrob(znak);
        };
        int krokAdresu = krok;
        if (!FOpcje.Pomin.empty() || krok == 0 || Skrypt()) {
            std::string utf8;
            znaki([&](const ZnakStrony &znak) { DopiszUtf8(utf8, znak.Punkt); });
            if (Pominiety(utf8))
                return 0;
            ZglosOdwolania(adres.first, utf8);
            if (krok == 0)
                krokAdresu = Krok(utf8);
        }
        if (!Zbierany(adres.first, adres.second))
            return 0;
        std::string &nowe = FEdycje.Zacznij(adres.first);
        // A harvester may still find a tail such as "l@mn.op" in what the
        // step leaves, then the "@" is encoded too; or the last character
        // may start an address with an "@" that follows ("...b" and
        // "@cd.ef"), then that character is encoded as well.
        for (const int proba : {0, 1, 2}) {
            FEdycje.ZacznijOdNowa();
            int licznik = 1;
            znaki([&](const ZnakStrony &znak) {
                const bool zawsze = (proba >= 1 && znak.Punkt == '@') || (proba == 2 && znak.Do == adres.second);
                if ((licznik == 1 || zawsze) && !BezOdwolania(znak.Punkt))
                    nowe.append("&#").append(std::to_string(static_cast<std::uint32_t>(znak.Punkt))).append(";");
                else
                    nowe.append(FStrona.substr(znak.Od, znak.Do - znak.Od));
                if (++licznik > krokAdresu)
                    licznik = 1;
            });
            if (!ZbieraczZnajdzieZDalszymi(adres.second))
                break;
        }
        return FEdycje.Skoncz(adres.second) ? 1 : 0;
    }

    std::string_view FStrona;
    ZestawZnakow FZestaw;
    const OpcjePrzepisywania &FOpcje;
    std::uint32_t FZiarno;
    WynikPrzepisania &FWynik;
    Edycje FEdycje{FStrona};
    // The link being read.
    unsigned FLinia = 0;
    int FKrok = 1;
    int FLicznik = 1;
    bool FZmieniony = false;
    bool FPominiety = false;
    bool FBledneWTekscie = false;
    bool FJuzZakodowany = false;
    struct
    {
        int Wszystkie, Zbierane; // but for those matching Pomin
    } FAdresyUrl{};
    // Left alone: inside an element marked so, between the comments.
    bool FPomijane = false;
    bool FWylaczone = false;
    RaportPrzepisania FRaport{FStrona, FWynik.Pozostawione, FWynik.Uwagi};
    Nastepny FMalpa{'@'}, FAmpersand{'&'}, FProcent{'%'};
    struct
    {
        std::size_t Od = 1, Do = 0;                // none read yet
        std::vector<SzukaczAdresow::Adres> Adresy; // the check's finds in it, in order
    } FKawalek;
    KrokiStrony FKroki{FOpcje.Krok, FZiarno};
    // The script level.
    PowodZostawienia FPowodSkryptu = PowodZostawienia::OdwolaniaTekst; // why the addresses now written keep references
    PowodZostawienia FPowodOdsylacza = PowodZostawienia::OdwolaniaTekst; // why those of the link being read do
    std::optional<PoziomSkryptu> FPoziom;                                // at the script level
};

// Only whether the page holds a mailto URL or an address in its text.
class Wykrywacz final : public ObserwatorSkanu
{
public:
    explicit Wykrywacz(std::string_view strona) : FStrona(strona) {}
    void Odsylacz(const OdsylaczMailto &) override { Jest = true; }
    void InnyUrl(const OdsylaczMailto &) override { Jest = true; }
    void Tekst(std::size_t od, std::size_t do_) override { TekstPoza(od, do_); }
    void TekstPoza(std::size_t od, std::size_t do_) override
    {
        SzukaczAdresow szukacz;
        CzytnikZnakow czytnik(FStrona, od, do_, ZestawZnakow::Windows1250, false);
        for (ZnakStrony znak; !Jest && czytnik.Nastepny(znak);)
            Jest = szukacz.Dodaj(znak.Punkt, znak.Od, znak.Do);
        Jest = Jest || szukacz.Zakoncz();
    }
    void KoniecOdsylacza() override {}
    bool Jest = false;

private:
    std::string_view FStrona;
};

// Whether the bytes are binary data named as a page (an image, an archive),
// which would be "rewritten" wherever they happen to spell an address: a
// page's text holds no control characters beyond white space and ESC, while
// compressed data has one byte in ten among them. A stray one is a page's.
bool DaneBinarne(std::string_view strona)
{
    const std::string_view poczatek = strona.substr(0, 8192);
    const auto sterujace = std::count_if(poczatek.begin(), poczatek.end(), [](char znak) {
        const auto bajt = static_cast<unsigned char>(znak);
        return bajt < 0x20 && bajt != '\t' && bajt != '\n' && bajt != '\f' && bajt != '\r' && bajt != 0x1B;
    });
    return sterujace >= 4 && static_cast<std::size_t>(sterujace) * 64 >= poczatek.size();
}

} // namespace

WynikPrzepisania PrzepiszStrone(std::string_view strona, const OpcjePrzepisywania &opcje, std::uint32_t ziarno)
{
    WynikPrzepisania wynik;
    const ZestawStrony zestaw = RozpoznajZestaw(strona);
    if (zestaw.Wynik != ZestawStrony::Rodzaj::Znany) {
        // A UTF-16 page's links cannot be seen in its bytes: reported whatever it holds.
        if (zestaw.Wynik == ZestawStrony::Rodzaj::Utf16) {
            wynik.Blad = Wstaw(Tr("%s; pozostawiona bez zmian"), {PowodNieczytelnosci(zestaw)});
            return wynik;
        }
        Wykrywacz wykrywacz(strona);
        Skanuj(strona, wykrywacz);
        if (wykrywacz.Jest)
            wynik.Blad = Wstaw(Tr("%s; strona pozostawiona bez zmian"), {PowodNieczytelnosci(zestaw)});
        return wynik;
    }
    if (DaneBinarne(strona)) {
        wynik.Blad = Tr("dane binarne (bajty sterujące), nie strona HTML; pozostawiona bez zmian");
        return wynik;
    }
    Przepisywacz przepisywacz(strona, zestaw.Zestaw, opcje, ziarno, wynik);
    Skanuj(strona, przepisywacz);
    przepisywacz.Zakoncz();
    // Longer links before the declaration can push it past the bytes that
    // the pre-scan reads, and the page would read in another set.
    if (!wynik.Tresc)
        return wynik;
    const ZestawStrony nowy = RozpoznajZestaw(*wynik.Tresc);
    if (nowy.Wynik != zestaw.Wynik || nowy.Zestaw != zestaw.Zestaw || nowy.Nazwa != zestaw.Nazwa ||
        nowy.Skad != zestaw.Skad) {
        wynik = WynikPrzepisania{};
        wynik.Blad = Tr("po przepisaniu deklaracja zestawu znaków przesunęłaby się względem pierwszych 1024 bajtów i "
                        "strona czytałaby się w innym zestawie; pozostawiona bez zmian");
    }
    return wynik;
}
