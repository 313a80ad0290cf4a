/*
 * Helpers for protected mailto links: they rebuild a mailto href in one percent-encoded form,
 * write UTF-8 text as HTML in the page's character set, and resolve a script's src to a path
 * inside the site. Two scan observers follow Skanuj in page order and are read once it returns.
 * Zwiad records each mailto link's content span, decoded text, and whether it holds markup or an
 * address. BadanieOchrony counts elements carrying a decodable data-zaveron-skrypt payload and
 * notes whether a script tag loads the named script.
 */
#include "pages/OchronaNaStronie.h"

#include "coding/Cp1250.h"
#include "coding/OchronaSkryptem.h"
#include "coding/Szesnastkowe.h"
#include "coding/TekstAscii.h"
#include "pages/adresy/AdresyWTekscie.h"
#include "pages/adresy/Zbieracz.h"
#include "pages/html/DrzewoZastepcze.h"
#include "pages/html/Skaner.h"
#include "pages/html/ZnakiStrony.h"

#include <algorithm>

// Decodes each "%" followed by two hex digits into that byte and leaves any other "%" as it is:
// "a%2Fb" gives "a/b", while "%zz" and a trailing "%4" stay; the result may hold any byte.
std::string ZdekodujProcenty(std::string_view tekst)
{
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '%' && i + 2 < tekst.size() && WartoscSzesnastkowa(tekst[i + 1]) >= 0 &&
            WartoscSzesnastkowa(tekst[i + 2]) >= 0) {
            wynik += static_cast<char>(WartoscSzesnastkowa(tekst[i + 1]) * 16 + WartoscSzesnastkowa(tekst[i + 2]));
            i += 2;
        } else {
            wynik += tekst[i];
        }
    }
    return wynik;
}

namespace {

// Bytes percent-encoded but for ASCII letters, digits and `wolne`.
std::string Procentowo(std::string_view bajty, std::string_view wolne)
{
    std::string wynik;
    for (const char znak : bajty) {
        const auto bajt = static_cast<unsigned char>(znak);
        // The 0x80 test keeps isalnum off bytes beyond ASCII; "%" is in neither set of free bytes,
        // so a decoded "%" goes out again as "%25".
        if ((bajt < 0x80 && std::isalnum(bajt)) || wolne.find(znak) != std::string_view::npos) {
            wynik += znak;
            continue;
        }
        wynik += '%';
        wynik += CyfrySzesnastkowe[bajt >> 4];
        wynik += CyfrySzesnastkowe[bajt & 0xF];
    }
    return wynik;
}

// RFC 6068: an address may hold the unreserved characters and "!$'()*+,;:@"
// as they are; a header's name and value "/" and "?" too.
constexpr std::string_view WolneWAdresie = "-._~!$'()*+,;:@";
constexpr std::string_view WolneWPolu = "-._~!$'()*+,;:@/?";

bool NazwaAtrybutu(std::string_view strona, const AtrybutZnacznika &atrybut, std::string_view mala)
{
    return RowneBezWielkosci(strona.substr(atrybut.NazwaOd, atrybut.NazwaDo - atrybut.NazwaOd), mala);
}

std::string_view Wartosc(std::string_view strona, const AtrybutZnacznika &atrybut)
{
    return strona.substr(atrybut.WartoscOd, atrybut.WartoscDo - atrybut.WartoscOd);
}

// The links' contents: what stands between a mailto link's start tag and
// the tag that ends it ("</a>" or the next "<a"), or the page's end.
class Zwiad final : public ObserwatorSkanu
{
public:
    Zwiad(std::string_view strona, ZestawZnakow zestaw) : FStrona(strona), FZestaw(zestaw) {}

    void Odsylacz(const OdsylaczMailto &) override
    {
        // The content starts where the last tag seen ended and runs to the page's end until
        // KoniecOdsylacza narrows it; the counters start afresh for each link.
        Tresci.push_back({FKoniecZnacznika, FStrona.size(), false, false, {}});
        FZnaczniki = 0;
        FOstatniA = false;
    }

    void Tekst(std::size_t od, std::size_t do_) override
    {
        TrescOdsylacza &tresc = Tresci.back();
        CzytnikZnakow czytnik(FStrona, od, do_, FZestaw, false);
        for (ZnakStrony znak; czytnik.Nastepny(znak);) {
            // A NUL that stood in the page as a byte is dropped, one written as a reference kept;
            // a reference that gives two code points adds both.
            if (znak.Punkt == 0 && !znak.Odwolanie)
                continue;
            DopiszUtf8(tresc.Tekst, znak.Punkt);
            if (znak.Drugi)
                DopiszUtf8(tresc.Tekst, znak.Drugi);
        }
        // Addresses are sought in the raw bytes here and in the decoded text at the link's end, so
        // one written with references, as "a&#64;b.pl", can still be found.
        tresc.Adres = tresc.Adres || !ZnajdzAdresy(FStrona.substr(od, do_ - od), FZestaw).empty();
        FOstatniA = false;
    }

    void KoniecOdsylacza() override
    {
        TrescOdsylacza &tresc = Tresci.back();
        // The tag that ended the link is no part of its content.
        if (FOstatniA) {
            // With "<a href=mailto:x>hi</a>" the content ends where "</a>" starts, and that tag no
            // longer counts as markup inside the link.
            tresc.Do = FPoczatekZnacznika;
            --FZnaczniki;
        }
        tresc.Znaczniki = FZnaczniki > 0;
        tresc.Adres = tresc.Adres || !ZnajdzAdresy(tresc.Tekst).empty();
    }

    void BajtyZnacznika(std::size_t od, std::size_t do_, const std::vector<AtrybutZnacznika> &) override
    {
        FPoczatekZnacznika = od;
        FKoniecZnacznika = do_;
        const std::string_view znacznik = FStrona.substr(od, do_ - od);
        // With koncowy set the test takes "<a" and "</a" alike, so either tag ending the link is
        // seen.
        FOstatniA = ZnacznikNazwany(znacznik, "a", true);
        ++FZnaczniki;
    }

    void Surowy(std::size_t, std::size_t, RodzajSurowego) override { Znacznik(); }
    void Cdata(std::size_t, std::size_t) override { Znacznik(); }

    std::vector<TrescOdsylacza> Tresci;

private:
    void Znacznik()
    {
        ++FZnaczniki;
        FOstatniA = false;
    }

    std::string_view FStrona;
    ZestawZnakow FZestaw;
    std::size_t FPoczatekZnacznika = 0, FKoniecZnacznika = 0; // of the last tag
    std::size_t FZnaczniki = 0;                               // markup since the link's start tag
    bool FOstatniA = false;                                   // nothing but an "a" tag since its text
};

class BadanieOchrony final : public ObserwatorSkanu
{
public:
    BadanieOchrony(std::string_view strona, std::string_view nazwaSkryptu, const WczytanieSkryptu &wczytuje)
        : FStrona(strona), FNazwaSkryptu(nazwaSkryptu), FWczytuje(wczytuje)
    {
    }

    void Odsylacz(const OdsylaczMailto &) override {}
    void Tekst(std::size_t, std::size_t) override {}
    void KoniecOdsylacza() override {}

    void BajtyZnacznika(std::size_t od, std::size_t do_, const std::vector<AtrybutZnacznika> &wartosci) override
    {
        const std::string_view znacznik = FStrona.substr(od, do_ - od);
        const bool skrypt = ZnacznikNazwany(znacznik, "script", false);
        // Only the first base element with an href counts; a base without one leaves the next free
        // to set it.
        const bool baza = !FBaza && ZnacznikNazwany(znacznik, "base", false);
        for (const AtrybutZnacznika &atrybut : wartosci) {
            // Every attribute of that name whose value decodes counts one element, on any tag.
            if (NazwaAtrybutu(FStrona, atrybut, "data-zaveron-skrypt") && OdkodujLadunek(Wartosc(FStrona, atrybut)))
                ++Wynik.Elementy;
            // The src must name the script file as its last segment; the loader check, when given,
            // sees only a base met earlier in the page, not one after the script.
            if (skrypt && NazwaAtrybutu(FStrona, atrybut, "src") &&
                WczytujeSkrypt(Wartosc(FStrona, atrybut), FNazwaSkryptu) &&
                (!FWczytuje || FWczytuje(FBaza, Wartosc(FStrona, atrybut))))
                Wynik.Skrypt = true;
            if (baza && NazwaAtrybutu(FStrona, atrybut, "href"))
                FBaza = Wartosc(FStrona, atrybut);
        }
    }

    OchronaStrony Wynik;

private:
    std::string_view FStrona, FNazwaSkryptu;
    const WczytanieSkryptu &FWczytuje;
    std::optional<std::string_view> FBaza; // the first base element's href
};

// A URL that names its scheme or its host: no path of the site.
bool PozaWitryna(std::string_view url)
{
    if (url.starts_with("//") || url.starts_with("\\\\"))
        return true;
    const std::size_t dwukropek = url.find(':');
    if (dwukropek == std::string_view::npos || dwukropek == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(dwukropek), [](char znak) {
        return std::isalnum(static_cast<unsigned char>(znak)) || znak == '+' || znak == '-' || znak == '.';
    });
}

// A URL as the URL parser reads a path: tabs and line breaks dropped, spaces
// and controls trimmed, a backslash as a slash, the query and fragment gone.
std::string SciezkaUrl(std::string_view url)
{
    std::string wynik;
    for (const char znak : url)
        if (znak != '\t' && znak != '\n' && znak != '\r')
            wynik += znak == '\\' ? '/' : znak;
    const auto bialy = [](char znak) { return static_cast<unsigned char>(znak) <= 0x20; };
    while (!wynik.empty() && bialy(wynik.back()))
        wynik.pop_back();
    wynik.erase(0, static_cast<std::size_t>(std::find_if_not(wynik.begin(), wynik.end(), bialy) - wynik.begin()));
    // min keeps erase from being handed npos when there is neither "?" nor "#"; e.g. " js\z.js?v=2
    // " comes out as "js/z.js".
    wynik.erase(std::min(wynik.find_first_of("?#"), wynik.size()));
    return wynik;
}

} // namespace

std::string HrefOchrony(std::string_view poMailto)
{
    std::string url;
    for (const char znak : poMailto)
        if (znak != '\t' && znak != '\n' && znak != '\r')
            url += znak;
    // URLs drop the C0 controls and spaces around them.
    const std::size_t od = std::min(url.find_first_not_of(std::string_view("\0 ", 2)), url.size());
    url.erase(0, od);
    while (!url.empty() && static_cast<unsigned char>(url.back()) <= 0x20)
        url.pop_back();
    url.erase(std::min(url.find('#'), url.size()));
    const std::size_t pytajnik = std::min(url.find('?'), url.size());
    std::string href = "mailto:" + Procentowo(ZdekodujProcenty(url.substr(0, pytajnik)), WolneWAdresie);
    char odstep = '?';
    // With no "?" the loop starts past the end and writes no field; a "?" at the very end yields
    // one empty field, which is left out.
    for (std::size_t p = pytajnik + 1; p <= url.size();) {
        const std::size_t koniec = std::min(url.find('&', p), url.size());
        const std::string_view pole = std::string_view(url).substr(p, koniec - p);
        p = koniec + 1;
        if (pole.empty())
            continue;
        const std::size_t rowna = pole.find('=');
        href += odstep;
        odstep = '&';
        href += Procentowo(ZdekodujProcenty(pole.substr(0, rowna)), WolneWPolu);
        if (rowna != std::string_view::npos)
            href += '=' + Procentowo(ZdekodujProcenty(pole.substr(rowna + 1)), WolneWPolu);
    }
    return href;
}

// The address is encoded without decoding first, so a "%" in it becomes "%25".
std::string HrefAdresu(std::string_view adres) { return "mailto:" + Procentowo(adres, WolneWAdresie); }

// UTF-8 pages take the text as TekstDoHtml escapes it; in any other set each ASCII run is escaped
// and each character beyond it written as a decimal reference, "é" as "&#233;".
std::string DoHtml(std::string_view utf8, ZestawZnakow zestaw)
{
    if (zestaw == ZestawZnakow::Utf8)
        return TekstDoHtml(utf8);
    // In another set a character beyond ASCII is written as its reference.
    std::string wynik;
    for (std::size_t p = 0; p < utf8.size();) {
        const std::size_t ascii =
            static_cast<std::size_t>(std::find_if(utf8.begin() + static_cast<std::ptrdiff_t>(p), utf8.end(),
                                                  [](char z) { return static_cast<unsigned char>(z) >= 0x80; }) -
                                     utf8.begin());
        wynik += TekstDoHtml(utf8.substr(p, ascii - p));
        if (ascii == utf8.size())
            break;
        const ZnakSurowy znak = CzytajZnakSurowy(utf8, ascii, ZestawZnakow::Utf8);
        wynik += "&#" + std::to_string(static_cast<std::uint32_t>(znak.Punkt)) + ";";
        p = ascii + znak.Dlugosc;
    }
    return wynik;
}

// The tag's bytes start at "<"; with koncowy one "/" after it is allowed. The name must end the
// tag or be followed by a byte that ends a name, so "<abbr" does not count as "a".
bool ZnacznikNazwany(std::string_view znacznik, std::string_view mala, bool koncowy)
{
    std::size_t p = 1;
    if (koncowy && znacznik.size() > p && znacznik[p] == '/')
        ++p;
    return znacznik.size() >= p + mala.size() && RowneBezWielkosci(znacznik.substr(p, mala.size()), mala) &&
           (znacznik.size() == p + mala.size() || SkanerWewnetrzny::KoniecNazwy(znacznik[p + mala.size()]));
}

// The query, fragment and trailing HTML white space go, then the file name must be the whole src
// or follow a "/": "js/z.js?v=1" loads "z.js", "xz.js" does not.
bool WczytujeSkrypt(std::string_view src, std::string_view nazwaPliku)
{
    src = src.substr(0, std::min(src.find_first_of("?#"), src.size()));
    while (!src.empty() && BialyZnakHtml(src.back()))
        src.remove_suffix(1);
    if (!src.ends_with(nazwaPliku))
        return false;
    return src.size() == nazwaPliku.size() || src[src.size() - nazwaPliku.size() - 1] == '/';
}

std::vector<TrescOdsylacza> TresciOdsylaczy(std::string_view strona, ZestawZnakow zestaw)
{
    Zwiad zwiad(strona, zestaw);
    Skanuj(strona, zwiad);
    return std::move(zwiad.Tresci);
}

OchronaStrony ZbadajOchrone(std::string_view strona, std::string_view nazwaSkryptu, const WczytanieSkryptu &wczytuje)
{
    // A page without the attribute name holds no element to count and gives an empty result with
    // no scan, its script tags not checked.
    if (strona.find("data-zaveron-skrypt") == std::string_view::npos)
        return {};
    BadanieOchrony badanie(strona, nazwaSkryptu, wczytuje);
    Skanuj(strona, badanie);
    return badanie.Wynik;
}

// Resolves a script's src against the page's path below the site root, through the base when
// given, into a path below the root without a leading "/". None when a URL leaves the site, or,
// without korzen, when one starts at the root or ".." climbs above it.
std::optional<std::string> SciezkaWWitrynie(std::string_view strona, std::optional<std::string_view> baza,
                                            std::string_view src, bool korzen)
{
    // Each URL is read against the one before it: the page's path, the base, the src.
    std::string sciezka = "/" + std::string(strona);
    for (const std::optional<std::string_view> url : {baza, std::optional<std::string_view>(src)}) {
        if (!url)
            continue;
        const std::string wzgledny = SciezkaUrl(*url);
        if (PozaWitryna(wzgledny))
            return std::nullopt;
        if (wzgledny.starts_with('/')) {
            if (!korzen)
                return std::nullopt;
            sciezka = wzgledny;
        } else if (!wzgledny.empty()) {
            // A relative URL replaces the last segment: "/blog/post.html" with "js/z.js" gives
            // "/blog/js/z.js"; an empty one leaves the path as it is.
            sciezka = sciezka.substr(0, sciezka.rfind('/') + 1) + wzgledny;
        }
    }
    // "." and ".." as the URL parser takes them; above the root stays at the root.
    std::vector<std::string> czesci;
    std::size_t p = 1;
    for (;;) {
        const std::size_t koniec = std::min(sciezka.find('/', p), sciezka.size());
        // Segments are percent-decoded first, so "%2e%2e" climbs as ".." does.
        const std::string czesc = ZdekodujProcenty(sciezka.substr(p, koniec - p));
        if (czesc == "..") {
            if (czesci.empty() && !korzen)
                return std::nullopt;
            if (!czesci.empty())
                czesci.pop_back();
        } else if (czesc != ".") {
            czesci.push_back(czesc);
        }
        // A trailing "/" leaves an empty last segment: "/a/" gives "a/".
        if (koniec == sciezka.size())
            break;
        p = koniec + 1;
    }
    std::string wynik;
    for (const std::string &czesc : czesci)
        wynik += (wynik.empty() ? "" : "/") + czesc;
    return wynik;
}
