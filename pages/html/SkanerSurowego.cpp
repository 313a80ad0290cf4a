// RCDATA, RAWTEXT, PLAINTEXT and the script data states: text that runs
// to an appropriate end tag.

#include "pages/html/SkanerStany.h"

#include <cstring>

namespace SkanerWewnetrzny {

// The less-than sign, end tag open and end tag name states of RCDATA,
// RAWTEXT and script data: whether "</name" followed by a blank, "/" or
// ">" stands at p, an appropriate end tag.
bool Skaner::KoncowyZNazwa(std::size_t p, std::string_view nazwa) const
{
    return p + 2 + nazwa.size() < n && s[p + 1] == '/' && RowneBezWielkosci(s.substr(p + 2, nazwa.size()), nazwa) &&
           KoniecNazwy(s[p + 2 + nazwa.size()]);
}

// The end tag of a raw text element, which ends its text.
std::size_t Skaner::PoKoncowym(std::size_t lt)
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

// The RCDATA state (title, textarea) and the RAWTEXT state (style, xmp,
// iframe, noembed, noframes): up to the end tag of the same name.
std::size_t Skaner::KoniecSurowego(std::size_t p, std::string_view nazwa)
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
bool Skaner::SlowoScript(std::size_t &p) const
{
    const std::size_t od = p;
    while (p < n && Litera(s[p]))
        ++p;
    return p < n && KoniecNazwy(s[p]) && RowneBezWielkosci(s.substr(od, p - od), "script");
}

// The script data state with its escaped and double escaped states:
// "<!--" before "<script" hides the next "</script>". Where the text ends goes to
// FKoniecTresci.
std::size_t Skaner::KoniecSkryptu(std::size_t p)
{
    FKoniecTresci = n;
    enum Stan
    {
        Dane,                // script data
        Ucieczka,            // script data escaped
        UcieczkaMyslnik,     // script data escaped dash
        UcieczkaDwaMyslniki, // script data escaped dash dash
        Podwojna,            // script data double escaped
        PodwojnaMyslnik,     // script data double escaped dash
        PodwojnaDwaMyslniki, // script data double escaped dash dash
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

} // namespace SkanerWewnetrzny
