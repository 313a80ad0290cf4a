/*
 * Works out which character set a page's bytes are in. RozpoznajZestaw checks byte order marks,
 * then whether the start looks like UTF-16 without one, then runs Przeglad, a pre-scan of the
 * first 1024 bytes for a meta element that declares a set. ZestawZEtykiety maps the label it finds
 * through the Etykiety table. EtykietaZTresciMeta pulls a label out of a content attribute's value
 * for Przeglad, and ZCp1250 converts CP1250 text into one of the known sets.
 */
#include "pages/ZestawZnakow.h"

#include "coding/Cp1250.h"
#include "coding/Iso88592.h"
#include "coding/TekstAscii.h"
#include "pages/BialeZnaki.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

struct Etykieta
{
    std::string_view Nazwa;
    ZestawZnakow Zestaw;
};

// The labels that browsers take for these sets.
constexpr Etykieta Etykiety[] = {
    {"unicode-1-1-utf-8", ZestawZnakow::Utf8},
    {"unicode11utf8", ZestawZnakow::Utf8},
    {"unicode20utf8", ZestawZnakow::Utf8},
    {"utf-8", ZestawZnakow::Utf8},
    {"utf8", ZestawZnakow::Utf8},
    {"x-unicode20utf8", ZestawZnakow::Utf8},
    {"cp1250", ZestawZnakow::Windows1250},
    {"windows-1250", ZestawZnakow::Windows1250},
    {"x-cp1250", ZestawZnakow::Windows1250},
    {"csisolatin2", ZestawZnakow::Iso88592},
    {"iso-8859-2", ZestawZnakow::Iso88592},
    {"iso-ir-101", ZestawZnakow::Iso88592},
    {"iso8859-2", ZestawZnakow::Iso88592},
    {"iso88592", ZestawZnakow::Iso88592},
    {"iso_8859-2", ZestawZnakow::Iso88592},
    {"iso_8859-2:1987", ZestawZnakow::Iso88592},
    {"l2", ZestawZnakow::Iso88592},
    {"latin2", ZestawZnakow::Iso88592},
    // A declaration of UTF-16 in a page read as bytes means UTF-8.
    {"csunicode", ZestawZnakow::Utf8},
    {"iso-10646-ucs-2", ZestawZnakow::Utf8},
    {"ucs-2", ZestawZnakow::Utf8},
    {"unicode", ZestawZnakow::Utf8},
    {"unicodefeff", ZestawZnakow::Utf8},
    {"unicodefffe", ZestawZnakow::Utf8},
    {"utf-16", ZestawZnakow::Utf8},
    {"utf-16be", ZestawZnakow::Utf8},
    {"utf-16le", ZestawZnakow::Utf8},
};

} // namespace

std::optional<ZestawZnakow> ZestawZEtykiety(std::string_view etykieta)
{
    // Labels match after trimming HTML whitespace and lowercasing ASCII, so " Latin2 " gives
    // Iso88592; a label not in the table gives nullopt.
    std::string nazwa(BezOdstepow(etykieta, BialeZnakiHtml));
    std::transform(nazwa.begin(), nazwa.end(), nazwa.begin(), MalaLiteraAscii);
    for (const Etykieta &znana : Etykiety)
        if (znana.Nazwa == nazwa)
            return znana.Zestaw;
    return std::nullopt;
}

std::optional<std::string> EtykietaZTresciMeta(std::string_view tresc)
{
    // As browsers do: "charset" in any case, blanks, "=", blanks, then a
    // quoted value or one up to a blank or ";".
    std::string male(tresc);
    std::transform(male.begin(), male.end(), male.begin(), MalaLiteraAscii);
    // The search runs on a lowercased copy of the same length, so its offsets index the original
    // text, whose case the returned label keeps.
    for (std::size_t i = male.find("charset"); i != std::string::npos; i = male.find("charset", i)) {
        i += 7;
        std::size_t p = i;
        while (p < tresc.size() && BialyZnakHtml(tresc[p]))
            ++p;
        // With no "=" after the blanks, the search goes on past this "charset".
        if (p >= tresc.size() || tresc[p] != '=')
            continue;
        ++p;
        while (p < tresc.size() && BialyZnakHtml(tresc[p]))
            ++p;
        // A missing value, like an unclosed quote below, ends the search with nullopt instead of
        // trying a later "charset".
        if (p >= tresc.size())
            return std::nullopt;
        if (tresc[p] == '"' || tresc[p] == '\'') {
            const std::size_t koniec = tresc.find(tresc[p], p + 1);
            if (koniec == std::string_view::npos)
                return std::nullopt;
            return std::string(tresc.substr(p + 1, koniec - p - 1));
        }
        std::size_t koniec = p;
        // Example: "text/html; charset=ISO-8859-2" gives "ISO-8859-2".
        while (koniec < tresc.size() && !BialyZnakHtml(tresc[koniec]) && tresc[koniec] != ';')
            ++koniec;
        return std::string(tresc.substr(p, koniec - p));
    }
    return std::nullopt;
}

std::optional<std::string> ZCp1250(std::string_view tekst, ZestawZnakow zestaw)
{
    switch (zestaw) {
    case ZestawZnakow::Windows1250: return std::string(tekst);
    case ZestawZnakow::Utf8: return Cp1250NaUtf8(tekst);
    // Iso88592 breaks out to convert byte by byte through Unicode; a single CP1250 character with
    // no ISO-8859-2 byte makes the whole result nullopt.
    case ZestawZnakow::Iso88592: break;
    }
    std::string wynik;
    wynik.reserve(tekst.size());
    for (char znak : tekst) {
        const auto bajt = UnicodeNaIso88592(Cp1250NaUnicode(static_cast<unsigned char>(znak)));
        if (!bajt)
            return std::nullopt;
        wynik += static_cast<char>(*bajt);
    }
    return wynik;
}

namespace {

// The pre-scan of the HTML standard over the first 1024 bytes.
class Przeglad final
{
public:
    explicit Przeglad(std::string_view poczatek) : s(poczatek) {}

    // The label of the first meta element that declares a set, lowercase.
    std::optional<std::string> Etykieta()
    {
        while (p < s.size()) {
            // A comment is skipped whole; searching from p + 2 lets "<!-->" close itself.
            if (Zaczyna("<!--")) {
                const std::size_t koniec = s.find("-->", p + 2);
                if (koniec == std::string_view::npos)
                    return std::nullopt;
                p = koniec + 3;
            } else if (ZaczynaBezWielkosci("<meta") && p + 5 < s.size() &&
                       (BialyZnakHtml(s[p + 5]) || s[p + 5] == '/')) {
                // Steps past "<meta" and the one separator byte checked above.
                p += 6;
                // A meta element that declares no set leaves p after its attributes, and the scan
                // goes on.
                if (std::optional<std::string> etykieta = Meta())
                    return etykieta;
            } else if ((Zaczyna("<") && p + 1 < s.size() && LiteraAscii(s[p + 1])) ||
                       (Zaczyna("</") && p + 2 < s.size() && LiteraAscii(s[p + 2]))) {
                // Any other tag's name and attributes are read and dropped, so a "<meta" inside an
                // attribute value is never taken as an element.
                while (p < s.size() && !BialyZnakHtml(s[p]) && s[p] != '>')
                    ++p;
                std::string nazwa, wartosc;
                while (Atrybut(nazwa, wartosc)) {
                }
            } else if (Zaczyna("<!") || Zaczyna("</") || Zaczyna("<?")) {
                const std::size_t koniec = s.find('>', p);
                if (koniec == std::string_view::npos)
                    return std::nullopt;
                p = koniec + 1;
            } else {
                ++p;
            }
        }
        return std::nullopt;
    }

private:
    static bool LiteraAscii(char znak) { return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z'); }

    bool Zaczyna(std::string_view ciag) const { return s.substr(p, ciag.size()) == ciag; }
    bool ZaczynaBezWielkosci(std::string_view ciag) const { return RowneBezWielkosci(s.substr(p, ciag.size()), ciag); }

    // The attributes of one meta element; its label when it declares a set.
    std::optional<std::string> Meta()
    {
        std::vector<std::string> nazwy;
        bool pragma = false;
        std::optional<bool> potrzebnaPragma;
        std::optional<std::string> etykieta;
        std::string nazwa, wartosc;
        while (Atrybut(nazwa, wartosc)) {
            // Only the first attribute of each name counts.
            if (std::find(nazwy.begin(), nazwy.end(), nazwa) != nazwy.end())
                continue;
            nazwy.push_back(nazwa);
            if (nazwa == "http-equiv") {
                pragma = pragma || wartosc == "content-type";
            } else if (nazwa == "content") {
                if (std::optional<std::string> zTresci = EtykietaZTresciMeta(wartosc); zTresci && !etykieta) {
                    etykieta = std::move(zTresci);
                    potrzebnaPragma = true;
                }
            } else if (nazwa == "charset") {
                etykieta = wartosc;
                potrzebnaPragma = false;
            }
        }
        // Example: content="text/html; charset=latin2" without http-equiv yields nothing, and the
        // scan continues.
        if (!potrzebnaPragma || (*potrzebnaPragma && !pragma))
            return std::nullopt;
        return etykieta;
    }

    // The "get an attribute" steps; false when there is none (or the bytes end).
    bool Atrybut(std::string &nazwa, std::string &wartosc)
    {
        nazwa.clear();
        wartosc.clear();
        while (p < s.size() && (BialyZnakHtml(s[p]) || s[p] == '/'))
            ++p;
        // p stays on ">" so that the caller's loop steps past it.
        if (p >= s.size() || s[p] == '>')
            return false;
        for (;; ++p) {
            if (p >= s.size())
                return false;
            const char c = s[p];
            // An "=" as the first byte becomes part of the name, so "==x" is the attribute "="
            // with the value "x".
            if (c == '=' && !nazwa.empty()) {
                ++p;
                return Wartosc(wartosc);
            }
            if (BialyZnakHtml(c))
                break;
            // A "/" or ">" ends a name that has no value; p stays on it.
            if (c == '/' || c == '>')
                return true;
            nazwa += MalaLiteraAscii(c);
        }
        while (p < s.size() && BialyZnakHtml(s[p]))
            ++p;
        if (p >= s.size())
            return false;
        // Any other byte after the blanks starts the next attribute, so this one has no value.
        if (s[p] != '=')
            return true;
        ++p;
        return Wartosc(wartosc);
    }

    bool Wartosc(std::string &wartosc)
    {
        while (p < s.size() && BialyZnakHtml(s[p]))
            ++p;
        if (p >= s.size())
            return false;
        // A quoted value runs to the matching quote and is lowercased; an unclosed quote gives
        // false.
        if (s[p] == '"' || s[p] == '\'') {
            const char cudzyslow = s[p];
            for (++p; p < s.size(); ++p) {
                if (s[p] == cudzyslow) {
                    ++p;
                    return true;
                }
                wartosc += MalaLiteraAscii(s[p]);
            }
            return false;
        }
        // An unquoted value stops at a blank or ">", leaving p on it.
        if (s[p] == '>')
            return true;
        for (; p < s.size(); ++p) {
            if (BialyZnakHtml(s[p]) || s[p] == '>')
                return true;
            wartosc += MalaLiteraAscii(s[p]);
        }
        return false;
    }

    std::string_view s;
    std::size_t p = 0;
};

// Whether the page's start reads as UTF-16 without a byte order mark: in
// half or more of its first code units (of two or more) the byte that ASCII
// leaves NUL is NUL and the other is not, and that many times more often in
// one order of bytes than in the other. A page of bytes has a NUL only here
// and there, in no order.
bool Utf16BezBom(std::string_view strona)
{
    // At most 512 two-byte units are read, and an odd last byte is ignored.
    const std::size_t jednostki = std::min<std::size_t>(strona.size(), 1024) / 2;
    std::size_t mlodszy = 0, starszy = 0; // NUL in the second byte (LE), in the first (BE)
    for (std::size_t i = 0; i < jednostki; ++i) {
        const bool pierwszy = strona[2 * i] == '\0', drugi = strona[2 * i + 1] == '\0';
        mlodszy += drugi && !pierwszy;
        starszy += pierwszy && !drugi;
    }
    const std::size_t wiecej = std::max(mlodszy, starszy), mniej = std::min(mlodszy, starszy);
    // Example: "<\0h\0t\0m\0" gives four units with NUL second and none with NUL first: 2·4 >= 4
    // and 4 >= 0, so it reads as UTF-16.
    return jednostki >= 2 && 2 * wiecej >= jednostki && wiecej >= 4 * mniej;
}

} // namespace

ZestawStrony RozpoznajZestaw(std::string_view strona)
{
    ZestawStrony wynik;
    // A UTF-8 mark returns the default result before the UTF-16 checks or any meta element can
    // change it.
    if (strona.substr(0, 3) == "\xEF\xBB\xBF")
        return wynik;
    if (strona.substr(0, 2) == "\xFE\xFF" || strona.substr(0, 2) == "\xFF\xFE" || Utf16BezBom(strona)) {
        wynik.Wynik = ZestawStrony::Rodzaj::Utf16;
        return wynik;
    }
    if (std::optional<std::string> etykieta = Przeglad(strona.substr(0, 1024)).Etykieta()) {
        if (const std::optional<ZestawZnakow> zestaw = ZestawZEtykiety(*etykieta)) {
            wynik.Zestaw = *zestaw;
        } else {
            // An unknown label is kept in the result, so the caller can name it.
            wynik.Wynik = ZestawStrony::Rodzaj::Nieznany;
            wynik.Etykieta = std::move(*etykieta);
        }
    }
    return wynik;
}
