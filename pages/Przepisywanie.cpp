#include "pages/Przepisywanie.h"

#include "coding/Cp1250.h"
#include "coding/Kodowanie.h"
#include "coding/TekstAscii.h"
#include "pages/DrzewoHtml.h"
#include "pages/SzyfrowanieNaStronie.h"
#include "pages/ZestawZnakow.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr std::string_view Mailto = "mailto:";
constexpr std::string_view BomUtf8 = "\xEF\xBB\xBF";

bool ZawieraMailto(std::string_view tekst)
{
    return std::search(tekst.begin(), tekst.end(), Mailto.begin(), Mailto.end(), ZnakiRowneBezWielkosci) != tekst.end();
}

bool ZaczynaSieOdMailto(std::string_view tekst)
{
    return tekst.size() >= Mailto.size() &&
           std::equal(Mailto.begin(), Mailto.end(), tekst.begin(), ZnakiRowneBezWielkosci);
}

std::string_view Widok(const GumboStringPiece &kawalek) { return {kawalek.data, kawalek.length}; }

// The declared set of the first meta element that declares one.
std::optional<std::string> DeklaracjaZestawu(const DrzewoHtml &drzewo)
{
    for (const GumboElement *element : drzewo.Elementy()) {
        if (element->tag != GUMBO_TAG_META)
            continue;
        if (const GumboAttribute *charset = gumbo_get_attribute(&element->attributes, "charset"))
            return std::string(charset->value);
        const GumboAttribute *rodzaj = gumbo_get_attribute(&element->attributes, "http-equiv");
        const GumboAttribute *tresc = gumbo_get_attribute(&element->attributes, "content");
        if (rodzaj && tresc && RowneBezWielkosci(rodzaj->value, "content-type"))
            if (std::optional<std::string> etykieta = EtykietaZTresciMeta(tresc->value))
                return etykieta;
    }
    return std::nullopt;
}

struct Zamiana
{
    std::size_t Od, Do; // in the page
    std::string Nowe;
};

std::string NumerZnaku(char32_t znak)
{
    char numer[16];
    std::snprintf(numer, sizeof numer, "U+%04X", static_cast<unsigned>(znak));
    return numer;
}

// Goes through the links of one parsed page and gathers what changes.
class Przepisywacz
{
public:
    // The tree is of bufor: the page itself, or the page converted to
    // UTF-8 with the page's place of each of its bytes in pozycje.
    Przepisywacz(std::string_view strona, std::string_view bufor, const std::vector<std::uint32_t> *pozycje,
                 ZestawZnakow zestaw, const OpcjePrzepisywania &opcje, const ZrodloLosowe &losuj,
                 WynikPrzepisania &wynik)
        : m_strona(strona), m_bufor(bufor), m_pozycje(pozycje), m_zestaw(zestaw), m_opcje(opcje), m_losuj(losuj),
          m_wynik(wynik)
    {
    }

    std::vector<Zamiana> Przepisz(const DrzewoHtml &drzewo)
    {
        for (const GumboElement *element : drzewo.Elementy())
            if (element->tag == GUMBO_TAG_A && element->tag_namespace == GUMBO_NAMESPACE_HTML)
                PrzepiszOdsylacz(*element);
        std::sort(m_zamiany.begin(), m_zamiany.end(), [](const Zamiana &a, const Zamiana &b) { return a.Od < b.Od; });
        return std::move(m_zamiany);
    }

private:
    void PrzepiszOdsylacz(const GumboElement &odsylacz)
    {
        const GumboAttribute *href = gumbo_get_attribute(&odsylacz.attributes, "href");
        if (!href || href->original_value.length == 0)
            return;
        std::string_view surowa = Widok(href->original_value);
        const char cudzyslow = surowa.front() == '"' || surowa.front() == '\'' ? surowa.front() : '\0';
        if (cudzyslow) {
            surowa.remove_prefix(1);
            if (!surowa.empty() && surowa.back() == cudzyslow)
                surowa.remove_suffix(1);
        }
        // Elements that the parser repeats (misnested tags) share their bytes.
        if (!ZaczynaSieOdMailto(surowa) || !m_widziane.insert(Pozycja(surowa)).second)
            return;

        const unsigned linia = odsylacz.start_pos.line;
        const std::string_view wartosc = href->value;
        if (std::count(surowa.begin(), surowa.end(), '?') != std::count(wartosc.begin(), wartosc.end(), '?')) {
            Uwaga(linia, "„?” zapisany odwołaniem znakowym; odsyłacz pozostawiony bez zmian");
            return;
        }
        const std::string_view adres = wartosc.substr(Mailto.size(), wartosc.find('?') - Mailto.size());
        const std::size_t resztaSurowej = std::min(surowa.find('?'), surowa.size());

        const int krok = m_opcje.Krok != 0 ? m_opcje.Krok : m_losuj() + 1;
        const std::string_view znakiAtrybutu = cudzyslow == '"'    ? ZnakiWCudzyslowie
                                               : cudzyslow == '\'' ? ZnakiWApostrofach
                                                                   : ZnakiBezCudzyslowu;
        const std::optional<std::string> nowyAdres = Zaszyfrowany(adres, krok, znakiAtrybutu, linia);
        if (!nowyAdres)
            return;
        bool zmieniony = Zamien(surowa, std::string(surowa.substr(0, Mailto.size())) + *nowyAdres +
                                            std::string(surowa.substr(resztaSurowej)));

        if (m_opcje.SzyfrujTresc && odsylacz.children.length == 1) {
            const auto *dziecko = static_cast<const GumboNode *>(odsylacz.children.data[0]);
            if (dziecko->type == GUMBO_NODE_TEXT || dziecko->type == GUMBO_NODE_WHITESPACE) {
                const std::string_view tekst = Widok(dziecko->v.text.original_text);
                if (const auto nowyTekst = Zaszyfrowany(dziecko->v.text.text, krok, ZnakiTekstu, linia))
                    zmieniony = Zamien(tekst, *nowyTekst) || zmieniony;
            }
        }
        if (zmieniony)
            ++m_wynik.ZmienioneOdsylacze;
    }

    // The decoded UTF-8 text encoded for the page, in the page's set.
    std::optional<std::string> Zaszyfrowany(std::string_view utf8, int krok, std::string_view znakiDoUkrycia,
                                            unsigned linia)
    {
        const WynikKonwersji cp1250 = Utf8NaCp1250(utf8);
        if (cp1250.NiedozwolonyZnak) {
            Uwaga(linia, "znak " + NumerZnaku(*cp1250.NiedozwolonyZnak) +
                             " spoza Windows-1250; odsyłacz pozostawiony bez zmian");
            return std::nullopt;
        }
        std::optional<std::string> wynik = ZCp1250(SzyfrujCoNty(cp1250.Tekst, krok, znakiDoUkrycia), m_zestaw);
        if (!wynik)
            Uwaga(linia, "znak spoza zestawu znaków strony; odsyłacz pozostawiony bez zmian");
        return wynik;
    }

    // Replaces the page's bytes of a piece of the parsed text.
    bool Zamien(std::string_view kawalek, std::string nowe)
    {
        const std::size_t od = WStronie(Pozycja(kawalek));
        const std::size_t ile = WStronie(Pozycja(kawalek) + kawalek.size()) - od;
        if (m_strona.substr(od, ile) == nowe)
            return false;
        m_zamiany.push_back({od, od + ile, std::move(nowe)});
        return true;
    }

    std::size_t Pozycja(std::string_view kawalek) const
    {
        return static_cast<std::size_t>(kawalek.data() - m_bufor.data());
    }
    std::size_t WStronie(std::size_t pozycja) const { return m_pozycje ? (*m_pozycje)[pozycja] : pozycja; }

    void Uwaga(unsigned linia, const std::string &tresc)
    {
        m_wynik.Uwagi.push_back(std::to_string(linia) + ": " + tresc);
    }

    std::string_view m_strona;
    std::string_view m_bufor;
    const std::vector<std::uint32_t> *m_pozycje;
    ZestawZnakow m_zestaw;
    const OpcjePrzepisywania &m_opcje;
    const ZrodloLosowe &m_losuj;
    WynikPrzepisania &m_wynik;
    std::set<std::size_t> m_widziane;
    std::vector<Zamiana> m_zamiany;
};

std::string Zastosuj(std::string_view strona, const std::vector<Zamiana> &zamiany)
{
    std::string wynik;
    wynik.reserve(strona.size() + strona.size() / 4);
    std::size_t skopiowane = 0;
    for (const Zamiana &zamiana : zamiany) {
        wynik.append(strona.substr(skopiowane, zamiana.Od - skopiowane));
        wynik.append(zamiana.Nowe);
        skopiowane = zamiana.Do;
    }
    wynik.append(strona.substr(skopiowane));
    return wynik;
}

} // namespace

WynikPrzepisania PrzepiszStrone(std::string_view strona, const OpcjePrzepisywania &opcje, const ZrodloLosowe &losuj)
{
    WynikPrzepisania wynik;
    wynik.Tresc = strona;
    // Its links cannot be seen in the bytes, so it is reported whatever it holds.
    if (strona.substr(0, 2) == "\xFE\xFF" || strona.substr(0, 2) == "\xFF\xFE") {
        wynik.Blad = "strona w UTF-16, obsługiwane są UTF-8, Windows-1250 i ISO-8859-2; pozostawiona bez zmian";
        return wynik;
    }
    // Without "mailto:" no href can begin with it: nothing to parse.
    if (!ZawieraMailto(strona))
        return wynik;
    const bool bom = strona.substr(0, BomUtf8.size()) == BomUtf8;
    const std::string_view tresc = bom ? strona.substr(BomUtf8.size()) : strona;
    // Parsed as UTF-8 first: the declaration is ASCII in all three sets.
    DrzewoHtml drzewo(tresc);
    ZestawZnakow zestaw = ZestawZnakow::Utf8;
    if (!bom) {
        if (const std::optional<std::string> etykieta = DeklaracjaZestawu(drzewo)) {
            const std::optional<ZestawZnakow> znany = ZestawZEtykiety(*etykieta);
            if (!znany) {
                wynik.Blad = "zestaw znaków „" + *etykieta +
                             "”, obsługiwane są UTF-8, Windows-1250 i ISO-8859-2; strona pozostawiona bez zmian";
                return wynik;
            }
            zestaw = *znany;
        }
    }
    if (zestaw == ZestawZnakow::Utf8) {
        wynik.Tresc =
            Zastosuj(strona, Przepisywacz(strona, strona, nullptr, zestaw, opcje, losuj, wynik).Przepisz(drzewo));
        return wynik;
    }
    const TekstUtf8 utf8 = NaUtf8(strona, zestaw);
    const DrzewoHtml drzewoUtf8(utf8.Tekst);
    wynik.Tresc = Zastosuj(
        strona, Przepisywacz(strona, utf8.Tekst, &utf8.Pozycje, zestaw, opcje, losuj, wynik).Przepisz(drzewoUtf8));
    return wynik;
}
