#include "coding/OdsylaczUnicode.h"

#include "coding/Cp1250.h"
#include "coding/Kodowanie.h"
#include "coding/Szesnastkowe.h"

#include <algorithm>
#include <charconv>

namespace {

// What a header value of a mailto URL may hold unescaped (RFC 6068: the
// unreserved characters and the sub-delimiters it allows, "&" and "=" not).
bool WolnyWUrl(char znak)
{
    return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z') || (znak >= '0' && znak <= '9') ||
           std::string_view("-._~!$'()*+,;:@/?").find(znak) != std::string_view::npos;
}

// A header value percent-encoded byte by byte (UTF-8 as RFC 6068 asks);
// a lone LF of the body becomes CR LF, the mail's line break.
std::string WartoscUrl(std::string_view tekst)
{
    std::string wynik;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const auto bajt = static_cast<unsigned char>(tekst[i]);
        if (WolnyWUrl(tekst[i])) {
            wynik += tekst[i];
            continue;
        }
        if (bajt == '\n' && (i == 0 || tekst[i - 1] != '\r'))
            wynik += "%0D";
        wynik += '%';
        wynik += CyfrySzesnastkowe[bajt >> 4];
        wynik += CyfrySzesnastkowe[bajt & 0xF];
    }
    return wynik;
}

// The text with the given ASCII characters as references, so that it
// opens no tag or reference.
std::string BezZnakowHtml(std::string_view tekst, std::string_view znaki)
{
    std::string wynik;
    for (const char znak : tekst) {
        if (znaki.find(znak) == std::string_view::npos)
            wynik += znak;
        else
            wynik.append("&#").append(std::to_string(static_cast<int>(znak))).append(";");
    }
    return wynik;
}

} // namespace

std::string SzyfrujCoNtyUnicode(std::string_view utf8, int krok, bool zawszeSrednik, std::string_view zawszeKoduj)
{
    std::string wynik;
    wynik.reserve(utf8.size() * 4);
    int licznik = 1;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t od = pos;
        const char32_t znak = CzytajUtf8(utf8, pos);
        const bool zawsze = znak < 0x80 && zawszeKoduj.find(static_cast<char>(znak)) != std::string_view::npos;
        if (licznik == 1 || zawsze) {
            char cyfry[10];
            const auto koniec = std::to_chars(cyfry, cyfry + sizeof cyfry, static_cast<std::uint32_t>(znak)).ptr;
            wynik.append("&#").append(cyfry, koniec);
            if (zawszeSrednik || pos != utf8.size())
                wynik += ';';
        } else {
            wynik.append(utf8.substr(od, pos - od));
        }
        if (++licznik > krok)
            licznik = 1;
    }
    return wynik;
}

namespace {

// What follows "mailto:": the address through `adres` with what would cut
// it (`znakiAdresu`), then the subject (already encoded), cc, bcc and body,
// the fields joined by `laczenie`. In an unquoted href the body's "'" is
// encoded too, a parse error there.
template <class KodujAdres>
std::string ZlozUrl(const UstawieniaUnicode &ustawienia, const KodujAdres &adres, std::string_view znakiAdresu,
                    const std::string &temat, std::string_view laczenie, bool niecytowany = false)
{
    std::string url = adres(ustawienia.Adres, znakiAdresu);
    char oddzielnik = '?';
    const auto dodaj = [&](std::string_view nazwa, const std::string &wartosc) {
        if (wartosc.empty())
            return;
        if (oddzielnik == '&')
            url.append(laczenie);
        else
            url += oddzielnik;
        url.append(nazwa).append("=").append(wartosc);
        oddzielnik = '&';
    };
    dodaj("subject", temat);
    dodaj("cc", ustawienia.Kopia.empty() ? std::string() : adres(ustawienia.Kopia, znakiAdresu));
    dodaj("bcc", ustawienia.UkrytaKopia.empty() ? std::string() : adres(ustawienia.UkrytaKopia, znakiAdresu));
    dodaj("body", niecytowany ? KodujProcentowo(WartoscUrl(ustawienia.Tresc), "'") : WartoscUrl(ustawienia.Tresc));
    return url;
}

} // namespace

std::string HrefMailto(const UstawieniaUnicode &ustawienia)
{
    // A control character of an address, a line break among them, would
    // end the href where the payload's hidden text begins.
    static const std::string Sterujace = [] {
        std::string znaki(1, '\x7F');
        for (char znak = 0; znak < 0x20; ++znak)
            znaki += znak;
        return znaki;
    }();
    return KodujProcentowo(
        "mailto:" + ZlozUrl(ustawienia, KodujProcentowo, ZnakiUrlKopii, WartoscUrl(ustawienia.Temat), "&"), Sterujace);
}

Odsylacz ZlozOdsylaczUnicode(const UstawieniaUnicode &ustawienia, const ZrodloLosowe &losuj)
{
    const int krok = KrokOdsylacza(ustawienia.SzyfrujCoZnak, losuj);
    const bool scisle = ustawienia.Scisle;
    const auto adres = [&](std::string_view tekst, std::string_view znaki) {
        return SzyfrujCoNtyUnicode(KodujProcentowo(tekst, znaki), krok, scisle);
    };
    const std::string temat = ustawienia.Temat.empty() ? std::string()
                              : scisle                 ? WartoscUrl(ustawienia.Temat)
                                       : ZamienSpacje(KodujProcentowo(ustawienia.Temat, ZnakiUrlTematu));
    const std::string url =
        ZlozUrl(ustawienia, adres, scisle ? ZnakiUrlKopii : ZnakiUrlAdresu, temat, scisle ? "&amp;" : "&", !scisle);

    // In standards-clean output the text must not open a tag or a reference.
    const std::string_view tekstowe = scisle ? "&<>\"" : "";
    const std::string tekst = ustawienia.SzyfrujTresc ? SzyfrujCoNtyUnicode(ustawienia.Tekst, krok, scisle, tekstowe)
                              : scisle                ? BezZnakowHtml(ustawienia.Tekst, tekstowe)
                                                      : ustawienia.Tekst;
    const std::string kotwica =
        scisle ? "<a href=\"mailto:" + url + "\">" + tekst + "</a>" : "<a href=mailto:" + url + ">" + tekst + "</a>";
    if (!ustawienia.UzywajJavaScriptu)
        return {kotwica, krok};
    if (scisle)
        return {"<p><script>document.write(\"" + DoNapisuJavaScript(kotwica) + "\");</script></p>", krok};
    return {"<p><script language=\"JavaScript\"><!--\rdocument.write(\"" + DoNapisuJavaScript(kotwica) +
                "\");// --></script></p>",
            krok};
}
