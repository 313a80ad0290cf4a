#pragma once

#include "files/FolderProgramu.h"

#include "TymczasowyFolder.h"

#include <filesystem>
#include <string>
#include <vector>

// A small site of the kind site generators write, with an address in every
// place a harvester reads, some left alone on purpose.
struct Witryna
{
    std::vector<std::string> Strony; // paths of the pages written
    // Addresses put only where the rewrite is told to leave them (an element
    // marked so, between the switch comments, matching WzorzecPominiecia).
    std::vector<std::string> Pominiete;
};

inline constexpr const char *WzorzecPominiecia = "*@skip.example";

// The pages begin with `naPoczatku` (behind a BOM), e.g. a script that
// lists what a browser sees.
inline Witryna WygenerujWitryne(const TymczasowyFolder &folder, const std::string &naPoczatku = "")
{
    const std::string glowa = "<!DOCTYPE html>\n<html lang=pl><head><meta charset=utf-8>" + naPoczatku +
                              "\n<title>Jan Kowalski — jan@example.com</title>\n"
                              "<meta name=author content=\"jan@example.com\">\n"
                              "<script type=\"application/ld+json\">\n"
                              "{\"@context\": \"https://schema.org\", \"@type\": \"Person\",\n"
                              " \"email\": \"mailto:jan@example.com\", \"sameAs\": [\"biuro@example.org\"]}\n"
                              "</script>\n"
                              "<script>var kontakt = \"js@example.com\";</script>\n"
                              "<style>/* autor: css@example.com */ a { color: red }</style>\n"
                              "</head><body>\n";
    const std::string stopka = "<!-- stary adres: komentarz@example.com -->\n"
                               "<footer><p data-zaveron=\"pomin\">Zgłoszenia: <a "
                               "href=\"mailto:pomin@example.net\">pomin@example.net</a></p>\n"
                               "<!-- zaveron:wylacz --><p>wylacz@example.net</p><!-- zaveron:wlacz -->\n"
                               "<p>Nie odpowiadaj: noreply@skip.example</p></footer>\n"
                               "</body></html>\n";
    const std::vector<std::pair<std::string, std::string>> strony = {
        {"index.html",
         glowa +
             "<nav><a href=\"mailto:jan@example.com\">jan@example.com</a> |\n"
             "<a href=\"mailto:jan@example.com\"><span class=ikona>✉</span> Napisz: jan@example.com</a> |\n"
             "<a href=\"mailto:jan@example.com,ewa@example.org?cc=biuro@example.org&amp;bcc=archiwum@example.org"
             "&amp;subject=Pytanie\" title=\"Napisz do jan@example.com\">Do obojga</a></nav>\n"
             "<p>Albo pisz wprost na <b>ewa@example.org</b> lub biuro@example.org.</p>\n"
             "<img src=mapa.png alt=\"Mapa; kontakt: biuro@example.org\" usemap=#m "
             "data-kontakt=jan@example.com aria-label='jan@example.com'>\n"
             "<map name=m><area shape=rect coords=0,0,10,10 href=\"mailto:jan@example.com\" alt=\"Jan\"></map>\n"
             "<form action=\"mailto:formularz@example.com\" method=post enctype=text/plain>"
             "<input name=tresc><button>Wyślij</button></form>\n" +
             stopka},
        {"kontakt.htm",
         glowa +
             "<h1>Kontakt</h1>\n<ul>\n<li><a href='MAILTO:sekretariat@example.com?subject=Hej'>Sekretariat "
             "(sekretariat@example.com)</a>\n"
             "<li><a href=mailto:ewa@example.org>Ewa</a>: ewa@example.org\n</ul>\n" +
             stopka},
        // With the separator that a folder's walk puts into the names it finds.
        {std::string("blog") + SeparatorSciezki + "wpis.html",
         glowa +
             "<article><h1>Wpis</h1><p>Uwagi do autora: autor@example.com.</p>"
             "<p>Bez odsyłacza: <i>redakcja@example.com</i></p></article>\n" +
             stopka},
    };
    Witryna witryna;
    std::filesystem::create_directory(folder / "blog");
    for (const auto &[nazwa, tresc] : strony) {
        witryna.Strony.push_back(folder / nazwa);
        Zapisz(witryna.Strony.back(), tresc);
    }
    witryna.Pominiete = {"pomin@example.net", "wylacz@example.net", "noreply@skip.example"};
    return witryna;
}
