#pragma once

// The tree builder's decisions that change what the tokenizer reads, kept
// apart from the tokenizer's states: which elements hold raw text, which
// start tags end svg and math content, and the stack of open svg and math
// elements. The scanner keeps no other part of the tree.

#include "coding/TekstAscii.h"
#include "pages/html/BialeZnaki.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace SkanerWewnetrzny {

using namespace std::string_view_literals;

// Ends the name of a tag that the tokenizer would take as an end tag.
constexpr bool KoniecNazwy(char znak) { return BialyZnakHtml(znak) || znak == '/' || znak == '>'; }

// Start tags that end svg and math content: the tree builder goes back to HTML for them.
constexpr std::array<std::string_view, 44> Wybijajace = {
    "b",     "big",   "blockquote", "body",   "br",   "center", "code",  "dd", "div",  "dl",   "dt",
    "em",    "embed", "h1",         "h2",     "h3",   "h4",     "h5",    "h6", "head", "hr",   "i",
    "img",   "li",    "listing",    "menu",   "meta", "nobr",   "ol",    "p",  "pre",  "ruby", "s",
    "small", "span",  "strike",     "strong", "sub",  "sup",    "table", "tt", "u",    "ul",   "var",
};

// Elements that a start tag of the same name ends.
constexpr std::array<std::string_view, 9> BezZagniezdzania = {"a", "p", "li", "dt", "dd", "option", "tr", "td", "th"};

// Elements without content: an opted-out one ends with its tag.
constexpr std::array<std::string_view, 14> Puste = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr", "param",
};

// Elements whose text runs to their end tag: raw text and RCDATA.
constexpr std::array<std::string_view, 7> Surowe = {"style",    "xmp",   "iframe",  "noembed",
                                                    "noframes", "title", "textarea"};

enum class Przestrzen : unsigned char
{
    Svg,
    MathMl,
};

// The open elements of svg and math content. Each takes 8 bytes (the
// page spends at least 3 on it; an integration point 8 more, for at least
// 6 of the page), and each is pushed, looked at and popped a bounded number
// of times: an end tag looks only for names that stand open, so the scan
// stays linear whatever the nesting.
class StosObcy final
{
public:
    explicit StosObcy(std::string_view strona) : s(strona) {}

    bool Pusty() const { return FRamki.empty(); }
    std::size_t Rozmiar() const { return FRamki.size(); }
    bool WyspaNaWierzchu() const { return !FWyspy.empty() && FWyspy.back() + 1 == FRamki.size(); }
    bool AdnotacjaNaWierzchu() const { return !FRamki.empty() && (FRamki.back() & Adnotacja); }
    Przestrzen NazwWierzchu() const { return FRamki.back() & MathMl ? Przestrzen::MathMl : Przestrzen::Svg; }
    // Whether an integration point stands open at depth od or above.
    bool WyspaOd(std::size_t od) const { return !FWyspy.empty() && FWyspy.back() >= od; }

    void Poloz(std::size_t nazwaOd, Przestrzen nazw, bool wyspa, bool adnotacja)
    {
        FRamki.push_back(nazwaOd | (nazw == Przestrzen::MathMl ? MathMl : 0) | (adnotacja ? Adnotacja : 0));
        if (wyspa)
            FWyspy.push_back(FRamki.size() - 1);
        ++FOtwarte[Klucz(nazwaOd)];
    }

    void ZdejmijDo(std::size_t rozmiar)
    {
        while (FRamki.size() > rozmiar) {
            const std::uint64_t ramka = FRamki.back();
            FRamki.pop_back();
            if (!FWyspy.empty() && FWyspy.back() == FRamki.size())
                FWyspy.pop_back();
            const auto it = FOtwarte.find(Klucz(ramka & Miejsce));
            if (--it->second == 0)
                FOtwarte.erase(it);
        }
    }

    // Pops up to the nearest integration point.
    void ZdejmijDoWyspy() { ZdejmijDo(FWyspy.empty() ? 0 : FWyspy.back() + 1); }

    // The depth of the nearest open element of the name that starts at
    // nazwaOd, or nothing.
    std::optional<std::size_t> Znajdz(std::size_t nazwaOd) const
    {
        if (FRamki.empty()) // the common case: no svg or math stands open
            return std::nullopt;
        const std::string klucz = Klucz(nazwaOd);
        if (!FOtwarte.contains(klucz))
            return std::nullopt;
        for (std::size_t i = FRamki.size(); i-- > 0;)
            if (Klucz(FRamki[i] & Miejsce) == klucz)
                return i;
        return std::nullopt;
    }

private:
    static constexpr std::uint64_t Miejsce = (std::uint64_t{1} << 56) - 1;
    static constexpr std::uint64_t MathMl = std::uint64_t{1} << 56;
    static constexpr std::uint64_t Adnotacja = std::uint64_t{1} << 57; // MathML annotation-xml, where <svg> is svg

    // The tag name at nazwaOd in lowercase.
    std::string Klucz(std::size_t nazwaOd) const
    {
        std::string klucz;
        for (std::size_t p = nazwaOd; p < s.size() && !KoniecNazwy(s[p]); ++p)
            klucz += MalaLiteraAscii(s[p]);
        return klucz;
    }

    std::string_view s;
    std::vector<std::uint64_t> FRamki;
    std::vector<std::size_t> FWyspy;                       // the depths of the integration points, from the bottom
    std::unordered_map<std::string, std::size_t> FOtwarte; // open elements of each name
};

} // namespace SkanerWewnetrzny
