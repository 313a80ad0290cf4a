#pragma once

#include <ostream>
#include <string>
#include <vector>

// Small pages made to try the rewrite on, each with the bytes that
// "--przepisz" (plus Opcje) must leave in it.
struct StronaProbna
{
    // The case's name. PrintTo prints only this, so a failing parameterised test shows this name.
    const char *Nazwa;
    // Arguments added to "--przepisz" for this case, e.g. {"--szyfruj-tresc", "--krok", "2"}.
    // Where it is empty, the expected addresses use Adres4; the cases with "--krok", "2" use
    // Adres2.
    std::vector<std::string> Opcje;
    // Raw bytes of the page. They may be in a single-byte set written as hex escapes, may begin
    // with a UTF-8 BOM, or may end inside an unclosed tag, as in zepsutyHtml.
    std::string Tresc;
    // Equal to Tresc wherever nothing is encoded. In mailtoPozaOdsylaczami the comment and script
    // lines stay byte for byte, while text in pre, textarea, alt and an https query is encoded.
    std::string Przepisana;
    int Zmienione; // links and other places that change
    // The addresses left on standard error, each as ":LINE: ADDRESS: why"
    // behind the file's name.
    std::vector<std::string> Pozostawione = {};
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a parameter, so
// it shows the name instead of the whole struct.
inline void PrintTo(const StronaProbna &strona, std::ostream *wyjscie) { *wyjscie << strona.Nazwa; }

// "ab@cd.ef" with every fourth and every second character encoded.
inline const std::string Adres4 = "&#97;b@c&#100;.ef";
inline const std::string Adres2 = "&#97;b&#64;c&#100;.&#101;f";

// This inline variable is built from Adres4 and Adres2, so it must stay below them in the header;
// that keeps them initialised before it. Each entry lists the fields in declaration order, and
// most leave Pozostawione at its empty default. For example, odsylaczeJuzZakodowane counts 1,
// because only the fourth link is written again.
inline const std::vector<StronaProbna> StronyProbne = {
    {"atrybutyWKazdejKolejnosciICudzyslowie",
     {},
     "<!DOCTYPE html>\r\n<html><body>\r\n"
     "<p><a title=\"x\" href=\"mailto:ab@cd.ef\">A</a>\r\n"
     "<a href='mailto:ab@cd.ef' id=1>B</a>\r\n"
     "<A CLASS=k HREF=mailto:ab@cd.ef>C</A>\r\n"
     "<a  href = \"MailTo:ab@cd.ef?subject=Q&amp;A\" target=_blank >D</a></p>\r\n"
     "</body></html>\r\n",
     "<!DOCTYPE html>\r\n<html><body>\r\n"
     "<p><a title=\"x\" href=\"mailto:" +
         Adres4 +
         "\">A</a>\r\n"
         "<a href='mailto:" +
         Adres4 +
         "' id=1>B</a>\r\n"
         "<A CLASS=k HREF=mailto:" +
         Adres4 +
         ">C</A>\r\n"
         "<a  href = \"MailTo:" +
         Adres4 +
         "?subject=Q&amp;A\" target=_blank >D</a></p>\r\n"
         "</body></html>\r\n",
     4},
    // Links that a harvester of raw bytes does not take keep their bytes,
    // whoever wrote them; one it takes is written again as a whole.
    {"odsylaczeJuzZakodowane",
     {},
     "<a href=\"mailto:&#97;&#98;&#x40;cd&period;ef\">1</a>\n"
     "<a href=\"mailto:" +
         Adres4 +
         "\">2</a>\n"
         "<a href=\"mailto:&#97;b@cd.e&#102?subject=x\">3</a>\n"
         "<a href=\"mailto:&#97;bc@cd.ef,&#97;b@cd.e&#102\">4</a>\n",
     "<a href=\"mailto:&#97;&#98;&#x40;cd&period;ef\">1</a>\n"
     "<a href=\"mailto:" +
         Adres4 +
         "\">2</a>\n"
         "<a href=\"mailto:&#97;b@cd.e&#102?subject=x\">3</a>\n"
         "<a href=\"mailto:&#97;bc@&#99;d.e&#102;,&#97;b@cd.e&#102\">4</a>\n",
     1},
    {"mailtoPozaOdsylaczami",
     {},
     "<!-- <a href=\"mailto:ab@cd.ef\">stary</a> -->\n"
     "<script>document.write('<a href=\"mailto:ab@cd.ef\">js</a>');</script>\n"
     "<pre>mailto:ab@cd.ef <a href=mailto:ab@cd.ef>pre</a></pre>\n"
     "<textarea><a href=\"mailto:ab@cd.ef\">nie odsyłacz</a></textarea>\n"
     "<img alt=\"mailto:ab@cd.ef\" src=x.png>\n"
     "<a href=\"https://example.com/?mailto:ab@cd.ef\">http</a>\n",
     "<!-- <a href=\"mailto:ab@cd.ef\">stary</a> -->\n"
     "<script>document.write('<a href=\"mailto:ab@cd.ef\">js</a>');</script>\n"
     "<pre>mailto:" +
         Adres4 + " <a href=mailto:" + Adres4 +
         ">pre</a></pre>\n"
         "<textarea><a href=\"mailto:" +
         Adres4 +
         "\">nie odsyłacz</a></textarea>\n"
         "<img alt=\"mailto:" +
         Adres4 +
         "\" src=x.png>\n"
         "<a href=\"https://example.com/?mailto:" +
         Adres4 + "\">http</a>\n",
     5,
     {":1: ab@cd.ef: nie można zakodować: komentarz", ":2: ab@cd.ef: nie można zakodować: skrypt"}},
    {"zepsutyHtml",
     {},
     "<b><a href=mailto:ab@cd.ef>gruby<p>akapit</a></b>\n"
     "<table><a href=\"mailto:ab@cd.ef\">w tabeli</a><tr><td>x</table>\n"
     "<div><a href='mailto:ab@cd.ef'>niedomknięty</div>\n"
     "<a href=\"mailto:ab@cd.ef\" href=\"mailto:zz@cd.ef\">dwa href</a>\n"
     "<a href=\"mailto:ab@cd.ef",
     "<b><a href=mailto:" + Adres4 +
         ">gruby<p>akapit</a></b>\n"
         "<table><a href=\"mailto:" +
         Adres4 +
         "\">w tabeli</a><tr><td>x</table>\n"
         "<div><a href='mailto:" +
         Adres4 +
         "'>niedomknięty</div>\n"
         "<a href=\"mailto:" +
         Adres4 +
         "\" href=\"mailto:&#122;z@c&#100;.ef\">dwa href</a>\n"
         "<a href=\"mailto:ab@cd.ef",
     5,
     {":5: ab@cd.ef: nie można zakodować: niedomknięty znacznik"}},
    {"szyfrujTresc",
     {"--szyfruj-tresc"},
     "<a href=mailto:ab@cd.ef>Napisz do mnie</a>\n"
     "<a href=mailto:ab@cd.ef>Tom &amp; &lt;J&gt;</a>\n"
     "<a href=mailto:ab@cd.ef><b>ab@cd.ef</b></a>\n"
     "<a href=mailto:ab@cd.ef>Zażółć</a>\n",
     "<a href=mailto:" + Adres4 +
         ">&#78;api&#115;z d&#111; mn&#105;e</a>\n"
         "<a href=mailto:" +
         Adres4 +
         ">&#84;om &amp; &lt;J&gt;</a>\n"
         "<a href=mailto:" +
         Adres4 +
         "><b>&#97;b&#64;c&#100;.ef</b></a>\n"
         "<a href=mailto:" +
         Adres4 + ">&#90;ażó&#322;ć</a>\n",
     4},
    {"znakiNiebezpieczneWAdresie",
     {},
     "<a href=\"mailto:a&quot;b&amp;c@cd.ef\">1</a>\n"
     "<a href='mailto:a&#39;b@cd.ef'>2</a>\n"
     "<a href=mailto:a&gt;b@cd.ef>3</a>\n",
     "<a href=\"mailto:&#97;&#34;b&#38;&#99;@cd&#46;ef\">1</a>\n"
     "<a href='mailto:&#97;&#39;b@&#99;d.e&#102;'>2</a>\n"
     "<a href=mailto:&#97;&#62;b@&#99;d.e&#102;>3</a>\n",
     3},
    {"windows1250",
     {"--szyfruj-tresc", "--krok", "2"},
     "<html><head><meta charset=\"windows-1250\"></head>\n"
     "<body><a href=\"mailto:ab@cd.ef\">\xA3\xF3\x64\x9F</a> \xB3\xB9ka</body></html>\n",
     "<html><head><meta charset=\"windows-1250\"></head>\n"
     "<body><a href=\"mailto:" +
         Adres2 + "\">&#321;\xF3&#100;\x9F</a> \xB3\xB9ka</body></html>\n",
     1},
    {"iso88592",
     {"--szyfruj-tresc", "--krok", "2"},
     "<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-2\"></head>\n"
     "<body><a href=\"mailto:ab@cd.ef\">\xA3\xB1ka \xA6l\xB1sk</a></body></html>\n",
     "<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-2\"></head>\n"
     "<body><a href=\"mailto:" +
         Adres2 + "\">&#321;\xB1&#107;a&#32;\xA6&#108;\xB1&#115;k</a></body></html>\n",
     1},
    // Sets read for their ASCII alone: the addresses are rewritten, every
    // byte beyond ASCII stays. Their link texts are ASCII, as the browser
    // check encodes them and a byte beyond ASCII in one is reported.
    {"windows1252",
     {},
     "<meta charset=\"windows-1252\"><p>Caf\xE9 \x80 ab@cd.ef</p><a href=\"mailto:ab@cd.ef\">Napisz</a>\n",
     "<meta charset=\"windows-1252\"><p>Caf\xE9 \x80 " + Adres4 + "</p><a href=\"mailto:" + Adres4 + "\">Napisz</a>\n",
     2},
    {"iso885915",
     {},
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-15\">\n"
     "<p>\xA4 5, \xBD\xE6uvre: ab@cd.ef</p>\n<a href=\"mailto:ab@cd.ef\" title=\"\xA4 ab@cd.ef\">x</a>\n",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-15\">\n"
     "<p>\xA4 5, \xBD\xE6uvre: " +
         Adres4 + "</p>\n<a href=\"mailto:" + Adres4 + "\" title=\"\xA4 " + Adres4 + "\">x</a>\n",
     3},
    {"koi8r",
     {},
     "<meta charset=koi8-r>\n<p>\xF0\xC9\xDB\xC9\xD4\xC5 ab@cd.ef</p><a "
     "href=mailto:ab@cd.ef>Pisz</a>\n",
     "<meta charset=koi8-r>\n<p>\xF0\xC9\xDB\xC9\xD4\xC5 " + Adres4 + "</p><a href=mailto:" + Adres4 + ">Pisz</a>\n",
     2},
    {"usAsciiZTekstem",
     {"--szyfruj-tresc", "--krok", "2"},
     "<meta http-equiv=content-type content=\"text/html; charset=us-ascii\">\n"
     "<a href=\"mailto:ab@cd.ef\">Jan &amp; Ola</a>\n",
     "<meta http-equiv=content-type content=\"text/html; charset=us-ascii\">\n"
     "<a href=\"mailto:" +
         Adres2 + "\">&#74;a&#110; &amp; &#79;l&#97;</a>\n",
     1},
    {"bomPrzedDeklaracja",
     {"--szyfruj-tresc", "--krok", "2"},
     "\xEF\xBB\xBF<meta charset=windows-1250><a href=mailto:ab@cd.ef>żółw</a>",
     "\xEF\xBB\xBF<meta charset=windows-1250><a href=mailto:" + Adres2 + ">&#380;ó&#322;w</a>",
     1},
    {"zapytanieZeStronyBajtPoBajcie",
     {},
     "<meta charset=\"windows-1250\"><a href=\"mailto:ab@cd.ef?subject=\xA3\xF3\x64\x9F\">x</a>\n"
     "<meta charset=\"windows-1250\"><a href=\"&#109;ailto&colon;ab@cd.ef&quest;subject=\xA3\">y</a>\n",
     "<meta charset=\"windows-1250\"><a href=\"mailto:" + Adres4 +
         "?subject=\xA3\xF3\x64\x9F\">x</a>\n"
         "<meta charset=\"windows-1250\"><a href=\"&#109;ailto&colon;" +
         Adres4 + "&quest;subject=\xA3\">y</a>\n",
     2},
    {"tekstBezZnacznikowIKomentarzy",
     {"--szyfruj-tresc"},
     "<body><a href=\"mailto:ab@cd.ef\">Jan<body class=\"dark\">Kowalski</a>\n"
     "<a href=mailto:ab@cd.ef>Ala<!-- k -->Ola &amp; Ela\r\nEwa</body></html>",
     "<body><a href=\"mailto:" + Adres4 +
         "\">&#74;an<body class=\"dark\">K&#111;wal&#115;ki</a>\n"
         "<a href=mailto:" +
         Adres4 + ">&#65;la<!-- k -->O&#108;a &amp;&#32;Ela&#10;Ewa</body></html>",
     2},
    {"bezDeklaracjiToUtf8",
     {"--szyfruj-tresc", "--krok", "2"},
     "<p>Zażółć</p><a href=mailto:ab@cd.ef>gęślą</a>",
     "<p>Zażółć</p><a href=mailto:" + Adres2 + ">&#103;ę&#347;l&#261;</a>",
     1},
};
