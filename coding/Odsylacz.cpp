#include "coding/Odsylacz.h"

#include "coding/Kodowanie.h"

#include <algorithm>

std::string DoNapisuJavaScript(std::string_view tekst)
{
    std::string wynik;
    wynik.reserve(tekst.size() + 8);
    for (const char c : tekst) {
        if (c == '\\' || c == '"')
            wynik += '\\';
        wynik += c;
    }
    return wynik;
}

Odsylacz ZlozOdsylacz(const Ustawienia &ustawienia, const ZrodloLosowe &losuj)
{
    const int krok = KrokOdsylacza(ustawienia.SzyfrujCoZnak, losuj);

    std::string adres = SzyfrujCoNty(KodujProcentowo(ustawienia.Adres, ZnakiUrlAdresu), krok);
    std::string temat = ZamienSpacje(KodujProcentowo(ustawienia.Temat, ZnakiUrlTematu));

    std::string tekst = ustawienia.Tekst;
    if (ustawienia.SzyfrujTresc)
        tekst = SzyfrujCoNty(tekst, krok);
    if (ustawienia.KonwertujDoISO) {
        // The code goes into an ISO-8859-2 page: whatever of it is not a
        // reference must be in that code page, or the page reads another
        // address or subject than the one typed.
        tekst = KonwertujNaIso(tekst);
        adres = KonwertujNaIso(adres);
        temat = KonwertujNaIso(temat);
    }

    if (!temat.empty())
        adres += "?subject=" + temat;

    const std::string kotwica = "<a href=mailto:" + adres + ">" + tekst + "</a>";
    if (!ustawienia.UzywajJavaScriptu)
        return {kotwica, krok};
    return {"<p><script language=\"JavaScript\"><!--\rdocument.write(\"" + DoNapisuJavaScript(kotwica) +
                "\");// --></script></p>",
            krok};
}
