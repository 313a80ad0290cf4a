#pragma once

#include "coding/TekstAscii.h"
#include "pages/html/Skaner.h"
#include "pages/html/ZestawZnakow.h"
#include "pages/html/ZnakiStrony.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Reads the characters of a mailto URL's value (of the page `strona`, read
// in `zestaw`) after "mailto:": znak gets each, and whether it belongs to a
// list of addresses, the path up to "?" or the value of a to, cc or bcc
// field up to "&" or "#"; adres gets the bytes [od, do) of each address of
// the lists, split at commas, without the spaces around them.
template <typename Znak, typename Adres>
void CzytajAdresyMailto(std::string_view strona, ZestawZnakow zestaw, const OdsylaczMailto &url, Znak znak, Adres adres)
{
    enum class Stan
    {
        Sciezka,
        Nazwa,
        Wartosc,
        Fragment,
    };
    Stan stan = Stan::Sciezka;
    bool wLiscie = true;
    std::string nazwa;
    std::optional<std::pair<std::size_t, std::size_t>> biezacy;
    const auto koniecAdresu = [&] {
        if (biezacy)
            adres(biezacy->first, biezacy->second);
        biezacy.reset();
    };
    CzytnikZnakow czytnik(strona, KoniecMailto(strona, url.WartoscOd, url.WartoscDo), url.WartoscDo, zestaw, true);
    for (ZnakStrony z; czytnik.Nastepny(z);) {
        // A reference that names two characters ends nothing.
        const char32_t c = z.Drugi ? U'\0' : z.Punkt;
        if ((stan == Stan::Sciezka && c == '?') ||
            ((stan == Stan::Nazwa || stan == Stan::Wartosc) && (c == '&' || c == '#'))) {
            if (wLiscie)
                koniecAdresu();
            stan = c == '#' ? Stan::Fragment : Stan::Nazwa;
            wLiscie = false;
            nazwa.clear();
        } else if (stan == Stan::Nazwa && c == '=') {
            stan = Stan::Wartosc;
            wLiscie = nazwa == "to" || nazwa == "cc" || nazwa == "bcc";
        } else if (stan == Stan::Nazwa) {
            // A longer name is none of the three.
            if (nazwa.size() < 4)
                nazwa += c < 0x80 && c != 0 ? MalaLiteraAscii(static_cast<char>(c)) : '?';
        } else if (wLiscie && c == ',') {
            koniecAdresu();
        } else if (wLiscie && c != ' ') {
            if (!biezacy)
                biezacy.emplace(z.Od, z.Do);
            biezacy->second = z.Do;
        }
        znak(z, wLiscie);
    }
    if (wLiscie)
        koniecAdresu();
}
