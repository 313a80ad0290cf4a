#include "pages/Przepisywanie.h"

#include "coding/Cp1250.h"
#include "coding/Iso88592.h"
#include "coding/Kodowanie.h"
#include "coding/NumerZnaku.h"
#include "coding/TekstAscii.h"
#include "pages/AdresyWTekscie.h"
#include "pages/Skaner.h"
#include "pages/SzyfrowanieNaStronie.h"
#include "pages/WzorzecAdresu.h"
#include "pages/ZestawZnakow.h"
#include "pages/ZnakiStrony.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The controls U+0080..U+009F: a numeric reference to most of them reads
// as a Windows-1252 character, so they stay as written.
bool BezOdwolania(char32_t znak) { return znak >= 0x80 && znak <= 0x9F; }

// How many characters of a text are read before its addresses are sought.
constexpr std::size_t OknoZnakow = 64 * 1024;

// Writes the page again as the scan goes: the page's bytes up to each
// change, then the change. Nothing of the page is copied before the first
// change, nor at all when nothing changes.
class Przepisywacz final : public ObserwatorSkanu
{
public:
    Przepisywacz(std::string_view strona, ZestawZnakow zestaw, const OpcjePrzepisywania &opcje,
                 const ZrodloLosowe &losuj, WynikPrzepisania &wynik)
        : FStrona(strona), FZestaw(zestaw), FOpcje(opcje), FLosuj(losuj), FWynik(wynik)
    {
    }

    void Odsylacz(const OdsylaczMailto &odsylacz) override
    {
        if (Wylaczone()) {
            FLinia = odsylacz.Linia;
            FZmieniony = false;
            FPominiety = true;
            FBledneWTekscie = false;
            FSrednik = false;
            return;
        }
        FLinia = odsylacz.Linia;
        FZmieniony = false;
        FPominiety = false;
        FBledneWTekscie = false;
        FSrednik = false;
        FLicznik = 1;
        FKrok = Krok();
        bool zmieniony = false;
        if (const std::optional<std::string> powod = PrzepiszUrl(odsylacz, FKrok, zmieniony)) {
            FPominiety = true;
            Uwaga(FLinia, *powod + "; odsyłacz pozostawiony bez zmian");
        }
        FZmieniony = zmieniony;
    }

    void InnyUrl(const OdsylaczMailto &url) override
    {
        if (Wylaczone())
            return;
        bool zmieniony = false;
        if (const std::optional<std::string> powod = PrzepiszUrl(url, Krok(), zmieniony))
            Uwaga(url.Linia, *powod + "; adres pozostawiony bez zmian");
        if (zmieniony)
            ++FWynik.ZmienioneOdsylacze;
    }

    void TekstPoza(std::size_t od, std::size_t do_) override
    {
        if (!Wylaczone())
            FWynik.ZmienioneOdsylacze += AdresyWTekscie(od, do_, 0, false);
    }

    void Atrybut(std::size_t od, std::size_t do_, char) override
    {
        // Address characters need no reference in any kind of quotes.
        if (!Wylaczone())
            FWynik.ZmienioneOdsylacze += AdresyWTekscie(od, do_, 0, true);
    }

    void Pominiecie(bool poczatek) override { FPomijane = poczatek; }

    void Surowy(std::size_t od, std::size_t do_, RodzajSurowego rodzaj) override
    {
        if (rodzaj == RodzajSurowego::Komentarz) {
            const std::string_view komentarz = FStrona.substr(od, do_ - od);
            if (komentarz.find("zaveron:wylacz") != std::string_view::npos)
                FWylaczone = true;
            else if (komentarz.find("zaveron:wlacz") != std::string_view::npos)
                FWylaczone = false;
        }
        if (Wylaczone() || !MoznaAdres(od, do_, false))
            return;
        const std::vector<bool> wNapisie = rodzaj == RodzajSurowego::JsonLd ? NapisyJson(od, do_) : std::vector<bool>{};
        // In windows, as a text's characters are read.
        for (std::size_t okno = od; okno < do_;) {
            std::size_t koniec = std::min(do_, okno + OknoZnakow);
            while (koniec < do_ && ZnakAdresu(BajtJakoZnak(FStrona[koniec - 1])))
                ++koniec;
            for (const auto &[pierwszy, ostatni] : AdresyWZnakach(BajtyJakoZnaki(okno, koniec))) {
                if (rodzaj == RodzajSurowego::JsonLd)
                    AdresWJsonLd(okno + pierwszy, okno + ostatni, od, wNapisie);
                else
                    Pozostaw(okno + pierwszy, okno + ostatni, rodzaj);
            }
            okno = koniec;
        }
    }

    // The link's text: every step-th of its characters, counted over the
    // whole text, written as a reference; references stay as they are.
    void Tekst(std::size_t od, std::size_t do_) override
    {
        if (Wylaczone())
            return;
        if (!FOpcje.SzyfrujTresc) {
            FZmieniony = AdresyWTekscie(od, do_, FKrok, false) > 0 || FZmieniony;
            return;
        }
        if (FPominiety)
            return;
        CzytnikZnakow czytnik(FStrona, od, do_, FZestaw, false);
        for (ZnakStrony znak; czytnik.Nastepny(znak);) {
            // A NUL byte is dropped by the browser: no character to count.
            if (znak.Punkt == 0 && !znak.Odwolanie)
                continue;
            if (znak.BledneBajty) {
                FBledneWTekscie = true;
                continue;
            }
            if (FSrednik) {
                *FWynik.Tresc += ';';
                FSrednik = false;
            }
            const bool zawsze =
                znak.Punkt < 0x80 && ZnakiTekstu.find(static_cast<char>(znak.Punkt)) != std::string_view::npos;
            if ((FLicznik == 1 || zawsze) && !znak.Odwolanie && !BezOdwolania(znak.Punkt)) {
                Zamien(znak.Od, znak.Do, "&#" + std::to_string(static_cast<std::uint32_t>(znak.Punkt)));
                FZmieniony = true;
                FSrednik = true;
            }
            if (++FLicznik > FKrok)
                FLicznik = 1;
        }
    }

    void KoniecOdsylacza() override
    {
        if (FBledneWTekscie)
            Uwaga(FLinia, "nieprawidłowe bajty UTF-8 w tekście odsyłacza; te bajty pozostawione bez zmian");
        if (FZmieniony)
            ++FWynik.ZmienioneOdsylacze;
        FSrednik = false;
    }

    void Zakoncz()
    {
        if (FWynik.Tresc)
            FWynik.Tresc->append(FStrona.substr(FSkopiowane));
    }

private:
    bool Wylaczone() const { return FPomijane || FWylaczone; }

    bool Pominiety(const std::string &utf8) const
    {
        for (const std::string &wzor : FOpcje.Pomin)
            if (PasujeDoWzorca(wzor, utf8))
                return true;
        return false;
    }

    // The bytes as characters where references do not work: one for each
    // byte, those past ASCII as letters, so that a harvester's pattern
    // finds the same bytes.
    std::u32string BajtyJakoZnaki(std::size_t od, std::size_t do_) const
    {
        std::u32string punkty;
        punkty.reserve(do_ - od);
        for (std::size_t p = od; p < do_; ++p)
            punkty += BajtJakoZnak(FStrona[p]);
        return punkty;
    }

    static char32_t BajtJakoZnak(char bajt)
    {
        return static_cast<unsigned char>(bajt) < 0x80 ? char32_t{static_cast<unsigned char>(bajt)} : U'\u00C0';
    }

    // Whether a harvester still finds an address in bytes written for one:
    // a large step can leave a tail such as "l@mn.op" plain, and then the
    // "@" is encoded too.
    static bool ZbieraczZnajdzie(std::string_view bajty)
    {
        std::u32string punkty;
        punkty.reserve(bajty.size());
        for (const char bajt : bajty)
            punkty += BajtJakoZnak(bajt);
        return !AdresyWZnakach(punkty).empty();
    }

    unsigned LiniaLf(std::size_t pozycja)
    {
        if (pozycja < FLiczoneLf)
            return FLiniaLf;
        for (const char *lf = FStrona.data() + FLiczoneLf, *do_ = FStrona.data() + pozycja;
             (lf = static_cast<const char *>(std::memchr(lf, '\n', do_ - lf))); ++lf)
            ++FLiniaLf;
        FLiczoneLf = pozycja;
        return FLiniaLf;
    }

    void Pozostaw(std::size_t od, std::size_t do_, RodzajSurowego rodzaj)
    {
        const std::string adres(FStrona.substr(od, do_ - od));
        if (Pominiety(adres))
            return;
        static constexpr const char *Nazwy[] = {"skrypt", "JSON-LD poza napisem", "styl", "komentarz", "surowy tekst"};
        FWynik.Pozostawione.push_back(std::to_string(LiniaLf(od)) + ": " + adres +
                                      ": nie można zakodować: " + Nazwy[static_cast<int>(rodzaj)]);
    }

    // Where JSON strings stand in the bytes od..do: a bit for each byte
    // inside one, but for their escapes.
    std::vector<bool> NapisyJson(std::size_t od, std::size_t do_) const
    {
        std::vector<bool> wNapisie(do_ - od);
        bool napis = false;
        for (std::size_t p = od; p < do_; ++p) {
            const char c = FStrona[p];
            // An escape is no character of an address: one that would
            // start with its second byte cannot be written again.
            if (napis && c == '\\') {
                ++p;
                continue;
            }
            if (c == '"')
                napis = !napis;
            else
                wNapisie[p - od] = napis;
        }
        return wNapisie;
    }

    // An address (bytes od..do) in JSON-LD that begins at poczatek, whose
    // strings are wNapisie: inside a JSON string every step-th character
    // becomes a \u escape, which JSON reads as the same character; outside
    // one nothing works.
    void AdresWJsonLd(std::size_t od, std::size_t do_, std::size_t poczatek, const std::vector<bool> &wNapisie)
    {
        bool caly = true;
        for (std::size_t i = od; i < do_; ++i)
            caly = caly && wNapisie[i - poczatek];
        if (!caly) {
            Pozostaw(od, do_, RodzajSurowego::JsonLd);
            return;
        }
        if (Pominiety(std::string(FStrona.substr(od, do_ - od))))
            return;
        const int krok = Krok();
        std::string nowe;
        for (const bool malpa : {false, true}) {
            nowe.clear();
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
            if (!ZbieraczZnajdzie(nowe))
                break;
        }
        if (Zamien(od, do_, nowe))
            ++FWynik.ZmienioneOdsylacze;
    }

    int Krok() const { return FOpcje.Krok != 0 ? FOpcje.Krok : LosujKrok(FLosuj); }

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
            const int cyfra = bajt >= '0' && bajt <= '9'                   ? bajt - '0'
                              : szesnastkowo && bajt >= 'a' && bajt <= 'f' ? bajt - 'a' + 10
                              : szesnastkowo && bajt >= 'A' && bajt <= 'F' ? bajt - 'A' + 10
                                                                           : -1;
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

    // Writes every address of a mailto URL again with the step: those of
    // its path (separated by commas) and of its to, cc and bcc fields. The
    // other bytes of the value stay. Why the URL is left as it was, or
    // nothing.
    std::optional<std::string> PrzepiszUrl(const OdsylaczMailto &url, int krok, bool &zmieniony)
    {
        const std::vector<ZnakStrony> &znaki = ZnakiUrla(url);
        const std::vector<std::pair<std::size_t, std::size_t>> adresy = AdresyUrla(znaki);
        // Each address in the page's set, or why one cannot be.
        std::vector<std::string> nowe;
        const std::string_view znakiAtrybutu = url.Cudzyslow == '"'    ? ZnakiWCudzyslowie
                                               : url.Cudzyslow == '\'' ? ZnakiWApostrofach
                                                                       : ZnakiBezCudzyslowu;
        std::vector<bool> pominiete;
        for (const auto &[od, do_] : adresy) {
            std::string adres;
            for (std::size_t i = od; i < do_; ++i) {
                const ZnakStrony &znak = znaki[i];
                if (znak.BledneBajty)
                    return "nieprawidłowe bajty UTF-8 w adresie";
                for (const char32_t punkt : {znak.Punkt, znak.Drugi}) {
                    if (punkt == znak.Drugi && punkt == 0)
                        break;
                    const std::optional<unsigned char> bajt = UnicodeNaCp1250(punkt);
                    if (!bajt)
                        return "znak " + NumerZnaku(punkt) + " spoza Windows-1250 w adresie";
                    if (BezOdwolania(punkt))
                        return "znak " + NumerZnaku(punkt) + " w adresie nie ma odwołania znakowego";
                    adres += static_cast<char>(*bajt);
                }
            }
            // What the page's set cannot hold is written as a reference
            // wherever it stands, and so is CR, which as a byte reads as LF.
            std::string zawsze(znakiAtrybutu);
            zawsze += '\r';
            if (FZestaw == ZestawZnakow::Iso88592)
                for (const char znak : adres)
                    if (!UnicodeNaIso88592(Cp1250NaUnicode(static_cast<unsigned char>(znak))))
                        zawsze += znak;
            pominiete.push_back(!FOpcje.Pomin.empty() && Pominiety(Cp1250NaUtf8(adres)));
            nowe.push_back(*ZCp1250(SzyfrujCoNty(adres, krok, zawsze), FZestaw));
            if (ZbieraczZnajdzie(nowe.back()))
                nowe.back() = *ZCp1250(SzyfrujCoNty(adres, krok, zawsze + '@'), FZestaw);
        }
        PozostawPozaAdresami(znaki, adresy);
        zmieniony = false;
        for (std::size_t i = 0; i < adresy.size(); ++i)
            if (!pominiete[i])
                zmieniony = Zamien(znaki[adresy[i].first].Od, znaki[adresy[i].second - 1].Do, nowe[i]) || zmieniony;
        return std::nullopt;
    }

    // Addresses in the URL's other fields (subject, body) keep their bytes:
    // reported as left.
    void PozostawPozaAdresami(const std::vector<ZnakStrony> &znaki,
                              const std::vector<std::pair<std::size_t, std::size_t>> &adresy)
    {
        std::u32string punkty;
        for (const ZnakStrony &znak : znaki)
            punkty += znak.Drugi ? U' ' : znak.Punkt;
        for (const auto &[od, do_] : adresy)
            for (std::size_t i = od; i < do_; ++i)
                punkty[i] = U' ';
        for (const auto &[od, do_] : AdresyWZnakach(punkty)) {
            std::string adres;
            for (std::size_t i = od; i < do_; ++i)
                DopiszUtf8(adres, punkty[i]);
            if (!Pominiety(adres))
                FWynik.Pozostawione.push_back(std::to_string(LiniaLf(znaki[od].Od)) + ": " + adres +
                                              ": nie można zakodować: inne pole odsyłacza mailto");
        }
    }

    // The characters of a mailto URL's value after "mailto:".
    const std::vector<ZnakStrony> &ZnakiUrla(const OdsylaczMailto &url)
    {
        FZnakiUrla.clear();
        CzytnikZnakow czytnik(FStrona, KoniecMailto(FStrona, url.WartoscOd, url.WartoscDo), url.WartoscDo, FZestaw,
                              true);
        for (ZnakStrony znak; czytnik.Nastepny(znak);)
            FZnakiUrla.push_back(znak);
        return FZnakiUrla;
    }

    // Where its addresses stand among the characters of a URL's value: the
    // path up to "?" and the values of the fields to, cc and bcc up to "&"
    // or "#", split at commas, without the spaces around them.
    static std::vector<std::pair<std::size_t, std::size_t>> AdresyUrla(const std::vector<ZnakStrony> &znaki)
    {
        std::vector<std::pair<std::size_t, std::size_t>> adresy;
        const auto lista = [&](std::size_t od, std::size_t do_) {
            for (std::size_t p = od; p <= do_; ++p) {
                if (p < do_ && znaki[p].Punkt != ',')
                    continue;
                std::size_t a = od, b = p;
                while (a < b && znaki[a].Punkt == ' ')
                    ++a;
                while (b > a && znaki[b - 1].Punkt == ' ')
                    --b;
                if (a < b)
                    adresy.emplace_back(a, b);
                od = p + 1;
            }
        };
        const auto koniec = [&](std::size_t od, std::u32string_view konce) {
            while (od < znaki.size() && (znaki[od].Drugi != 0 || konce.find(znaki[od].Punkt) == std::u32string::npos))
                ++od;
            return od;
        };
        std::size_t p = koniec(0, U"?");
        lista(0, p);
        const std::size_t fragment = koniec(p, U"#");
        while (p < fragment) {
            const std::size_t pole = p + 1;
            p = koniec(pole, U"&#");
            const std::size_t rownosc = koniec(pole, U"=&#");
            if (rownosc >= p)
                continue;
            std::string nazwa;
            for (std::size_t i = pole; i < rownosc; ++i)
                nazwa += znaki[i].Punkt < 0x80 && znaki[i].Drugi == 0
                             ? MalaLiteraAscii(static_cast<char>(znaki[i].Punkt))
                             : '?';
            if (nazwa == "to" || nazwa == "cc" || nazwa == "bcc")
                lista(rownosc + 1, p);
        }
        return adresy;
    }

    // Writes the addresses in the characters of a text (bytes od..do) again
    // with the step (0: one drawn for each), counted afresh for each; the
    // other characters stay as written. How many changed.
    int AdresyWTekscie(std::size_t od, std::size_t do_, int krok, bool wAtrybucie)
    {
        if (!MoznaAdres(od, do_, true))
            return 0;
        std::vector<ZnakStrony> &znaki = FZnakiTekstu;
        std::vector<char32_t> &punkty = FPunktyTekstu;
        znaki.clear();
        punkty.clear();
        int zmienione = 0;
        CzytnikZnakow czytnik(FStrona, od, do_, FZestaw, wAtrybucie);
        // Each character is read in its place: copying it there from the
        // stack took about a fifth of the time of a text full of addresses.
        while (czytnik.Nastepny(znaki.emplace_back())) {
            const ZnakStrony &znak = znaki.back();
            // A reference that names two characters is no part of an address.
            punkty.push_back(znak.Drugi ? U' ' : znak.Punkt);
            // The text is read in windows, so that a long one costs no more
            // than a window. A window ends only after a character that no
            // address holds: the addresses are then those of the whole text.
            // A run of address characters longer than a window makes it grow.
            if (punkty.size() >= OknoZnakow && !ZnakAdresu(punkty.back())) {
                zmienione += AdresyWOknie(krok);
                znaki.clear();
                punkty.clear();
            }
        }
        znaki.pop_back();
        return zmienione + AdresyWOknie(krok);
    }

    // Writes the addresses in the window of characters read again, as
    // AdresyWTekscie does. How many changed.
    int AdresyWOknie(int krok)
    {
        const std::vector<ZnakStrony> &znaki = FZnakiTekstu;
        const std::vector<char32_t> &punkty = FPunktyTekstu;
        int zmienione = 0;
        for (const auto &[pierwszy, koniec] : AdresyWZnakach({punkty.data(), punkty.size()})) {
            if (!FOpcje.Pomin.empty()) {
                std::string utf8;
                for (std::size_t i = pierwszy; i < koniec; ++i)
                    DopiszUtf8(utf8, punkty[i]);
                if (Pominiety(utf8))
                    continue;
            }
            const int krokAdresu = krok != 0 ? krok : Krok();
            std::string nowe;
            for (const bool malpa : {false, true}) {
                nowe.clear();
                int licznik = 1;
                for (std::size_t i = pierwszy; i < koniec; ++i) {
                    const ZnakStrony &znak = znaki[i];
                    if ((licznik == 1 || (malpa && znak.Punkt == '@')) && !BezOdwolania(znak.Punkt))
                        nowe += "&#" + std::to_string(static_cast<std::uint32_t>(znak.Punkt)) + ";";
                    else
                        nowe += FStrona.substr(znak.Od, znak.Do - znak.Od);
                    if (++licznik > krokAdresu)
                        licznik = 1;
                }
                if (!ZbieraczZnajdzie(nowe))
                    break;
            }
            if (Zamien(znaki[pierwszy].Od, znaki[koniec - 1].Do, nowe))
                ++zmienione;
        }
        return zmienione;
    }

    // Puts nowe in place of the page's bytes od..do; false when they are the same.
    bool Zamien(std::size_t od, std::size_t do_, const std::string &nowe)
    {
        if (FStrona.substr(od, do_ - od) == nowe)
            return false;
        // Another place inside the link changes first: the link text's
        // last reference gets its ";" now, since more text may follow.
        if (FSrednik) {
            *FWynik.Tresc += ';';
            FSrednik = false;
        }
        if (!FWynik.Tresc)
            FWynik.Tresc.emplace().reserve(FStrona.size() + FStrona.size() / 8);
        FWynik.Tresc->append(FStrona.substr(FSkopiowane, od - FSkopiowane));
        FWynik.Tresc->append(nowe);
        FSkopiowane = do_;
        return true;
    }

    void Uwaga(unsigned linia, const std::string &tresc)
    {
        FWynik.Uwagi.push_back(std::to_string(linia) + ": " + tresc);
    }

    std::string_view FStrona;
    ZestawZnakow FZestaw;
    const OpcjePrzepisywania &FOpcje;
    const ZrodloLosowe &FLosuj;
    WynikPrzepisania &FWynik;
    std::size_t FSkopiowane = 0;
    // The link being read.
    unsigned FLinia = 0;
    int FKrok = 1;
    int FLicznik = 1;
    bool FZmieniony = false;
    bool FPominiety = false;
    bool FBledneWTekscie = false;
    bool FSrednik = false; // the last reference written waits for its ";" until another character follows
    // Left alone: inside an element marked so, between the comments.
    bool FPomijane = false;
    bool FWylaczone = false;
    unsigned FLiniaLf = 1;
    std::size_t FLiczoneLf = 0;
    Nastepny FMalpa{'@'}, FAmpersand{'&'};
    // Kept from one text or URL to the next, so that they are not
    // allocated anew for each.
    std::vector<ZnakStrony> FZnakiUrla, FZnakiTekstu;
    // A vector, not a string, whose push_back is inlined: a text full of
    // addresses is read about a sixth faster.
    std::vector<char32_t> FPunktyTekstu;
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
        std::u32string punkty;
        CzytnikZnakow czytnik(FStrona, od, do_, ZestawZnakow::Windows1250, false);
        for (ZnakStrony znak; !Jest && czytnik.Nastepny(znak);) {
            punkty += znak.Punkt;
            // In windows, as the rewrite reads a text.
            if (punkty.size() >= OknoZnakow && !ZnakAdresu(znak.Punkt)) {
                Jest = !AdresyWZnakach(punkty).empty();
                punkty.clear();
            }
        }
        Jest = Jest || !AdresyWZnakach(punkty).empty();
    }
    void KoniecOdsylacza() override {}
    bool Jest = false;

private:
    std::string_view FStrona;
};

} // namespace

WynikPrzepisania PrzepiszStrone(std::string_view strona, const OpcjePrzepisywania &opcje, const ZrodloLosowe &losuj)
{
    WynikPrzepisania wynik;
    const ZestawStrony zestaw = RozpoznajZestaw(strona);
    if (zestaw.Wynik != ZestawStrony::Rodzaj::Znany) {
        // A UTF-16 page's links cannot be seen in its bytes: reported whatever it holds.
        if (zestaw.Wynik == ZestawStrony::Rodzaj::Utf16) {
            wynik.Blad = "strona w UTF-16, obsługiwane są UTF-8, Windows-1250 i ISO-8859-2; pozostawiona bez zmian";
            return wynik;
        }
        Wykrywacz wykrywacz(strona);
        Skanuj(strona, wykrywacz);
        if (wykrywacz.Jest)
            wynik.Blad = "zestaw znaków „" + zestaw.Etykieta +
                         "”, obsługiwane są UTF-8, Windows-1250 i ISO-8859-2; strona pozostawiona bez zmian";
        return wynik;
    }
    Przepisywacz przepisywacz(strona, zestaw.Zestaw, opcje, losuj, wynik);
    Skanuj(strona, przepisywacz);
    przepisywacz.Zakoncz();
    // Longer links before the declaration can push it past the bytes that
    // the pre-scan reads, and the page would read in another set.
    if (!wynik.Tresc)
        return wynik;
    const ZestawStrony nowy = RozpoznajZestaw(*wynik.Tresc);
    if (nowy.Wynik != zestaw.Wynik || nowy.Zestaw != zestaw.Zestaw) {
        wynik = WynikPrzepisania{};
        wynik.Blad =
            "po przepisaniu deklaracja zestawu znaków przesunęłaby się względem pierwszych 1024 bajtów i strona "
            "czytałaby się w innym zestawie; pozostawiona bez zmian";
    }
    return wynik;
}
