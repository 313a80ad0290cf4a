// The scanner against gumbo, an HTML5 parser that builds the whole tree:
// both must find the same mailto links, at the same href bytes, with the
// same decoded href and the same text.
//
// Where they may differ, and the rule that leaves it out:
// - gumbo follows the HTML standard of 2013; since then "</p>" and "</br>"
//   inside svg or math end that content. Pages with such an end tag after
//   "<svg" or "<math" are compared only before the first "<svg" or "<math".
// - The tree builder ends a link at the end of a table cell, caption,
//   template, object, applet or marquee it was opened in, and ignores "</a>"
//   inside them; the scanner ends a link only at "</a>" or the next "<a>".
//   Links' text is not compared on pages with a tag of those names or of a
//   table part, anywhere (a link may stand in a cell opened before it);
//   nor on pages with svg or math (end tags there close HTML elements by
//   rules that need the HTML stack), select, frameset or isindex, nor with
//   plaintext (the tree builder opens the link again inside it, around
//   plaintext's raw text).
// - The tree builder drops a line feed right after <pre>, <listing> and
//   <textarea>. Text is compared without line feeds.
// - gumbo writes U+FFFD for controls and noncharacters, which the standard
//   keeps (and URLs strip before "mailto:"). Such characters are left out
//   of the text on both sides, and hrefs holding one are not compared.
// - gumbo's bytes of an unquoted value that begins with a character
//   reference start after that reference: its place is moved back to the
//   "=" before it.
// - gumbo drops a NUL that starts an attribute's name and garbles the tag
//   (the standard makes it U+FFFD, so "<a \0href=...>" has no href). Links
//   after the first NUL that follows a blank, "/" or a quote are not
//   compared, nor any link's text on such a page.
// - gumbo 0.10 takes all tag names it does not know for one name, so
//   "</x>" closes an open "<y>". Links after the first end tag of an unknown
//   name that follows a start tag of an unknown name are not compared.
// - gumbo lets the number of a numeric reference wrap around past 2^31.
//   Links after the first reference of 10 digits (8 hex digits) or more
//   are not compared, nor any link's text on such a page.
// - Inside select and isindex (gone from the standard) the old tree
//   builder drops tags and text, "</a>" among them. Links after the first
//   such tag are not compared, nor the text of a link before it.
// - A frameset start tag can throw the body away with every link in it:
//   pages with "<frameset" are not compared.
// - gumbo 0.10 matches an end tag in svg or math content only with HTML
//   elements of its name, so "</a>" after an svg "<a>" closes an HTML link
//   opened before the svg, and what follows is read as HTML (a browser
//   closes the svg "a"). Links after the first end tag named a, script,
//   style, title or font that follows "<svg" or "<math" are not compared.
// - The tree builder decides some tags in svg and math content with its
//   stack of HTML elements, which the scanner does not keep: an end tag
//   that closes no open svg or math element, an end tag or CDATA inside an
//   integration point. The scanner reports those places as uncertain;
//   links after the first one are not compared.

//
// Then the rewrite against gumbo: the page rewritten with references must
// parse to the same tree (same elements, attributes, text and comments),
// and no address the harvester finds in the rewritten bytes may stand in
// an attribute value or in text that the parser decodes. Only the page up
// to the first place where gumbo and the standard part (as above) is
// rewritten, as a page of its own; left out are pages that opt places out
// ("zaveron"), are not UTF-8, or hold a byte
// that is no UTF-8 character (the rewrite leaves an address it cannot read);
// nor an address with "%40" for its "@".
// Where gumbo 0.10 differs from the standard's tree builder and the tree
// after a rewrite would show it: inside select (the standard now keeps
// tags there that gumbo drops, style among them, so gumbo reads a style's
// text as decoded text) no address is checked.

#include "coding/Cp1250.h"
#include "pages/Przepisywanie.h"
#include "pages/adresy/Zbieracz.h"
#include "pages/html/ZestawZnakow.h"
#include "pages/html/ZnakiStrony.h"

#include "DrzewoHtml.h"
#include "ZebraneOdsylacze.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Male(std::string_view tekst)
{
    std::string male(tekst);
    for (char &znak : male)
        if (znak >= 'A' && znak <= 'Z')
            znak = static_cast<char>(znak - 'A' + 'a');
    return male;
}

// Whether a decoded href is a mailto URL: URLs drop leading C0 controls and
// spaces, and tabs and line breaks anywhere; the scheme is read in any case.
bool JestMailto(std::string_view wartosc)
{
    std::string bez;
    bool poczatek = true;
    for (const char znak : wartosc) {
        if ((poczatek && static_cast<unsigned char>(znak) <= 0x20) || znak == '\t' || znak == '\n' || znak == '\r')
            continue;
        poczatek = false;
        bez += znak;
    }
    return Male(bez.substr(0, 7)) == "mailto:";
}

// Whether gumbo writes U+FFFD for a character of the page: it does for
// NUL, the controls other than blanks and the noncharacters, which the
// standard keeps (the tree builder still drops NUL in some places).
bool Zastepowany(char32_t znak)
{
    return znak == 0 || znak == 0xFFFD || (znak < 0x20 && znak != '\t' && znak != '\n' && znak != '\f') ||
           (znak >= 0x7F && znak <= 0x9F) || (znak >= 0xFDD0 && znak <= 0xFDEF) || (znak & 0xFFFE) == 0xFFFE;
}

// Text of valid UTF-8 without the characters that gumbo replaces.
std::string BezNul(std::string_view tekst)
{
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size();) {
        const auto bajt = static_cast<unsigned char>(tekst[i]);
        const std::size_t dlugosc = bajt < 0x80 ? 1 : bajt < 0xE0 ? 2 : bajt < 0xF0 ? 3 : 4;
        char32_t znak = dlugosc == 1 ? bajt : bajt & (0x3F >> (dlugosc - 1));
        for (std::size_t k = 1; k < dlugosc && i + k < tekst.size(); ++k)
            znak = (znak << 6) | (static_cast<unsigned char>(tekst[i + k]) & 0x3F);
        if (!Zastepowany(znak))
            wynik.append(tekst.substr(i, dlugosc));
        i += dlugosc;
    }
    return wynik;
}

// The scanner's bytes od..do read as the tokenizer decodes them, in UTF-8.
std::string Odkodowany(std::string_view strona, std::size_t od, std::size_t do_, bool wAtrybucie)
{
    std::string utf8;
    CzytnikZnakow czytnik(strona, od, do_, ZestawZnakow::Utf8, wAtrybucie);
    for (ZnakStrony znak; czytnik.Nastepny(znak);) {
        DopiszUtf8(utf8, znak.Punkt);
        if (znak.Drugi)
            DopiszUtf8(utf8, znak.Drugi);
    }
    return BezNul(utf8);
}

// Whether an href holds a character that gumbo replaces (which may hide
// or make a leading blank of the URL).
bool ZastepowanyWHref(std::string_view strona, std::size_t od, std::size_t do_)
{
    CzytnikZnakow czytnik(strona, od, do_, ZestawZnakow::Utf8, true);
    for (ZnakStrony znak; czytnik.Nastepny(znak);)
        if (Zastepowany(znak.Punkt) || (znak.Drugi && Zastepowany(znak.Drugi)))
            return true;
    return false;
}

struct PorownywanyOdsylacz
{
    std::size_t WartoscOd, WartoscDo;
    char Cudzyslow;
    std::string Wartosc;
    std::map<std::size_t, std::string> Tekst; // by place in the page
};

bool TekstNieOdsylacza(const GumboElement &element)
{
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return false;
    switch (element.tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_PLAINTEXT: return true;
    default: return false;
    }
}

void ZbierzTekst(const GumboNode &wezel, std::string_view strona, std::map<std::size_t, std::string> &tekst)
{
    if (wezel.type == GUMBO_NODE_TEXT || wezel.type == GUMBO_NODE_WHITESPACE) {
        const std::size_t gdzie = static_cast<std::size_t>(wezel.v.text.original_text.data - strona.data());
        tekst[gdzie] += wezel.v.text.text;
        return;
    }
    if (wezel.type != GUMBO_NODE_ELEMENT && wezel.type != GUMBO_NODE_TEMPLATE)
        return;
    if (TekstNieOdsylacza(wezel.v.element))
        return;
    for (unsigned i = 0; i < wezel.v.element.children.length; ++i)
        ZbierzTekst(*static_cast<const GumboNode *>(wezel.v.element.children.data[i]), strona, tekst);
}

std::map<std::size_t, PorownywanyOdsylacz> WedlugGumbo(std::string_view strona)
{
    std::map<std::size_t, PorownywanyOdsylacz> odsylacze;
    const DrzewoHtml drzewo(strona);
    for (const GumboElement *element : drzewo.Elementy()) {
        if (element->tag != GUMBO_TAG_A || element->tag_namespace != GUMBO_NAMESPACE_HTML)
            continue;
        const GumboAttribute *href = gumbo_get_attribute(&element->attributes, "href");
        if (!href || !JestMailto(href->value))
            continue;
        std::string_view surowa(href->original_value.data, href->original_value.length);
        char cudzyslow = 0;
        if (!surowa.empty() && (surowa.front() == '"' || surowa.front() == '\'')) {
            cudzyslow = surowa.front();
            surowa = surowa.substr(1, surowa.size() - 2);
        }
        std::size_t od = static_cast<std::size_t>(surowa.data() - strona.data());
        const std::size_t do_ = od + surowa.size();
        if (!cudzyslow)
            while (od > 0 && strona[od - 1] != '=' && !std::strchr(" \t\n\f\r", strona[od - 1]))
                --od;
        // The elements that the tree builder repeats share the href's bytes.
        PorownywanyOdsylacz &odsylacz = odsylacze[od];
        odsylacz.WartoscOd = od;
        odsylacz.WartoscDo = do_;
        odsylacz.Cudzyslow = cudzyslow;
        odsylacz.Wartosc = BezNul(href->value);
        for (unsigned i = 0; i < element->children.length; ++i)
            ZbierzTekst(*static_cast<const GumboNode *>(element->children.data[i]), strona, odsylacz.Tekst);
    }
    return odsylacze;
}

std::size_t Znajdz(const std::string &male, std::string_view ciag, std::size_t od = 0)
{
    const std::size_t gdzie = male.find(ciag, od);
    return gdzie == std::string::npos ? male.size() : gdzie;
}

// Where the first end tag of a name gumbo does not know stands, after a
// start tag of such a name; the end of the page when there is none.
std::size_t NieznanyKoncowyPoNieznanym(const std::string &male)
{
    const auto nieznany = [&](std::size_t od) {
        std::size_t koniec = od;
        while (koniec < male.size() && !std::strchr(" \t\n\f\r/>", male[koniec]) && male[koniec] != '\0')
            ++koniec;
        return gumbo_tagn_enum(male.data() + od, static_cast<unsigned>(koniec - od)) == GUMBO_TAG_UNKNOWN;
    };
    bool otwarty = false;
    for (std::size_t i = male.find('<'); i != std::string::npos && i + 2 < male.size(); i = male.find('<', i + 1)) {
        const bool koncowy = male[i + 1] == '/';
        const char litera = male[i + 1 + koncowy];
        if (litera < 'a' || litera > 'z' || !nieznany(i + 1 + koncowy))
            continue;
        if (koncowy && otwarty)
            return i;
        otwarty = otwarty || !koncowy;
    }
    return male.size();
}

// Where the first numeric reference stands whose number passes 2^31, which
// gumbo lets wrap around (the standard reads any number past U+10FFFF as
// U+FFFD); the end of the page when there is none.
std::size_t WielkaLiczba(const std::string &male)
{
    for (std::size_t i = male.find("&#"); i != std::string::npos; i = male.find("&#", i + 1)) {
        const bool szesnastkowa = i + 2 < male.size() && male[i + 2] == 'x';
        std::size_t p = i + 2 + szesnastkowa;
        while (p < male.size() && male[p] == '0')
            ++p;
        const std::size_t cyfry = p;
        while (p < male.size() && (std::isdigit(static_cast<unsigned char>(male[p])) ||
                                   (szesnastkowa && male[p] >= 'a' && male[p] <= 'f')))
            ++p;
        if (p - cyfry >= (szesnastkowa ? 8u : 10u))
            return i;
    }
    return male.size();
}

// Where the first NUL stands that may start an attribute's name (after a
// blank, "/" or a quote); the end of the page when there is none.
std::size_t NulPrzedNazwa(std::string_view strona)
{
    for (std::size_t i = strona.find('\0'); i != std::string_view::npos; i = strona.find('\0', i + 1))
        if (i > 0 && std::strchr(" \t\n\f\r/\"'", strona[i - 1]))
            return i;
    return strona.size();
}

std::string Polaczony(const std::map<std::size_t, std::string> &tekst)
{
    std::string wynik;
    for (const auto &[gdzie, kawalek] : tekst)
        wynik += BezNul(kawalek);
    std::erase(wynik, '\n');
    return wynik;
}

[[noreturn]] void Roznica(const std::string &co, const std::string &gumbo, const std::string &skaner)
{
    std::cerr << "differs: " << co << "\n  gumbo:   [" << gumbo << "]\n  scanner: [" << skaner << "]\n";
    std::abort();
}

// Where the first end tag of the name stands at or after od (the name ends
// at a blank, "/" or ">"); the end of the page when there is none.
std::size_t KoncowyZNazwa(const std::string &male, std::string_view nazwa, std::size_t od)
{
    const std::string poczatek = "</" + std::string(nazwa);
    for (std::size_t i = Znajdz(male, poczatek, od); i < male.size(); i = Znajdz(male, poczatek, i + 1)) {
        const std::size_t po = i + poczatek.size();
        if (po == male.size() || std::string_view(" \t\n\f\r/>").find(male[po]) != std::string_view::npos)
            return i;
    }
    return male.size();
}

// Where the comparison ends: the rules of the comment above, as places in the page.
std::size_t Granica(std::string_view strona, const std::string &male, std::size_t pierwszeNiepewne)
{
    const std::size_t obce = std::min(Znajdz(male, "<svg"), Znajdz(male, "<math"));
    std::size_t granica = std::min({Znajdz(male, "<select"), Znajdz(male, "<isindex"), NieznanyKoncowyPoNieznanym(male),
                                    WielkaLiczba(male), NulPrzedNazwa(strona), pierwszeNiepewne});
    if (Znajdz(male, "</p", obce) < male.size() || Znajdz(male, "</br", obce) < male.size())
        granica = std::min(granica, obce);
    for (const char *nazwa : {"a", "script", "style", "title", "font"})
        granica = std::min(granica, KoncowyZNazwa(male, nazwa, obce));
    if (Znajdz(male, "<frameset") < male.size())
        granica = 0;
    return granica;
}

// The tree as text: each node with its namespace, name, attributes (in
// their order, decoded) and text, nothing of the page's bytes, and without
// the characters gumbo replaces (it does so for references to them too).
void Opisz(const GumboNode &wezel, std::string &opis)
{
    switch (wezel.type) {
    case GUMBO_NODE_DOCUMENT:
        opis += "#document\n";
        for (unsigned i = 0; i < wezel.v.document.children.length; ++i)
            Opisz(*static_cast<const GumboNode *>(wezel.v.document.children.data[i]), opis);
        return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        const GumboElement &element = wezel.v.element;
        opis += "<" + std::to_string(element.tag_namespace) + ":";
        if (element.tag == GUMBO_TAG_UNKNOWN) {
            GumboStringPiece nazwa = element.original_tag;
            gumbo_tag_from_original_text(&nazwa);
            opis += Male(std::string_view(nazwa.data, nazwa.length));
        } else {
            opis += gumbo_normalized_tagname(element.tag);
        }
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto *atrybut = static_cast<const GumboAttribute *>(element.attributes.data[i]);
            opis += " " + std::to_string(atrybut->attr_namespace) + ":" + atrybut->name + "=[" +
                    BezNul(atrybut->value) + "]";
        }
        opis += ">\n";
        for (unsigned i = 0; i < element.children.length; ++i)
            Opisz(*static_cast<const GumboNode *>(element.children.data[i]), opis);
        opis += "</>\n";
        return;
    }
    default: opis += std::to_string(wezel.type) + ":[" + BezNul(wezel.v.text.text) + "]\n"; return;
    }
}

// The byte ranges of the page that gumbo reads as attribute values and as
// decoded text (the text of raw text elements and CDATA is not decoded),
// the latter with its text.
struct Czytane
{
    std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::string>> Atrybuty;
    std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::string>> Teksty;
};

void ZbierzCzytane(const GumboNode &wezel, std::string_view strona, bool surowy, Czytane &czytane)
{
    const auto miejsce = [&](const GumboStringPiece &kawalek) {
        const auto od = static_cast<std::size_t>(kawalek.data - strona.data());
        return std::pair{od, od + kawalek.length};
    };
    const GumboVector *dzieci = nullptr;
    if (wezel.type == GUMBO_NODE_DOCUMENT) {
        dzieci = &wezel.v.document.children;
    } else if (wezel.type == GUMBO_NODE_ELEMENT || wezel.type == GUMBO_NODE_TEMPLATE) {
        const GumboElement &element = wezel.v.element;
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto *atrybut = static_cast<const GumboAttribute *>(element.attributes.data[i]);
            // Attributes that the tree builder adds (to html or body from a
            // later tag) point there too; one without a value points at its name.
            if (atrybut->original_value.data && atrybut->original_value.length > 0 && *atrybut->value)
                czytane.Atrybuty.emplace_back(miejsce(atrybut->original_value), atrybut->value);
        }
        // Formatting elements the tree builder opens again inside plaintext hold its raw text too.
        surowy = surowy ||
                 (TekstNieOdsylacza(element) && element.tag != GUMBO_TAG_TITLE && element.tag != GUMBO_TAG_TEXTAREA);
        dzieci = &element.children;
    } else if ((wezel.type == GUMBO_NODE_TEXT || wezel.type == GUMBO_NODE_WHITESPACE) && !surowy &&
               wezel.v.text.original_text.data) {
        czytane.Teksty.emplace_back(miejsce(wezel.v.text.original_text), wezel.v.text.text);
    }
    if (dzieci)
        for (unsigned i = 0; i < dzieci->length; ++i)
            ZbierzCzytane(*static_cast<const GumboNode *>(dzieci->data[i]), strona, surowy, czytane);
}

bool PoprawneUtf8(std::string_view tekst)
{
    CzytnikZnakow czytnik(tekst, 0, tekst.size(), ZestawZnakow::Utf8, false);
    for (ZnakStrony znak; czytnik.Nastepny(znak);)
        if (znak.BledneBajty)
            return false;
    return true;
}

// The rewrite with the step against gumbo, as the comment above says.
void SprawdzPrzepisanie(std::string_view strona, int krok)
{
    if (Male(strona).find("zaveron") != std::string::npos || !PoprawneUtf8(strona))
        return;
    const ZestawStrony zestaw = RozpoznajZestaw(strona);
    if (zestaw.Wynik != ZestawStrony::Rodzaj::Znany || zestaw.Zestaw != ZestawZnakow::Utf8)
        return;
    const WynikPrzepisania wynik = PrzepiszStrone(strona, {krok, false, {}}, 0);
    if (wynik.Blad || !wynik.Tresc)
        return;
    const std::string &nowa = *wynik.Tresc;
    const DrzewoHtml przed(strona), po(nowa);
    std::string opisPrzed, opisPo;
    Opisz(*przed.Korzen(), opisPrzed);
    Opisz(*po.Korzen(), opisPo);
    if (opisPrzed != opisPo)
        Roznica("the tree after the rewrite", opisPrzed, opisPo);

    const std::string male = Male(nowa);
    // gumbo's garbled tag with a NUL may take bytes before the NUL for a value.
    const std::size_t granica =
        NulPrzedNazwa(nowa) < nowa.size()
            ? 0
            : std::min(Granica(nowa, male, Zeskanuj(nowa).PierwszeNiepewne), Znajdz(male, "<select"));
    Czytane czytane;
    ZbierzCzytane(*po.Korzen(), nowa, false, czytane);
    for (const ZnalezionyAdres &adres : ZnajdzAdresy(nowa)) {
        if (adres.Od >= granica)
            break;
        // "%40" is an "@" to the harvester, in a URL to the browser too, but
        // not in text, where the rewrite leaves it (and the check calls it
        // not fixable).
        if (Male(adres.Adres).find("%40") != std::string::npos)
            continue;
        // What the harvester makes of the bytes must be in what the parser
        // reads: "a&quot@cd.ef" holds no address once read, whatever the
        // harvester takes.
        for (const auto &[miejsce, wartosc] : czytane.Atrybuty)
            if (adres.Od < miejsce.second && miejsce.first < adres.Do && wartosc.find(adres.Adres) != std::string::npos)
                Roznica("an address left in an attribute value", wartosc, adres.Adres);
        // A text node's bytes run over the tags the tree builder ignores
        // inside it: those with a "<" are not looked at.
        for (const auto &[miejsce, tekst] : czytane.Teksty)
            if (miejsce.first <= adres.Od && adres.Do <= miejsce.second &&
                tekst.find(adres.Adres) != std::string::npos &&
                nowa.substr(miejsce.first, miejsce.second - miejsce.first).find('<') == std::string::npos)
                Roznica("an address left in text", tekst, adres.Adres);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    if (rozmiar > 1 << 16)
        return 0;
    const std::string_view strona(reinterpret_cast<const char *>(dane), rozmiar);
    const std::string male = Male(strona);

    const WynikSkanu skan = Zeskanuj(strona);
    const std::size_t granica = Granica(strona, male, skan.PierwszeNiepewne);
    bool tekstPorownywany = WielkaLiczba(male) == male.size() && NulPrzedNazwa(strona) == male.size();
    for (const char *nazwa :
         {"<td",       "<th",        "</td",    "</th",     "<tr",     "</tr",      "<table",   "</table",
          "<tbody",    "</tbody",    "<thead",  "</thead",  "<tfoot",  "</tfoot",   "<caption", "</caption",
          "<template", "</template", "<object", "</object", "<applet", "</applet",  "<marquee", "</marquee",
          "<col",      "</col",      "<svg",    "<math",    "<select", "<frameset", "<isindex", "<plaintext"})
        tekstPorownywany = tekstPorownywany && Znajdz(male, nazwa) == male.size();

    std::map<std::size_t, PorownywanyOdsylacz> wedlugGumbo = WedlugGumbo(strona);
    std::map<std::size_t, PorownywanyOdsylacz> wedlugSkanera;
    for (const ZebranyOdsylacz &zebrany : skan.Odsylacze) {
        const OdsylaczMailto &o = zebrany.Odsylacz;
        PorownywanyOdsylacz &odsylacz = wedlugSkanera[o.WartoscOd];
        odsylacz = {o.WartoscOd, o.WartoscDo, o.Cudzyslow, Odkodowany(strona, o.WartoscOd, o.WartoscDo, true), {}};
        for (const auto &[od, do_] : zebrany.Tekst)
            odsylacz.Tekst[od] = Odkodowany(strona, od, do_, false);
    }
    const auto pominiety = [&](const auto &para) {
        return para.first >= granica || ZastepowanyWHref(strona, para.second.WartoscOd, para.second.WartoscDo);
    };
    std::erase_if(wedlugGumbo, pominiety);
    std::erase_if(wedlugSkanera, pominiety);

    const auto miejsca = [](const std::map<std::size_t, PorownywanyOdsylacz> &odsylacze) {
        std::string opis;
        for (const auto &[gdzie, odsylacz] : odsylacze)
            opis += std::to_string(gdzie) + " ";
        return opis;
    };
    if (wedlugGumbo.size() != wedlugSkanera.size())
        Roznica("the links' places", miejsca(wedlugGumbo), miejsca(wedlugSkanera));
    for (auto g = wedlugGumbo.begin(), s = wedlugSkanera.begin(); g != wedlugGumbo.end(); ++g, ++s) {
        if (g->first != s->first || g->second.WartoscDo != s->second.WartoscDo ||
            g->second.Cudzyslow != s->second.Cudzyslow)
            Roznica("href bytes", std::to_string(g->first), std::to_string(s->first));
        if (g->second.Wartosc != s->second.Wartosc)
            Roznica("href value", g->second.Wartosc, s->second.Wartosc);
        if (tekstPorownywany && Polaczony(g->second.Tekst) != Polaczony(s->second.Tekst))
            Roznica("text at " + std::to_string(g->first), Polaczony(g->second.Tekst), Polaczony(s->second.Tekst));
    }
    // The rewrite on the part of the page before gumbo and the standard
    // part, a page of its own; the step from the page, so that each tries one.
    SprawdzPrzepisanie(strona.substr(0, std::min(granica, Znajdz(male, "<select"))), rozmiar % 10 + 1);
    return 0;
}
