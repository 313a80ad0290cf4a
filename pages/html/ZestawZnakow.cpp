#include "pages/html/ZestawZnakow.h"

#include "coding/Cp1250.h"
#include "coding/Iso88592.h"
#include "coding/TekstAscii.h"
#include "coding/Tlumaczenie.h"
#include "pages/adresy/Zbieracz.h"
#include "pages/html/BialeZnaki.h"
#include "pages/html/ZnakiStrony.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

struct Etykieta
{
    std::string_view Nazwa;
    std::string_view Zestaw; // the name of the set it stands for
};

// The labels that browsers take for the sets they know, by the set's name.
constexpr Etykieta Etykiety[] = {
    {"unicode-1-1-utf-8", "UTF-8"},
    {"unicode11utf8", "UTF-8"},
    {"unicode20utf8", "UTF-8"},
    {"utf-8", "UTF-8"},
    {"utf8", "UTF-8"},
    {"x-unicode20utf8", "UTF-8"},
    // A declaration of UTF-16 in a page read as bytes means UTF-8.
    {"csunicode", "UTF-8"},
    {"iso-10646-ucs-2", "UTF-8"},
    {"ucs-2", "UTF-8"},
    {"unicode", "UTF-8"},
    {"unicodefeff", "UTF-8"},
    {"unicodefffe", "UTF-8"},
    {"utf-16", "UTF-8"},
    {"utf-16be", "UTF-8"},
    {"utf-16le", "UTF-8"},
    {"cp1250", "windows-1250"},
    {"windows-1250", "windows-1250"},
    {"x-cp1250", "windows-1250"},
    {"csisolatin2", "ISO-8859-2"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso-ir-101", "ISO-8859-2"},
    {"iso8859-2", "ISO-8859-2"},
    {"iso88592", "ISO-8859-2"},
    {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"},
    {"l2", "ISO-8859-2"},
    {"latin2", "ISO-8859-2"},
    // Browsers read Latin-1 and ASCII as Windows-1252.
    {"ansi_x3.4-1968", "windows-1252"},
    {"ascii", "windows-1252"},
    {"cp1252", "windows-1252"},
    {"cp819", "windows-1252"},
    {"csisolatin1", "windows-1252"},
    {"ibm819", "windows-1252"},
    {"iso-8859-1", "windows-1252"},
    {"iso-ir-100", "windows-1252"},
    {"iso8859-1", "windows-1252"},
    {"iso88591", "windows-1252"},
    {"iso_8859-1", "windows-1252"},
    {"iso_8859-1:1987", "windows-1252"},
    {"l1", "windows-1252"},
    {"latin1", "windows-1252"},
    {"us-ascii", "windows-1252"},
    {"windows-1252", "windows-1252"},
    {"x-cp1252", "windows-1252"},
    {"866", "IBM866"},
    {"cp866", "IBM866"},
    {"csibm866", "IBM866"},
    {"ibm866", "IBM866"},
    {"csisolatin3", "ISO-8859-3"},
    {"iso-8859-3", "ISO-8859-3"},
    {"iso-ir-109", "ISO-8859-3"},
    {"iso8859-3", "ISO-8859-3"},
    {"iso88593", "ISO-8859-3"},
    {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"},
    {"l3", "ISO-8859-3"},
    {"latin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"},
    {"iso-8859-4", "ISO-8859-4"},
    {"iso-ir-110", "ISO-8859-4"},
    {"iso8859-4", "ISO-8859-4"},
    {"iso88594", "ISO-8859-4"},
    {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"},
    {"l4", "ISO-8859-4"},
    {"latin4", "ISO-8859-4"},
    {"csisolatincyrillic", "ISO-8859-5"},
    {"cyrillic", "ISO-8859-5"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso-ir-144", "ISO-8859-5"},
    {"iso8859-5", "ISO-8859-5"},
    {"iso88595", "ISO-8859-5"},
    {"iso_8859-5", "ISO-8859-5"},
    {"iso_8859-5:1988", "ISO-8859-5"},
    {"arabic", "ISO-8859-6"},
    {"asmo-708", "ISO-8859-6"},
    {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"},
    {"csisolatinarabic", "ISO-8859-6"},
    {"ecma-114", "ISO-8859-6"},
    {"iso-8859-6", "ISO-8859-6"},
    {"iso-8859-6-e", "ISO-8859-6"},
    {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-ir-127", "ISO-8859-6"},
    {"iso8859-6", "ISO-8859-6"},
    {"iso88596", "ISO-8859-6"},
    {"iso_8859-6", "ISO-8859-6"},
    {"iso_8859-6:1987", "ISO-8859-6"},
    {"csisolatingreek", "ISO-8859-7"},
    {"ecma-118", "ISO-8859-7"},
    {"elot_928", "ISO-8859-7"},
    {"greek", "ISO-8859-7"},
    {"greek8", "ISO-8859-7"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso-ir-126", "ISO-8859-7"},
    {"iso8859-7", "ISO-8859-7"},
    {"iso88597", "ISO-8859-7"},
    {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"},
    {"sun_eu_greek", "ISO-8859-7"},
    {"csiso88598e", "ISO-8859-8"},
    {"csisolatinhebrew", "ISO-8859-8"},
    {"hebrew", "ISO-8859-8"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-8-e", "ISO-8859-8"},
    {"iso-ir-138", "ISO-8859-8"},
    {"iso8859-8", "ISO-8859-8"},
    {"iso88598", "ISO-8859-8"},
    {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"},
    {"visual", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8-I"},
    {"iso-8859-8-i", "ISO-8859-8-I"},
    {"logical", "ISO-8859-8-I"},
    {"csisolatin6", "ISO-8859-10"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-ir-157", "ISO-8859-10"},
    {"iso8859-10", "ISO-8859-10"},
    {"iso885910", "ISO-8859-10"},
    {"l6", "ISO-8859-10"},
    {"latin6", "ISO-8859-10"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso8859-13", "ISO-8859-13"},
    {"iso885913", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso8859-14", "ISO-8859-14"},
    {"iso885914", "ISO-8859-14"},
    {"csisolatin9", "ISO-8859-15"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso8859-15", "ISO-8859-15"},
    {"iso885915", "ISO-8859-15"},
    {"iso_8859-15", "ISO-8859-15"},
    {"l9", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"cskoi8r", "KOI8-R"},
    {"koi", "KOI8-R"},
    {"koi8", "KOI8-R"},
    {"koi8-r", "KOI8-R"},
    {"koi8_r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"},
    {"koi8-u", "KOI8-U"},
    {"csmacintosh", "macintosh"},
    {"mac", "macintosh"},
    {"macintosh", "macintosh"},
    {"x-mac-roman", "macintosh"},
    {"dos-874", "windows-874"},
    {"iso-8859-11", "windows-874"},
    {"iso8859-11", "windows-874"},
    {"iso885911", "windows-874"},
    {"tis-620", "windows-874"},
    {"windows-874", "windows-874"},
    {"cp1251", "windows-1251"},
    {"windows-1251", "windows-1251"},
    {"x-cp1251", "windows-1251"},
    {"cp1253", "windows-1253"},
    {"windows-1253", "windows-1253"},
    {"x-cp1253", "windows-1253"},
    // Browsers read Latin-5 as Windows-1254.
    {"cp1254", "windows-1254"},
    {"csisolatin5", "windows-1254"},
    {"iso-8859-9", "windows-1254"},
    {"iso-ir-148", "windows-1254"},
    {"iso8859-9", "windows-1254"},
    {"iso88599", "windows-1254"},
    {"iso_8859-9", "windows-1254"},
    {"iso_8859-9:1989", "windows-1254"},
    {"l5", "windows-1254"},
    {"latin5", "windows-1254"},
    {"windows-1254", "windows-1254"},
    {"x-cp1254", "windows-1254"},
    {"cp1255", "windows-1255"},
    {"windows-1255", "windows-1255"},
    {"x-cp1255", "windows-1255"},
    {"cp1256", "windows-1256"},
    {"windows-1256", "windows-1256"},
    {"x-cp1256", "windows-1256"},
    {"cp1257", "windows-1257"},
    {"windows-1257", "windows-1257"},
    {"x-cp1257", "windows-1257"},
    {"cp1258", "windows-1258"},
    {"windows-1258", "windows-1258"},
    {"x-cp1258", "windows-1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic"},
    {"x-mac-ukrainian", "x-mac-cyrillic"},
    {"x-user-defined", "x-user-defined"},
    // Every byte of a multi-byte character of EUC-JP is 0x80 or above.
    {"cseucpkdfmtjapanese", "EUC-JP"},
    {"euc-jp", "EUC-JP"},
    {"x-euc-jp", "EUC-JP"},
    // Sets whose characters can hold ASCII bytes.
    {"chinese", "GBK"},
    {"csgb2312", "GBK"},
    {"csiso58gb231280", "GBK"},
    {"gb2312", "GBK"},
    {"gb_2312", "GBK"},
    {"gb_2312-80", "GBK"},
    {"gbk", "GBK"},
    {"iso-ir-58", "GBK"},
    {"x-gbk", "GBK"},
    {"gb18030", "gb18030"},
    {"big5", "Big5"},
    {"big5-hkscs", "Big5"},
    {"cn-big5", "Big5"},
    {"csbig5", "Big5"},
    {"x-x-big5", "Big5"},
    {"csshiftjis", "Shift_JIS"},
    {"ms932", "Shift_JIS"},
    {"ms_kanji", "Shift_JIS"},
    {"shift-jis", "Shift_JIS"},
    {"shift_jis", "Shift_JIS"},
    {"sjis", "Shift_JIS"},
    {"windows-31j", "Shift_JIS"},
    {"x-sjis", "Shift_JIS"},
    // Browsers read EUC-KR as Windows-949, whose second bytes can be ASCII letters.
    {"cseuckr", "EUC-KR"},
    {"csksc56011987", "EUC-KR"},
    {"euc-kr", "EUC-KR"},
    {"iso-ir-149", "EUC-KR"},
    {"korean", "EUC-KR"},
    {"ks_c_5601-1987", "EUC-KR"},
    {"ks_c_5601-1989", "EUC-KR"},
    {"ksc5601", "EUC-KR"},
    {"ksc_5601", "EUC-KR"},
    {"windows-949", "EUC-KR"},
    {"csiso2022jp", "ISO-2022-JP"},
    {"iso-2022-jp", "ISO-2022-JP"},
    {"csiso2022kr", "replacement"},
    {"hz-gb-2312", "replacement"},
    {"iso-2022-cn", "replacement"},
    {"iso-2022-cn-ext", "replacement"},
    {"iso-2022-kr", "replacement"},
    {"replacement", "replacement"},
};

// How a page in a named set is read: in one of the sets the rewrite
// decodes, for its ASCII alone, or not at all (and why).
struct Odczyt
{
    std::string_view Nazwa;
    std::optional<ZestawZnakow> Zestaw;
    const char *Powod = "";
};

constexpr const char *DrugiBajtAscii = DoTlumaczenia("drugi bajt jego znaku może być bajtem ASCII");

constexpr Odczyt Odczyty[] = {
    {"UTF-8", ZestawZnakow::Utf8},
    {"windows-1250", ZestawZnakow::Windows1250},
    {"ISO-8859-2", ZestawZnakow::Iso88592},
    {"GBK", std::nullopt, DrugiBajtAscii},
    {"gb18030", std::nullopt, DrugiBajtAscii},
    {"Big5", std::nullopt, DrugiBajtAscii},
    {"Shift_JIS", std::nullopt, DrugiBajtAscii},
    {"EUC-KR", std::nullopt, DrugiBajtAscii},
    {"ISO-2022-JP", std::nullopt, DoTlumaczenia("po sekwencji ESC jego bajty ASCII są znakami japońskimi")},
    {"replacement", std::nullopt, DoTlumaczenia("przeglądarka nie pokazuje stron w tym zestawie")},
};

} // namespace

std::optional<std::string_view> NazwaZestawu(std::string_view etykieta)
{
    std::string nazwa(BezOdstepow(etykieta, BialeZnakiHtml));
    std::transform(nazwa.begin(), nazwa.end(), nazwa.begin(), MalaLiteraAscii);
    for (const Etykieta &znana : Etykiety)
        if (znana.Nazwa == nazwa)
            return znana.Zestaw;
    return std::nullopt;
}

namespace {

// How a set of a known name is read.
Odczyt OdczytZestawu(std::string_view nazwa)
{
    for (const Odczyt &odczyt : Odczyty)
        if (odczyt.Nazwa == nazwa)
            return odczyt;
    return {nazwa, ZestawZnakow::ZgodnyZAscii};
}

} // namespace

std::optional<ZestawZnakow> ZestawZEtykiety(std::string_view etykieta)
{
    const std::optional<std::string_view> nazwa = NazwaZestawu(etykieta);
    return nazwa ? OdczytZestawu(*nazwa).Zestaw : std::nullopt;
}

std::string PowodNieczytelnosci(const ZestawStrony &zestaw)
{
    if (zestaw.LiniaDwuznaczna)
        return Wstaw(Tr("strona nie deklaruje zestawu znaków w pierwszych 1024 bajtach i nie jest w UTF-8, a w wierszu "
                        "%s bajt spoza ASCII stoi tuż przed znakiem ASCII adresu: w Shift_JIS, Big5, GBK czy EUC-KR, "
                        "które przeglądarka może rozpoznać, byłyby one jednym znakiem; zadeklaruj zestaw w <meta "
                        "charset> na początku strony"),
                     {std::to_string(zestaw.LiniaDwuznaczna)});
    const std::string obslugiwane = Tr("obsługiwane są UTF-8 i zestawy, w których bajt ASCII jest zawsze znakiem ASCII "
                                       "(ISO-8859-*, Windows-125x, KOI8-R, KOI8-U, US-ASCII, EUC-JP...)");
    if (zestaw.Wynik == ZestawStrony::Rodzaj::Utf16)
        return Wstaw(Tr("strona w UTF-16; %s"), {obslugiwane});
    if (zestaw.Nazwa.empty())
        return Wstaw(Tr("nieznany zestaw znaków „%s”; %s"), {zestaw.Etykieta, obslugiwane});
    const std::string nazwa = RowneBezWielkosci(zestaw.Etykieta, zestaw.Nazwa) ? "" : " (" + zestaw.Nazwa + ")";
    return Wstaw(Tr("zestaw znaków „%s”%s: %s; %s"),
                 {zestaw.Etykieta, nazwa, Tr(OdczytZestawu(zestaw.Nazwa).Powod), obslugiwane});
}

std::string_view OpisNieczytanychBajtow(ZestawZnakow zestaw)
{
    return Tr(zestaw == ZestawZnakow::ZgodnyZAscii
                  ? DoTlumaczenia("znaki spoza ASCII (zestaw strony czytany tylko w ASCII)")
                  : DoTlumaczenia("nieprawidłowe bajty UTF-8"));
}

std::optional<std::string> EtykietaZTresciMeta(std::string_view tresc)
{
    // As browsers do: "charset" in any case, blanks, "=", blanks, then a
    // quoted value or one up to a blank or ";".
    std::string male(tresc);
    std::transform(male.begin(), male.end(), male.begin(), MalaLiteraAscii);
    for (std::size_t i = male.find("charset"); i != std::string::npos; i = male.find("charset", i)) {
        i += 7;
        std::size_t p = i;
        while (p < tresc.size() && BialyZnakHtml(tresc[p]))
            ++p;
        if (p >= tresc.size() || tresc[p] != '=')
            continue;
        ++p;
        while (p < tresc.size() && BialyZnakHtml(tresc[p]))
            ++p;
        if (p >= tresc.size())
            return std::nullopt;
        if (tresc[p] == '"' || tresc[p] == '\'') {
            const std::size_t koniec = tresc.find(tresc[p], p + 1);
            if (koniec == std::string_view::npos)
                return std::nullopt;
            return std::string(tresc.substr(p + 1, koniec - p - 1));
        }
        std::size_t koniec = p;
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
    case ZestawZnakow::Iso88592: break;
    case ZestawZnakow::ZgodnyZAscii:
        if (std::any_of(tekst.begin(), tekst.end(), [](char znak) { return static_cast<unsigned char>(znak) >= 0x80; }))
            return std::nullopt;
        return std::string(tekst);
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

// The pre-scan of the HTML standard over the first 1024 bytes; or, with
// `drzewo`, the meta elements that the tree builder meets in a whole page:
// the same markup, save that the text of script, style, title, textarea and
// the other elements of raw text holds no element.
class Przeglad final
{
public:
    explicit Przeglad(std::string_view poczatek, bool drzewo = false) : s(poczatek), FDrzewo(drzewo) {}

    // The label of the first meta element that declares a set, lowercase.
    std::optional<std::string> Etykieta()
    {
        while (p < s.size()) {
            if (Zaczyna("<!--")) {
                const std::size_t koniec = s.find("-->", p + 2);
                if (koniec == std::string_view::npos)
                    return std::nullopt;
                p = koniec + 3;
            } else if (ZaczynaBezWielkosci("<meta") && p + 5 < s.size() &&
                       (BialyZnakHtml(s[p + 5]) || s[p + 5] == '/')) {
                p += 6;
                if (std::optional<std::string> etykieta = Meta())
                    return etykieta;
            } else if ((Zaczyna("<") && p + 1 < s.size() && LiteraAscii(s[p + 1])) ||
                       (Zaczyna("</") && p + 2 < s.size() && LiteraAscii(s[p + 2]))) {
                const bool poczatkowy = s[p + 1] != '/';
                std::string znacznik;
                for (++p; p < s.size() && !BialyZnakHtml(s[p]) && s[p] != '>' && s[p] != '/'; ++p)
                    znacznik += MalaLiteraAscii(s[p]);
                while (p < s.size() && !BialyZnakHtml(s[p]) && s[p] != '>')
                    ++p;
                std::string nazwa, wartosc;
                while (Atrybut(nazwa, wartosc)) {
                }
                if (FDrzewo && poczatkowy && !PominSurowyTekst(znacznik))
                    return std::nullopt;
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

    // After the start tag of an element of raw text, its end tag; false
    // when the rest of the page is its text.
    bool PominSurowyTekst(const std::string &znacznik)
    {
        if (znacznik == "plaintext")
            return false;
        // With scripting on, as browsers are, noscript holds raw text too.
        for (const std::string_view surowy :
             {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes", "noscript"})
            if (znacznik == surowy) {
                const std::string koniec = "</" + znacznik;
                for (p = std::min(p, s.size()); p < s.size(); ++p)
                    if (ZaczynaBezWielkosci(koniec) &&
                        (p + koniec.size() >= s.size() || BialyZnakHtml(s[p + koniec.size()]) ||
                         s[p + koniec.size()] == '/' || s[p + koniec.size()] == '>'))
                        return true;
                return false;
            }
        return true;
    }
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
        if (p >= s.size() || s[p] == '>')
            return false;
        for (;; ++p) {
            if (p >= s.size())
                return false;
            const char c = s[p];
            if (c == '=' && !nazwa.empty()) {
                ++p;
                return Wartosc(wartosc);
            }
            if (BialyZnakHtml(c))
                break;
            if (c == '/' || c == '>')
                return true;
            nazwa += MalaLiteraAscii(c);
        }
        while (p < s.size() && BialyZnakHtml(s[p]))
            ++p;
        if (p >= s.size())
            return false;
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
    bool FDrzewo;
};

// Whether the page's start reads as UTF-16 without a byte order mark: in
// half or more of its first code units (of two or more) the byte that ASCII
// leaves NUL is NUL and the other is not, and that many times more often in
// one order of bytes than in the other. A page of bytes has a NUL only here
// and there, in no order.
bool Utf16BezBom(std::string_view strona)
{
    const std::size_t jednostki = std::min<std::size_t>(strona.size(), 1024) / 2;
    std::size_t mlodszy = 0, starszy = 0; // NUL in the second byte (LE), in the first (BE)
    for (std::size_t i = 0; i < jednostki; ++i) {
        const bool pierwszy = strona[2 * i] == '\0', drugi = strona[2 * i + 1] == '\0';
        mlodszy += drugi && !pierwszy;
        starszy += pierwszy && !drugi;
    }
    const std::size_t wiecej = std::max(mlodszy, starszy), mniej = std::min(mlodszy, starszy);
    return jednostki >= 2 && 2 * wiecej >= jednostki && wiecej >= 4 * mniej;
}

} // namespace

namespace {

// What a byte order mark or bytes plainly in UTF-16 say of a page, or
// nothing when neither is there.
std::optional<ZestawStrony> ZestawZBajtow(std::string_view strona)
{
    ZestawStrony wynik;
    wynik.Nazwa = "UTF-8";
    wynik.Skad = ZestawStrony::Zrodlo::Bom;
    if (strona.substr(0, 3) == "\xEF\xBB\xBF")
        return wynik;
    if (strona.substr(0, 2) == "\xFE\xFF" || strona.substr(0, 2) == "\xFF\xFE" || Utf16BezBom(strona)) {
        wynik.Wynik = ZestawStrony::Rodzaj::Utf16;
        wynik.Nazwa = "UTF-16";
        return wynik;
    }
    return std::nullopt;
}

// The set a declared label stands for.
ZestawStrony ZestawZDeklaracji(std::string etykieta, ZestawStrony::Zrodlo skad)
{
    ZestawStrony wynik;
    wynik.Skad = skad;
    const std::optional<std::string_view> nazwa = NazwaZestawu(etykieta);
    const Odczyt odczyt = nazwa ? OdczytZestawu(*nazwa) : Odczyt{};
    wynik.Nazwa = odczyt.Nazwa;
    wynik.Etykieta = std::move(etykieta);
    if (odczyt.Zestaw)
        wynik.Zestaw = *odczyt.Zestaw;
    else
        wynik.Wynik = ZestawStrony::Rodzaj::Nieznany;
    return wynik;
}

// The encoding of an XML declaration at the document's start, lowercase.
std::optional<std::string> EtykietaDeklaracjiXml(std::string_view dokument)
{
    constexpr std::string_view Odstepy = " \t\r\n";
    if (!dokument.starts_with("<?xml") || dokument.size() < 6 || Odstepy.find(dokument[5]) == std::string_view::npos)
        return std::nullopt;
    const std::string_view deklaracja = dokument.substr(0, dokument.find("?>"));
    std::size_t p = deklaracja.find("encoding");
    if (p == std::string_view::npos)
        return std::nullopt;
    p = deklaracja.find_first_not_of(Odstepy, p + 8);
    if (p == std::string_view::npos || deklaracja[p] != '=')
        return std::nullopt;
    p = deklaracja.find_first_not_of(Odstepy, p + 1);
    if (p == std::string_view::npos || (deklaracja[p] != '"' && deklaracja[p] != '\''))
        return std::nullopt;
    const std::size_t koniec = deklaracja.find(deklaracja[p], p + 1);
    if (koniec == std::string_view::npos)
        return std::nullopt;
    std::string etykieta(deklaracja.substr(p + 1, koniec - p - 1));
    std::transform(etykieta.begin(), etykieta.end(), etykieta.begin(), MalaLiteraAscii);
    return etykieta;
}

// Whether the bytes are UTF-8 throughout.
bool CalaWUtf8(std::string_view tekst)
{
    for (std::size_t i = 0; i < tekst.size();) {
        char32_t punkt = 0;
        const std::size_t dlugosc = static_cast<unsigned char>(tekst[i]) < 0x80 ? 1 : ZnakUtf8(tekst, i, punkt);
        if (dlugosc == 0)
            return false;
        i += dlugosc;
    }
    return true;
}

// In a page that is not UTF-8, the line of the first address an ASCII byte
// of which follows a byte 0x81..0xFE: the lead byte of a character of
// Shift_JIS, Big5, GBK or EUC-KR (Windows-949), whose second byte can be
// ASCII (0x40..0x7E), so that writing that byte as a reference breaks the
// character; 0 when there is none. A browser that detects such a set on
// an undeclared page reads it so, and the bytes alone cannot tell it from
// a single-byte set.
unsigned LiniaDwuznaczna(std::string_view strona)
{
    if (CalaWUtf8(strona))
        return 0;
    const auto wiodacy = [](char znak) {
        const auto bajt = static_cast<unsigned char>(znak);
        return bajt >= 0x81 && bajt <= 0xFE;
    };
    for (const ZnalezionyAdres &adres : ZnajdzAdresy(strona))
        for (std::size_t i = std::max<std::size_t>(adres.Od, 1); i < adres.Do; ++i)
            if (static_cast<unsigned char>(strona[i]) < 0x80 && wiodacy(strona[i - 1]))
                return adres.Linia;
    return 0;
}

} // namespace

ZestawStrony RozpoznajZestaw(std::string_view strona)
{
    using Zrodlo = ZestawStrony::Zrodlo;
    if (std::optional<ZestawStrony> zBajtow = ZestawZBajtow(strona))
        return *zBajtow;
    // An XML declaration does nothing to the HTML parser, but an XHTML page
    // read as XML goes by it: one that names a set not read leaves the page
    // however it is read.
    std::optional<ZestawStrony> xml;
    if (std::optional<std::string> etykieta = EtykietaDeklaracjiXml(strona.substr(0, 1024)))
        xml = ZestawZDeklaracji(std::move(*etykieta), Zrodlo::DeklaracjaXml);
    if (xml && xml->Wynik != ZestawStrony::Rodzaj::Znany)
        return *xml;
    if (std::optional<std::string> etykieta = Przeglad(strona.substr(0, 1024)).Etykieta())
        return ZestawZDeklaracji(std::move(*etykieta), Zrodlo::Przeglad);
    // The standard's tree builder acts on a meta that declares a set
    // wherever it meets one (in head, and in body, where meta is handled as
    // in head) while the set is not certain, as one from the pre-scan or a
    // guess is not: it changes the set and, the bytes read so far meaning
    // otherwise in it, parses the page again. Browsers do not all go so far
    // (some look for such a meta within head alone), so a page declared
    // late is read in the late set, a set not read leaves it, and it is
    // still checked below for bytes that a browser's own detection of an
    // undeclared page may read as one character.
    ZestawStrony wynik;
    if (std::optional<std::string> etykieta = Przeglad(strona, true).Etykieta())
        wynik = ZestawZDeklaracji(std::move(*etykieta), Zrodlo::Pozniej);
    else if (xml)
        wynik = std::move(*xml);
    else
        wynik.Nazwa = "UTF-8";
    if (wynik.Wynik == ZestawStrony::Rodzaj::Znany)
        wynik.LiniaDwuznaczna = LiniaDwuznaczna(strona);
    if (wynik.LiniaDwuznaczna)
        wynik.Wynik = ZestawStrony::Rodzaj::Nieznany;
    return wynik;
}

ZestawStrony RozpoznajZestawXml(std::string_view dokument)
{
    if (std::optional<ZestawStrony> zBajtow = ZestawZBajtow(dokument))
        return *zBajtow;
    ZestawStrony wynik;
    wynik.Nazwa = "UTF-8";
    std::optional<std::string> etykieta = EtykietaDeklaracjiXml(dokument.substr(0, 1024));
    if (!etykieta)
        return wynik;
    // Unlike a page's meta, an XML declaration of 16 or 32 bits per
    // character means it: the bytes are not read as ASCII.
    for (const std::string_view szeroki : {"utf-16", "utf-16le", "utf-16be", "iso-10646-ucs-2", "ucs-2", "csunicode"})
        if (*etykieta == szeroki) {
            wynik.Wynik = ZestawStrony::Rodzaj::Utf16;
            wynik.Nazwa = "UTF-16";
            wynik.Etykieta = std::move(*etykieta);
            wynik.Skad = ZestawStrony::Zrodlo::DeklaracjaXml;
            return wynik;
        }
    return ZestawZDeklaracji(std::move(*etykieta), ZestawStrony::Zrodlo::DeklaracjaXml);
}
