/*
 * Builds the test page's HTML from the chosen options, writes it to test.htm in a folder, and
 * later removes it. ZbudujStroneTestowa joins fixed Windows-1250 pieces, converting them to
 * ISO-8859-2 when asked, with the user's code inserted between them. ZapiszStroneTestowa splits
 * that text into lines, ends each with CR LF, writes a temporary file and moves it onto the name.
 * It returns the written file's identity, which UsunStroneTestowa needs so that it deletes only
 * that file.
 */
#include "files/StronaTestowa.h"

#include "coding/Cp1250.h"
#include "coding/Kodowanie.h"
#include "coding/Program.h"
#include "files/Blad.h"
#include "files/BladPliku.h"
#include "files/Linie.h"
#include "files/PlikTymczasowy.h"
#include "files/ZapisPliku.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The page's fixed texts are written here in UTF-8 for legibility and
// turned into the program's Windows-1250 bytes.
std::string W(std::string_view utf8) { return Utf8NaCp1250(utf8).Tekst; }

const std::string NL = "\n\r"; // the page's own line break

// Ordinal words for the steps 2..10; step 1 has a sentence of its own.
constexpr std::array<std::string_view, 9> Liczebniki = {
    "drugi", "trzeci", "czwarty", "piąty", "szósty", "siódmy", "ósmy", "dziewiąty", "dziesiąty",
};

std::string ZdanieOAdresie(int krok)
{
    // Step 1 and any value outside 2..10 fall back to the every-character sentence; this range
    // check also keeps the Liczebniki index within 0..8.
    if (krok <= 1 || krok > 10)
        return W("Każdy znak w adresie e-mail został zaszyfrowany.<br>");
    // Step 2 reads Liczebniki[0] ("drugi"); step 10 reads Liczebniki[8].
    return W("Co ") + W(Liczebniki[static_cast<std::size_t>(krok - 2)]) +
           W(" znak w adresie e-mail został zaszyfrowany.<br>");
}

} // namespace

std::string ZbudujStroneTestowa(const DaneStronyTestowej &d)
{
    const std::string naglowek = "<html>" + NL + "<head>" + NL +
                                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
                                 (d.KonwertujDoISO ? "ISO-8859-2\">" : "Windows-1250\">") + NL +
                                 "<meta name=\"Generator\" content=\"" + d.Tytul + "\">" + NL;
    const std::string tytul = "<title>Test</title>" + NL + "</head>" + NL +
                              "<body bgcolor=\"#FFFFFF\"><p><strong>Wybrane opcje:</strong></p>" + NL;
    const std::string tresc = "<p>" +
                              W(d.SzyfrujTresc ? "Treść odsyłacza została zaszyfrowana.<br>"
                                               : "Treść odsyłacza nie została zaszyfrowana.<br>") +
                              NL;
    const std::string adres = ZdanieOAdresie(d.Krok) + NL;
    const std::string skrypt =
        W(d.UzywajJavaScriptu ? "Java Script został użyty.<br>" : "Java Script nie został użyty.<br>") + NL;
    const std::string kodowanie = W(d.KonwertujDoISO ? "Polskie znaki są kodowane w standardzie: ISO-8859-2.</p>"
                                                     : "Polskie znaki są kodowane w standardzie: Windows-1250.</p>") +
                                  NL + W("<p><strong>Wygenerowany odsyłacz:</strong></p>") + NL + "<p>";
    const std::string stopka = "</p>" + NL + W("<p><strong>Dziekuję za skorzystanie z Devarere.</strong></p>") + NL +
                               "<p>" + NotaPrawAutorskich + "</p>" + NL + "</body>" + NL + "</html>";

    // The fixed pieces follow the page's code page; the code never does.
    const auto strona = [&](const std::string &kawalek) {
        return d.KonwertujDoISO ? KonwertujNaIso(kawalek) : kawalek;
    };
    return strona(naglowek) + strona(tytul) + strona(tresc) + strona(adres) + strona(skrypt) + strona(kodowanie) +
           d.Kod + strona(stopka);
}

std::vector<std::string_view> PodzielNaLinie(std::string_view tekst)
{
    // Everything from the first NUL byte on is dropped before splitting.
    tekst = tekst.substr(0, tekst.find('\0'));
    std::vector<std::string_view> linie;
    KazdaLinia(tekst, [&](const Linia &, std::string_view linia) { linie.push_back(linia); });
    return linie;
}

ZapisanaStrona ZapiszStroneTestowa(std::string_view strona, const std::string &folder)
{
    const std::string sciezka = folder + NazwaStronyTestowej;
    IdentyfikatorPliku identyfikator;
    std::string tresc;
    tresc.reserve(strona.size() + 64);
    // Every line, the last one included, ends in CR LF, whatever break the page used.
    for (const auto linia : PodzielNaLinie(strona))
        tresc.append(linia).append("\r\n");

    // A new file takes the name, so that a link named like the page is
    // replaced and never written through.
    std::optional<PlikTymczasowy> nowy;
    try {
        // Any BladPliku from checking the name or creating the temporary file becomes the same
        // Blad naming the path.
        SprawdzNazweDoZastapienia(sciezka);
        nowy.emplace(sciezka, 0666);
    } catch (const BladPliku &) {
        throw Blad("Cannot create file " + sciezka);
    }
    try {
        ZapiszWszystko(**nowy, tresc);
        // The identity is taken from the open file before it gets its name, so it identifies the
        // bytes written here even if the path is changed later.
        identyfikator = IdentyfikatorOtwartegoPliku(**nowy);
        nowy->Zamknij(false);
    } catch (const BladPliku &) {
        throw Blad("Stream write error");
    }
    try {
        // The file takes the page's name only after all of its content is written, so the name
        // never shows a partly written page.
        nowy->ZajmijMiejsce(NazwaPliku(sciezka));
    } catch (const BladPliku &) {
        throw Blad("Cannot create file " + sciezka);
    }
    return {sciezka, identyfikator};
}

// Leftover temporary files are swept only when UsunWlasnyPlik reports that it worked in the
// folder, so a folder it judged missing or unsafe is not read at all.
void UsunStroneTestowa(const std::string &folder, const IdentyfikatorPliku &zapisana, bool wybrany)
{
    // A page that cannot go stays, with nothing to report.
    if (UsunWlasnyPlik(folder, NazwaStronyTestowej, zapisana, wybrany))
        UsunPorzuconeTymczasowe(folder + NazwaStronyTestowej);
}
