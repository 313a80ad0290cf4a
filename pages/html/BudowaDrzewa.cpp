// The tree builder's part: what a tag does to the tokenizer's next state,
// to svg and math content, to the open link and to opted-out elements.

#include "pages/html/SkanerStany.h"

#include <algorithm>

namespace SkanerWewnetrzny {

// Where the scan goes on after a tag that starts at lt.
std::size_t Skaner::PoZnaczniku(std::size_t lt, Znacznik &z)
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

void Skaner::KoniecPominiecia()
{
    FPomijanie = false;
    FObserwator.Pominiecie(false);
}

std::string Skaner::Male(const Znacznik &z) const
{
    std::string male;
    for (std::size_t p = z.NazwaOd; p < z.NazwaDo; ++p)
        male += MalaLiteraAscii(s[p]);
    return male;
}

// Reports the attributes whose values start before `przed` and not yet
// reported, in the order of the tag: all but the mailto URL that the
// tag's link reports itself.
void Skaner::ZglosAtrybuty(const Znacznik &z, std::size_t przed)
{
    const std::vector<AtrybutZnacznika> &wartosci = *z.Wartosci;
    for (; FZgloszone < wartosci.size() && wartosci[FZgloszone].WartoscOd < przed; ++FZgloszone)
        if (wartosci[FZgloszone].WartoscOd != FUrlOd)
            FObserwator.Atrybut(wartosci[FZgloszone]);
}

// Where the scan goes on after a start tag; the attributes before its
// mailto URL are reported before that.
std::size_t Skaner::PoStartowym(std::size_t lt, Znacznik &z)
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
        // The PLAINTEXT state: the rest of the page, whatever it holds.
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
void Skaner::Otworz(const Znacznik &z, Przestrzen nazw)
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
            wyspa =
                RowneBezWielkosci(kodowanie, "text/html"sv) || RowneBezWielkosci(kodowanie, "application/xhtml+xml"sv);
        }
    }
    FRamki.Poloz(z.NazwaOd, nazw, wyspa, adnotacja);
}

void Skaner::OtworzOdsylacz(std::size_t lt, const Znacznik &z)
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

void Skaner::InnyUrl(std::size_t lt, std::size_t od, std::size_t do_, char cudzyslow)
{
    if (KoniecMailto(s, od, do_) == 0)
        return;
    FUrlOd = od;
    FObserwator.InnyUrl({lt, FLinie.Linia(lt), od, do_, cudzyslow});
}

void Skaner::ZnacznikKoncowy(std::size_t lt, const Znacznik &z)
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

} // namespace SkanerWewnetrzny
