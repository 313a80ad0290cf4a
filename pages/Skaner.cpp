#include "pages/Skaner.h"

#include "coding/TekstAscii.h"
#include "pages/BialeZnaki.h"
#include "pages/LicznikLinii.h"
#include "pages/ZnakiStrony.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace std::string_view_literals;

// Classes of bytes in a tag, one table look-up in place of several
// comparisons per byte in its hot loops.
enum KlasaZnaku : unsigned char
{
    ZnakBialy = 1,
    ZnakKoncaNazwy = 2, // a blank, "/" or ">"
    ZnakRownosci = 4,
    ZnakZamkniecia = 8, // ">"
};

constexpr std::array<unsigned char, 256> KlasyZnakow = [] {
    std::array<unsigned char, 256> klasy{};
    for (const char bialy : BialeZnakiHtml)
        klasy[static_cast<unsigned char>(bialy)] = ZnakBialy | ZnakKoncaNazwy;
    klasy['/'] = ZnakKoncaNazwy;
    klasy['>'] = ZnakKoncaNazwy | ZnakZamkniecia;
    klasy['='] = ZnakRownosci;
    return klasy;
}();

constexpr bool Klasy(char znak, unsigned char klasy) { return KlasyZnakow[static_cast<unsigned char>(znak)] & klasy; }

constexpr bool Litera(char znak) { return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z'); }

// Ends the name of a tag that the tokenizer would take as an end tag.
constexpr bool KoniecNazwy(char znak) { return BialyZnakHtml(znak) || znak == '/' || znak == '>'; }

// Start tags that end svg and math content: the tree builder goes back to HTML for them.
constexpr std::array<std::string_view, 44> Wybijajace = {
    "b",     "big",   "blockquote", "body",   "br",   "center", "code",  "dd", "div",  "dl",   "dt",
    "em",    "embed", "h1",         "h2",     "h3",   "h4",     "h5",    "h6", "head", "hr",   "i",
    "img",   "li",    "listing",    "menu",   "meta", "nobr",   "ol",    "p",  "pre",  "ruby", "s",
    "small", "span",  "strike",     "strong", "sub",  "sup",    "table", "tt", "u",    "ul",   "var",
};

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

struct Znacznik
{
    std::size_t NazwaOd = 0, NazwaDo = 0;
    // The name in lowercase when it is short enough to be one the scan
    // looks for, else empty: every name compared is a constant this short.
    static constexpr std::size_t NajdluzszaNazwa = 16;
    char Male[NajdluzszaNazwa]; // only the first DlugoscMalej are written
    std::size_t DlugoscMalej = 0;
    std::string_view MalaNazwa() const { return {Male, DlugoscMalej}; }
    bool Koncowy = false;
    bool SamoZamkniety = false;
    std::size_t Koniec = 0; // after its ">"
    // The first href, action and encoding; whether color, face or size stand.
    std::size_t HrefOd = 0, HrefDo = 0;
    char HrefCudzyslow = 0;
    bool Href = false;
    std::size_t AkcjaOd = 0, AkcjaDo = 0;
    char AkcjaCudzyslow = 0;
    bool Akcja = false;
    std::size_t KodowanieOd = 0, KodowanieDo = 0;
    bool Kodowanie = false;
    bool AtrybutCzcionki = false;
    std::size_t TypOd = 0, TypDo = 0; // the first type
    bool Typ = false;
    bool Pomin = false; // data-zaveron="pomin"
    // Every attribute's value, in the tag's order. Kept by the scanner from
    // tag to tag, so that a page of many tags does not allocate for each.
    std::vector<AtrybutZnacznika> *Wartosci = nullptr;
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

class Skaner final
{
public:
    Skaner(std::string_view strona, ObserwatorSkanu &obserwator)
        : s(strona), n(strona.size()), FObserwator(obserwator), FRamki(strona)
    {
    }

    void Skanuj()
    {
        std::size_t tekstOd = 0;
        std::size_t p = 0;
        while (p < n) {
            const void *znalezione = std::memchr(s.data() + p, '<', n - p);
            if (!znalezione)
                break;
            const std::size_t lt = static_cast<const char *>(znalezione) - s.data();
            const bool koncowy = lt + 1 < n && s[lt + 1] == '/';
            if (lt + 1 + koncowy >= n)
                break; // "<" or "</" at the end is text
            const char c = s[lt + 1];
            const char d = s[lt + 1 + koncowy];
            if (!koncowy && !Litera(c) && c != '!' && c != '?') {
                p = lt + 1; // "<" as text
                continue;
            }
            Tekst(tekstOd, lt);
            std::size_t dalej;
            if (Litera(d)) {
                Znacznik znacznik;
                FWartosci.clear();
                znacznik.Wartosci = &FWartosci;
                if (!CzytajZnacznik(lt + 1 + koncowy, koncowy, znacznik)) {
                    FObserwator.BajtyZnacznika(lt, n, {});
                    return Koniec();
                }
                FObserwator.BajtyZnacznika(lt, znacznik.Koniec, FWartosci);
                dalej = PoZnaczniku(lt, znacznik);
            } else if (c == '!') {
                dalej = PoDeklaracji(lt);
                if (!FCdata)
                    FObserwator.Surowy(lt, dalej, RodzajSurowego::Komentarz);
            } else if (koncowy && d == '>') {
                dalej = lt + 3; // "</>" is nothing
            } else {
                dalej = KoniecZwyklegoKomentarza(lt + 2);
                FObserwator.Surowy(lt, dalej, RodzajSurowego::Komentarz);
            }
            tekstOd = p = dalej;
        }
        Tekst(tekstOd, n);
        Koniec();
    }

private:
    void Tekst(std::size_t od, std::size_t do_)
    {
        if (od >= do_)
            return;
        if (FMailto)
            FObserwator.Tekst(od, do_);
        else
            FObserwator.TekstPoza(od, do_);
    }

    void Koniec()
    {
        ZamknijOdsylacz();
        if (FPomijanie)
            KoniecPominiecia();
    }

    void ZamknijOdsylacz()
    {
        if (FMailto)
            FObserwator.KoniecOdsylacza();
        FMailto = false;
        FOdsylacz = false;
    }

    bool NazwaTo(std::size_t od, std::size_t do_, std::string_view mala) const
    {
        return RowneBezWielkosci(s.substr(od, do_ - od), mala);
    }

    // Reads a tag from its name (at p) to its ">", as the tokenizer's tag,
    // attribute and self-closing states do, and reports each attribute's
    // value. False when the page ends inside it: the tokenizer then drops
    // the tag.
    bool CzytajZnacznik(std::size_t p, bool koncowy, Znacznik &z)
    {
        z.Koncowy = koncowy;
        z.NazwaOd = p;
        while (p < n && !Klasy(s[p], ZnakKoncaNazwy)) {
            if (p - z.NazwaOd < Znacznik::NajdluzszaNazwa)
                z.Male[p - z.NazwaOd] = MalaLiteraAscii(s[p]);
            ++p;
        }
        z.NazwaDo = p;
        z.DlugoscMalej = p - z.NazwaOd <= Znacznik::NajdluzszaNazwa ? p - z.NazwaOd : 0;
        for (;;) {
            while (p < n && Klasy(s[p], ZnakBialy))
                ++p;
            if (p >= n)
                return false;
            if (s[p] == '>') {
                z.Koniec = p + 1;
                return true;
            }
            if (s[p] == '/') {
                if (p + 1 < n && s[p + 1] == '>') {
                    z.SamoZamkniety = true;
                    z.Koniec = p + 2;
                    return true;
                }
                ++p;
                continue;
            }
            // An attribute's name: a first "=" belongs to it.
            const std::size_t nazwaOd = p++;
            while (p < n && !Klasy(s[p], ZnakKoncaNazwy | ZnakRownosci))
                ++p;
            const std::size_t nazwaDo = p;
            while (p < n && Klasy(s[p], ZnakBialy))
                ++p;
            std::size_t wartoscOd = p, wartoscDo = p;
            char cudzyslow = 0;
            if (p < n && s[p] == '=') {
                ++p;
                while (p < n && Klasy(s[p], ZnakBialy))
                    ++p;
                if (p >= n)
                    return false;
                if (s[p] == '"' || s[p] == '\'') {
                    cudzyslow = s[p];
                    const void *zamkniecie = std::memchr(s.data() + p + 1, cudzyslow, n - p - 1);
                    if (!zamkniecie)
                        return false;
                    wartoscOd = p + 1;
                    wartoscDo = static_cast<const char *>(zamkniecie) - s.data();
                    p = wartoscDo + 1;
                } else {
                    wartoscOd = p;
                    while (p < n && !Klasy(s[p], ZnakBialy | ZnakZamkniecia))
                        ++p;
                    wartoscDo = p;
                }
                FObserwator.WartoscAtrybutu(nazwaOd, nazwaDo, wartoscOd, wartoscDo);
            }
            Atrybut(z, nazwaOd, nazwaDo, wartoscOd, wartoscDo, cudzyslow);
            if (wartoscOd != wartoscDo)
                z.Wartosci->push_back({nazwaOd, nazwaDo, wartoscOd, wartoscDo, cudzyslow});
        }
    }

    // Keeps what the scan needs of an attribute; the first of a name wins.
    void Atrybut(Znacznik &z, std::size_t nazwaOd, std::size_t nazwaDo, std::size_t od, std::size_t do_,
                 char cudzyslow) const
    {
        if (!z.Href && NazwaTo(nazwaOd, nazwaDo, "href"sv)) {
            z.Href = true;
            z.HrefOd = od, z.HrefDo = do_, z.HrefCudzyslow = cudzyslow;
        } else if (!z.Akcja && NazwaTo(nazwaOd, nazwaDo, "action"sv)) {
            z.Akcja = true;
            z.AkcjaOd = od, z.AkcjaDo = do_, z.AkcjaCudzyslow = cudzyslow;
        } else if (!z.Kodowanie && NazwaTo(nazwaOd, nazwaDo, "encoding"sv)) {
            z.Kodowanie = true;
            z.KodowanieOd = od, z.KodowanieDo = do_;
        } else if (NazwaTo(nazwaOd, nazwaDo, "color"sv) || NazwaTo(nazwaOd, nazwaDo, "face"sv) ||
                   NazwaTo(nazwaOd, nazwaDo, "size"sv)) {
            z.AtrybutCzcionki = true;
        } else if (!z.Typ && NazwaTo(nazwaOd, nazwaDo, "type"sv)) {
            z.Typ = true;
            z.TypOd = od, z.TypDo = do_;
        } else if (NazwaTo(nazwaOd, nazwaDo, "data-zaveron"sv) && NazwaTo(od, do_, "pomin"sv)) {
            z.Pomin = true;
        }
    }

    bool WTresciHtml() const { return FRamki.Pusty() || FRamki.WyspaNaWierzchu(); }

    static bool Nazwa(const Znacznik &z, std::string_view mala) { return z.MalaNazwa() == mala; }

    // Where the scan goes on after a tag that starts at lt.
    std::size_t PoZnaczniku(std::size_t lt, Znacznik &z)
    {
        if (z.Koncowy) {
            // The tree builder drops an end tag's attributes, but a harvester reads them.
            FZgloszone = 0;
            FUrlOd = std::string_view::npos;
            ZglosAtrybuty(z, std::string_view::npos);
            ZnacznikKoncowy(lt, z);
            const std::size_t dalej = z.Koniec;
            if (FPomijanie && FPominNazwa == Male(z) && --FPominGlebokosc == 0)
                KoniecPominiecia();
            return dalej;
        }
        // An element of these names closes the open one of its name rather
        // than standing inside it.
        if (FPomijanie && FPominNazwa == Male(z)) {
            if (std::any_of(BezZagniezdzania.begin(), BezZagniezdzania.end(),
                            [&](std::string_view nazwa) { return nazwa == FPominNazwa; }))
                KoniecPominiecia();
            else
                ++FPominGlebokosc;
        }
        const bool pomin = z.Pomin && !FPomijanie;
        if (pomin) {
            FPomijanie = true;
            FPominNazwa = Male(z);
            FPominGlebokosc = 1;
            FObserwator.Pominiecie(true);
        }
        const std::size_t dalej = PoStartowym(lt, z);
        ZglosAtrybuty(z, std::string_view::npos);
        if (pomin && (z.SamoZamkniety || dalej != z.Koniec ||
                      std::any_of(Puste.begin(), Puste.end(), [&](std::string_view nazwa) { return Nazwa(z, nazwa); })))
            KoniecPominiecia();
        return dalej;
    }

    void KoniecPominiecia()
    {
        FPomijanie = false;
        FObserwator.Pominiecie(false);
    }

    std::string Male(const Znacznik &z) const
    {
        std::string male;
        for (std::size_t p = z.NazwaOd; p < z.NazwaDo; ++p)
            male += MalaLiteraAscii(s[p]);
        return male;
    }

    // Reports the attributes whose values start before `przed` and not yet
    // reported, in the order of the tag: all but the mailto URL that the
    // tag's link reports itself.
    void ZglosAtrybuty(const Znacznik &z, std::size_t przed)
    {
        const std::vector<AtrybutZnacznika> &wartosci = *z.Wartosci;
        for (; FZgloszone < wartosci.size() && wartosci[FZgloszone].WartoscOd < przed; ++FZgloszone)
            if (wartosci[FZgloszone].WartoscOd != FUrlOd)
                FObserwator.Atrybut(wartosci[FZgloszone]);
    }

    // Where the scan goes on after a start tag; the attributes before its
    // mailto URL are reported before that.
    std::size_t PoStartowym(std::size_t lt, Znacznik &z)
    {
        FZgloszone = 0;
        FUrlOd = std::string_view::npos;
        if (!WTresciHtml()) {
            const bool wybija = std::any_of(Wybijajace.begin(), Wybijajace.end(),
                                            [&](std::string_view nazwa) { return Nazwa(z, nazwa); }) ||
                                (Nazwa(z, "font"sv) && z.AtrybutCzcionki);
            if (!wybija) {
                if (Nazwa(z, "svg"sv) && FRamki.AdnotacjaNaWierzchu())
                    Otworz(z, Przestrzen::Svg);
                else
                    Otworz(z, FRamki.NazwWierzchu());
                return z.Koniec;
            }
            FRamki.ZdejmijDoWyspy();
        }
        if (Nazwa(z, "a"sv)) {
            ZglosAtrybuty(z, z.Href ? z.HrefOd : std::string_view::npos);
            OtworzOdsylacz(lt, z);
        } else if (Nazwa(z, "area"sv) && z.Href) {
            ZglosAtrybuty(z, z.HrefOd);
            InnyUrl(lt, z.HrefOd, z.HrefDo, z.HrefCudzyslow);
        } else if (Nazwa(z, "form"sv) && z.Akcja) {
            ZglosAtrybuty(z, z.AkcjaOd);
            InnyUrl(lt, z.AkcjaOd, z.AkcjaDo, z.AkcjaCudzyslow);
        }
        ZglosAtrybuty(z, std::string_view::npos);
        if (Nazwa(z, "svg"sv)) {
            Otworz(z, Przestrzen::Svg);
        } else if (Nazwa(z, "math"sv)) {
            Otworz(z, Przestrzen::MathMl);
        } else if (Nazwa(z, "script"sv)) {
            const std::size_t dalej = KoniecSkryptu(z.Koniec);
            const bool jsonLd =
                z.Typ && RowneBezWielkosci(BezOdstepow(s.substr(z.TypOd, z.TypDo - z.TypOd), BialeZnakiHtml),
                                           "application/ld+json"sv);
            if (z.Koniec < FKoniecTresci)
                FObserwator.Surowy(z.Koniec, FKoniecTresci, jsonLd ? RodzajSurowego::JsonLd : RodzajSurowego::Skrypt);
            return dalej;
        } else if (Nazwa(z, "plaintext"sv)) {
            if (z.Koniec < n)
                FObserwator.Surowy(z.Koniec, n, RodzajSurowego::Inny);
            return n;
        } else {
            for (std::string_view surowy : Surowe)
                if (Nazwa(z, surowy))
                    return KoniecSurowego(z.Koniec, surowy);
        }
        return z.Koniec;
    }

    // A start tag inside svg or math content: an element of that content.
    void Otworz(const Znacznik &z, Przestrzen nazw)
    {
        if (z.SamoZamkniety)
            return;
        bool wyspa = false;
        bool adnotacja = false;
        // svg and math themselves, opened from HTML content, are no integration points.
        if (nazw == Przestrzen::Svg && !WTresciHtml()) {
            wyspa = Nazwa(z, "foreignobject"sv) || Nazwa(z, "desc"sv) || Nazwa(z, "title"sv);
        } else if (nazw == Przestrzen::MathMl && !WTresciHtml()) {
            for (std::string_view tekstowy : {"mi"sv, "mo"sv, "mn"sv, "ms"sv, "mtext"sv})
                wyspa = wyspa || Nazwa(z, tekstowy);
            adnotacja = Nazwa(z, "annotation-xml"sv);
            if (adnotacja && z.Kodowanie) {
                const std::string_view kodowanie = s.substr(z.KodowanieOd, z.KodowanieDo - z.KodowanieOd);
                wyspa = RowneBezWielkosci(kodowanie, "text/html"sv) ||
                        RowneBezWielkosci(kodowanie, "application/xhtml+xml"sv);
            }
        }
        FRamki.Poloz(z.NazwaOd, nazw, wyspa, adnotacja);
    }

    void OtworzOdsylacz(std::size_t lt, const Znacznik &z)
    {
        // A new "a" closes the one before (the adoption agency).
        ZamknijOdsylacz();
        FOdsylacz = true;
        FGlebokoscOdsylacza = FRamki.Rozmiar();
        if (!z.Href || KoniecMailto(s, z.HrefOd, z.HrefDo) == 0)
            return;
        FMailto = true;
        FUrlOd = z.HrefOd;
        FObserwator.Odsylacz({lt, FLinie.Linia(lt), z.HrefOd, z.HrefDo, z.HrefCudzyslow});
    }

    void InnyUrl(std::size_t lt, std::size_t od, std::size_t do_, char cudzyslow)
    {
        if (KoniecMailto(s, od, do_) == 0)
            return;
        FUrlOd = od;
        FObserwator.InnyUrl({lt, FLinie.Linia(lt), od, do_, cudzyslow});
    }

    void ZnacznikKoncowy(std::size_t lt, const Znacznik &z)
    {
        if (FRamki.WyspaNaWierzchu())
            FObserwator.Niepewne(lt);
        if (!WTresciHtml() && (Nazwa(z, "br"sv) || Nazwa(z, "p"sv))) {
            FRamki.ZdejmijDoWyspy();
            return;
        }
        // The nearest open element of that name in svg or math content closes.
        if (const std::optional<std::size_t> glebokosc = FRamki.Znajdz(z.NazwaOd)) {
            FRamki.ZdejmijDo(*glebokosc);
            return;
        }
        if (!WTresciHtml())
            FObserwator.Niepewne(lt);
        // An "a" outside an integration point that stands open is out of scope.
        if (Nazwa(z, "a"sv) && FOdsylacz && !FRamki.WyspaOd(FGlebokoscOdsylacza)) {
            FRamki.ZdejmijDo(FGlebokoscOdsylacza);
            ZamknijOdsylacz();
        }
    }

    // Where "<!" at lt leads: a comment, a DOCTYPE, CDATA in svg or math, or a bogus comment.
    std::size_t PoDeklaracji(std::size_t lt)
    {
        const std::size_t p = lt + 2;
        FCdata = false;
        if (s.substr(p, 2) == "--")
            return KoniecKomentarza(p + 2);
        if (s.substr(p, 7) == "[CDATA[" && !FRamki.Pusty()) {
            FCdata = true;
            if (FRamki.WyspaNaWierzchu())
                FObserwator.Niepewne(lt);
            const std::size_t koniec = s.find("]]>", p + 7);
            FObserwator.Cdata(p + 7, koniec == std::string_view::npos ? n : koniec);
            return koniec == std::string_view::npos ? n : koniec + 3;
        }
        // A DOCTYPE ends at its first ">", as does a bogus comment.
        return KoniecZwyklegoKomentarza(p);
    }

    std::size_t KoniecZwyklegoKomentarza(std::size_t p) const
    {
        const void *koniec = p < n ? std::memchr(s.data() + p, '>', n - p) : nullptr;
        return koniec ? static_cast<const char *>(koniec) - s.data() + 1 : n;
    }

    // After "<!--": "-->", "--!>" and more dashes before ">" end it, and so
    // do "<!-->" and "<!--->".
    std::size_t KoniecKomentarza(std::size_t p) const
    {
        if (p < n && s[p] == '>')
            return p + 1;
        if (p + 1 < n && s[p] == '-' && s[p + 1] == '>')
            return p + 2;
        for (;;) {
            const std::size_t myslniki = s.find("--", p);
            if (myslniki == std::string_view::npos)
                return n;
            std::size_t m = myslniki + 2;
            while (m < n && s[m] == '-')
                ++m;
            if (m < n && s[m] == '>')
                return m + 1;
            if (m + 1 < n && s[m] == '!' && s[m + 1] == '>')
                return m + 2;
            p = m < n && s[m] == '!' ? m + 1 : m;
        }
    }

    // Whether "</name" followed by a blank, "/" or ">" stands at p.
    bool KoncowyZNazwa(std::size_t p, std::string_view nazwa) const
    {
        return p + 2 + nazwa.size() < n && s[p + 1] == '/' && RowneBezWielkosci(s.substr(p + 2, nazwa.size()), nazwa) &&
               KoniecNazwy(s[p + 2 + nazwa.size()]);
    }

    // The end tag of a raw text element, which ends its text.
    std::size_t PoKoncowym(std::size_t lt)
    {
        Znacznik z;
        FWartosciKoncowego.clear();
        z.Wartosci = &FWartosciKoncowego;
        if (!CzytajZnacznik(lt + 2, true, z)) {
            FObserwator.BajtyZnacznika(lt, n, {});
            return n;
        }
        FObserwator.BajtyZnacznika(lt, z.Koniec, FWartosciKoncowego);
        for (const AtrybutZnacznika &wartosc : FWartosciKoncowego)
            FObserwator.Atrybut(wartosc);
        return z.Koniec;
    }

    // Raw text and RCDATA: up to the end tag of the same name.
    std::size_t KoniecSurowego(std::size_t p, std::string_view nazwa)
    {
        const std::size_t od = p;
        std::size_t koniec = n;
        while (p < n) {
            const void *znalezione = std::memchr(s.data() + p, '<', n - p);
            if (!znalezione)
                break;
            const std::size_t lt = static_cast<const char *>(znalezione) - s.data();
            if (KoncowyZNazwa(lt, nazwa)) {
                koniec = lt;
                break;
            }
            p = lt + 1;
        }
        if (od < koniec) {
            if (nazwa == "title"sv || nazwa == "textarea"sv)
                FObserwator.TekstPoza(od, koniec);
            else
                FObserwator.Surowy(od, koniec, nazwa == "style"sv ? RodzajSurowego::Styl : RodzajSurowego::Inny);
        }
        return koniec == n ? n : PoKoncowym(koniec);
    }

    // The letters at p; true when they spell "script" and end as a tag name does.
    bool SlowoScript(std::size_t &p) const
    {
        const std::size_t od = p;
        while (p < n && Litera(s[p]))
            ++p;
        return p < n && KoniecNazwy(s[p]) && RowneBezWielkosci(s.substr(od, p - od), "script");
    }

    // Script data with its escaped and double-escaped states: "<!--" before
    // "<script" hides the next "</script>". Where the text ends goes to
    // FKoniecTresci.
    std::size_t KoniecSkryptu(std::size_t p)
    {
        FKoniecTresci = n;
        enum Stan
        {
            Dane,
            Ucieczka,
            UcieczkaMyslnik,
            UcieczkaDwaMyslniki,
            Podwojna,
            PodwojnaMyslnik,
            PodwojnaDwaMyslniki,
        };
        Stan stan = Dane;
        while (p < n) {
            if (stan == Dane) {
                const void *znalezione = std::memchr(s.data() + p, '<', n - p);
                if (!znalezione)
                    return n;
                p = static_cast<const char *>(znalezione) - s.data();
                if (KoncowyZNazwa(p, "script"sv))
                    return PoKoncowym(FKoniecTresci = p);
                if (s.substr(p, 4) == "<!--") {
                    stan = UcieczkaDwaMyslniki;
                    p += 4;
                } else {
                    ++p;
                }
                continue;
            }
            const char c = s[p];
            const bool podwojna = stan >= Podwojna;
            if (c == '<') {
                if (!podwojna && KoncowyZNazwa(p, "script"sv))
                    return PoKoncowym(FKoniecTresci = p);
                if (!podwojna && p + 1 < n && Litera(s[p + 1])) {
                    ++p;
                    if (SlowoScript(p)) {
                        stan = Podwojna;
                        ++p;
                    } else {
                        stan = Ucieczka;
                    }
                } else if (podwojna && p + 1 < n && s[p + 1] == '/') {
                    p += 2;
                    if (SlowoScript(p)) {
                        stan = Ucieczka;
                        ++p;
                    } else {
                        stan = Podwojna;
                    }
                } else {
                    stan = podwojna ? Podwojna : Ucieczka;
                    ++p;
                }
                continue;
            }
            if (c == '-') {
                stan = stan == Ucieczka          ? UcieczkaMyslnik
                       : stan == Podwojna        ? PodwojnaMyslnik
                       : stan == UcieczkaMyslnik ? UcieczkaDwaMyslniki
                       : stan == PodwojnaMyslnik ? PodwojnaDwaMyslniki
                                                 : stan;
            } else if (c == '>' && (stan == UcieczkaDwaMyslniki || stan == PodwojnaDwaMyslniki)) {
                stan = Dane;
            } else {
                stan = podwojna ? Podwojna : Ucieczka;
            }
            ++p;
        }
        return n;
    }

    std::string_view s;
    std::size_t n;
    ObserwatorSkanu &FObserwator;
    StosObcy FRamki;
    bool FOdsylacz = false; // an "a" stands open
    bool FMailto = false;   // and it is a mailto link
    std::size_t FGlebokoscOdsylacza = 0;
    LicznikLinii FLinie{s};
    std::size_t FKoniecTresci = 0;                               // of the last script
    bool FCdata = false;                                         // the last "<!" was CDATA
    std::size_t FZgloszone = 0;                                  // attributes of the tag reported
    std::size_t FUrlOd = 0;                                      // where the tag's mailto URL, reported as such, starts
    std::vector<AtrybutZnacznika> FWartosci, FWartosciKoncowego; // of the tag read, of a raw text's end tag
    // An element marked to be left alone stands open: its name and how many
    // of that name are open inside it.
    bool FPomijanie = false;
    std::string FPominNazwa;
    std::size_t FPominGlebokosc = 0;
};

} // namespace

void Skanuj(std::string_view strona, ObserwatorSkanu &obserwator) { Skaner(strona, obserwator).Skanuj(); }

std::size_t KoniecMailto(std::string_view strona, std::size_t od, std::size_t do_)
{
    constexpr std::string_view Mailto = "mailto:";
    CzytnikZnakow czytnik(strona, od, do_, ZestawZnakow::Utf8, true);
    ZnakStrony znak;
    std::size_t zgodne = 0;
    while (czytnik.Nastepny(znak)) {
        // URLs drop leading blanks and controls, and tabs and line breaks anywhere.
        if ((zgodne == 0 && znak.Punkt <= 0x20) || znak.Punkt == '\t' || znak.Punkt == '\n' || znak.Punkt == '\r')
            continue;
        if (znak.Drugi != 0 || znak.Punkt >= 0x80 || MalaLiteraAscii(static_cast<char>(znak.Punkt)) != Mailto[zgodne])
            return 0;
        if (++zgodne == Mailto.size())
            return znak.Do;
    }
    return 0;
}
