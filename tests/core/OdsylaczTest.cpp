/*
 * Checks how ZlozOdsylacz builds an HTML mailto link from settings. It takes the settings and a
 * random source and returns the markup in Kod and the step it used in Krok. Each test starts from
 * Przykladowe or from its own fields, sets one group of options and compares the whole markup byte
 * for byte. That pins down which characters become numeric references, what is percent-encoded,
 * the subject part and the optional script wrapper. StalaLosowosc records whether the random
 * source was asked; in these cases it is asked only when the step is below 1.
 */
#include "coding/Odsylacz.h"

#include "coding/OdsylaczUnicode.h"

#include <gtest/gtest.h>

namespace {

// The script form wraps the link in a paragraph and a document.write string inside an HTML
// comment. The only line break it holds is the lone CR after "<!--".
const std::string JsPrzed = "<p><script language=\"JavaScript\"><!--\rdocument.write(\"";
const std::string JsPo = "\");// --></script></p>";

// All fields are ASCII with step 4, so every option combination in KazdaKombinacjaOpcji can be
// checked against one anchor and one encoded text.
Ustawienia Przykladowe()
{
    Ustawienia u;
    u.Adres = "ab@cd.ef";
    u.Tekst = "Napisz do mnie";
    u.Temat = "Moja opinia";
    u.SzyfrujCoZnak = 4;
    return u;
}

// A random source that yields fixed values and counts how often it is asked.
struct StalaLosowosc
{
    // Returned unchanged on every call.
    int wartosc = 0;
    // Counts the calls, so a test can prove the source was never asked when the step is in range.
    int zapytania = 0;
    ZrodloLosowe Zrodlo()
    {
        // The lambda captures this, so the StalaLosowosc must outlive the source; each loop
        // iteration keeps it alive across its ZlozOdsylacz call.
        return [this] {
            ++zapytania;
            return wartosc;
        };
    }
};

// Holds one option combination: a label for failure messages, the three flags and the full markup
// expected.
struct Wariant
{
    const char *nazwa;
    bool iso, tresc, js;
    std::string kod;
};

TEST(ZlozOdsylacz, KazdaKombinacjaOpcji)
{
    const std::string kotwica = "<a href=mailto:&#97;b@c&#100;.ef?subject=Moja&nbsp;opinia>";
    const std::string tekst = "Napisz do mnie";
    // Positions 0, 4, 8 and 12 of "Napisz do mnie" are encoded, and spaces count as positions.
    const std::string zakodowany = "&#78;api&#115;z d&#111; mn&#105;e";
    // The href is the same in all eight rows. ISO conversion changes nothing for ASCII fields,
    // SzyfrujTresc changes only the link text, and UzywajJavaScriptu only adds the wrapper.
    const std::vector<Wariant> warianty = {
        {"none", false, false, false, kotwica + tekst + "</a>"},
        {"iso", true, false, false, kotwica + tekst + "</a>"},
        {"encoded text", false, true, false, kotwica + zakodowany + "</a>"},
        {"javascript", false, false, true, JsPrzed + kotwica + tekst + "</a>" + JsPo},
        {"iso+encoded", true, true, false, kotwica + zakodowany + "</a>"},
        {"iso+javascript", true, false, true, JsPrzed + kotwica + tekst + "</a>" + JsPo},
        {"encoded+javascript", false, true, true, JsPrzed + kotwica + zakodowany + "</a>" + JsPo},
        {"all", true, true, true, JsPrzed + kotwica + zakodowany + "</a>" + JsPo},
    };
    for (const auto &w : warianty) {
        Ustawienia u = Przykladowe();
        u.KonwertujDoISO = w.iso;
        u.SzyfrujTresc = w.tresc;
        u.UzywajJavaScriptu = w.js;
        StalaLosowosc los;
        const Odsylacz wynik = ZlozOdsylacz(u, los.Zrodlo());
        EXPECT_EQ(wynik.Kod, w.kod) << w.nazwa;
        // Step 4 lies in 1..10, so it is used as given.
        EXPECT_EQ(wynik.Krok, 4) << w.nazwa;
        EXPECT_EQ(los.zapytania, 0) << w.nazwa;
    }
}

TEST(ZlozOdsylacz, PostacJavaScriptMaJedenSamotnyCr)
{
    Ustawienia u = Przykladowe();
    u.UzywajJavaScriptu = true;
    const std::string kod = ZlozOdsylacz(u, [] { return 0; }).Kod;
    // The JavaScript form must hold exactly one CR and no LF.
    EXPECT_EQ(std::count(kod.begin(), kod.end(), '\r'), 1);
    EXPECT_EQ(kod.find('\n'), std::string::npos);
    // The CR must come right after the comment opener.
    EXPECT_EQ(kod.substr(kod.find('\r') - 4, 5), "<!--\r");
}

TEST(ZlozOdsylacz, Krok)
{
    struct Przypadek
    {
        // Fields: the requested step, the value the source returns, the step expected in Krok and
        // the number of calls expected.
        int krok, losowa, uzyty, zapytania;
    };
    // A step below 1 takes the source value plus one: 0 with 9 gives 10, and -3 with 2 gives 3.
    // Steps 1..10 are kept, and 12 is cut to 10 without asking the source.
    const std::vector<Przypadek> przypadki = {
        {0, 0, 1, 1},
        {0, 9, 10, 1},
        {0, 4, 5, 1},
        {1, 7, 1, 0},
        {4, 7, 4, 0},
        {7, 7, 7, 0},
        {10, 7, 10, 0},
        // never from the window; still a step in 1..10
        {12, 7, 10, 0},
        {-3, 2, 3, 1},
    };
    for (const auto &p : przypadki) {
        Ustawienia u = Przykladowe();
        u.SzyfrujCoZnak = p.krok;
        StalaLosowosc los{p.losowa};
        EXPECT_EQ(ZlozOdsylacz(u, los.Zrodlo()).Krok, p.uzyty) << "step " << p.krok;
        EXPECT_EQ(los.zapytania, p.zapytania) << "step " << p.krok;
    }
}

TEST(ZlozOdsylacz, TekstyITematy)
{
    struct Przypadek
    {
        const char *nazwa;
        std::string adres, tekst, temat;
        int krok;
        bool iso, tresc, js;
        std::string kod;
    };
    const std::vector<Przypadek> przypadki = {
        {"all empty", "", "", "", 4, false, false, false, "<a href=mailto:></a>"},
        {"no subject", "ab@cd.ef", "x", "", 4, false, false, false, "<a href=mailto:&#97;b@c&#100;.ef>x</a>"},
        {"subject of one space", "ab@cd.ef", "x", " ", 4, false, false, false,
         "<a href=mailto:&#97;b@c&#100;.ef?subject=&nbsp;>x</a>"},
        {"last address character encoded, no ';' before the subject", "ab@cd.ef", "x", "Moja opinia", 7, false, false,
         false, "<a href=mailto:&#97;b@cd.e&#102?subject=Moja&nbsp;opinia>x</a>"},
        {"encoded letter is a code point, unencoded one is converted", "a", "\xB9\x9C", "", 2, true, true, false,
         "<a href=mailto:&#97>&#261;\xB6</a>"},
        {"for an ISO page every unencoded letter is converted", "x\xB9@x", "\xB9", "\x9C", 4, true, false, false,
         "<a href=mailto:&#120;\xB1@x?subject=\xB6>\xB1</a>"},
        {"for a Windows-1250 page nothing is converted", "x\xB9@x", "\xB9", "\x9C", 4, false, false, false,
         "<a href=mailto:&#120;\xB9@x?subject=\x9C>\xB9</a>"},
        {"space in the text copied or encoded", "abc", "a b", "", 2, false, true, false,
         "<a href=mailto:&#97;b&#99>&#97; &#98</a>"},
        {"space, '?', '#' and '%' of the address are percent-encoded, then every n-th is encoded", "a b?c#d%", "x", "",
         4, false, false, false, "<a href=mailto:&#97;%20&#98;%3F&#99;%23&#100;%25>x</a>"},
        {"'%', '&' and '#' of the subject are percent-encoded", "a", "x", "Q&A #5 100%", 4, false, false, false,
         "<a href=mailto:&#97?subject=Q%26A&nbsp;%235&nbsp;100%25>x</a>"},
        {"no other escaping in the link text", "a", "<img src=\"i.png\"> & \\", "", 10, false, false, false,
         "<a href=mailto:&#97><img src=\"i.png\"> & \\</a>"},
        {"quotes and backslashes escaped in the script string", "a", "say \"hi\" \\o/", "", 4, false, false, true,
         JsPrzed + "<a href=mailto:&#97>say \\\"hi\\\" \\\\o/</a>" + JsPo},
    };
    for (const auto &p : przypadki) {
        Ustawienia u;
        u.Adres = p.adres;
        u.Tekst = p.tekst;
        u.Temat = p.temat;
        u.SzyfrujCoZnak = p.krok;
        u.KonwertujDoISO = p.iso;
        u.SzyfrujTresc = p.tresc;
        u.UzywajJavaScriptu = p.js;
        // Every case uses a step of 2 or more, so the source returning 0 is never used.
        EXPECT_EQ(ZlozOdsylacz(u, [] { return 0; }).Kod, p.kod) << p.nazwa;
    }
}

// What the unquoted href cannot hold (white space and the other controls end
// or change it, ">" ends the tag, "&" starts a reference, "\"'<=`" are parse
// errors) is percent-encoded, in every form of the link; the link text keeps
// its markup.
TEST(ZlozOdsylacz, HrefBezCudzyslowowNieKonczySieZnakamiPol)
{
    // The two faults as they were seen.
    Ustawienia u;
    u.Adres = "a<b>@x.pl";
    u.Tekst = "x";
    u.Temat = "linia1\nlinia2";
    u.SzyfrujCoZnak = 10;
    EXPECT_EQ(ZlozOdsylacz(u, [] { return 0; }).Kod,
              "<a href=mailto:&#97;%3Cb%3E@x&#46;pl?subject=linia1%0Alinia2>x</a>");
    // The Unicode builder, in its default unquoted form, must give identical markup for the same
    // fields.
    UstawieniaUnicode w;
    w.Adres = u.Adres;
    w.Tekst = u.Tekst;
    w.Temat = u.Temat;
    w.SzyfrujCoZnak = 10;
    EXPECT_EQ(ZlozOdsylaczUnicode(w, [] { return 0; }).Kod,
              "<a href=mailto:&#97;%3Cb%3E@x&#46;pl?subject=linia1%0Alinia2>x</a>");

    // Every such character in every field, in every form.
    std::string zle = "&\"'<>=` \t\n\f\r\x7F";
    // The NUL is appended on its own because building a std::string from a literal stops at the
    // first NUL.
    zle += '\0';
    zle += '\x01';
    for (const char znak : zle) {
        // With step 3, the character at position 1 is never reached by the reference encoding
        // (positions 0, 3, …). Only percent-encoding can then keep it out of the href.
        const std::string pole = std::string("a") + znak + "b";
        const auto sprawdz = [&](const std::string &kod, bool cytowany, const std::string &co) {
            const std::string poczatek = cytowany ? "<a href=\"mailto:" : "<a href=mailto:";
            ASSERT_EQ(kod.rfind(poczatek, 0), 0u) << co << " " << static_cast<int>(znak) << ": " << kod;
            // An unquoted href ends at the first '>', a quoted one at the closing quote.
            const std::size_t koniec = kod.find(cytowany ? '"' : '>', poczatek.size());
            const std::string href = kod.substr(poczatek.size(), koniec - poczatek.size());
            // Only the references and fields the coding writes itself.
            std::string bez = href;
            // Removing the references and field names the coding writes leaves only what came from
            // the fields.
            for (const std::string_view wlasne : {"&#", "&nbsp;", "&amp;", "subject=", "cc=", "body=", "&"})
                for (std::size_t p; (p = bez.find(wlasne)) != std::string::npos;)
                    bez.erase(p, wlasne.size());
            const std::string_view zabronione =
                cytowany ? std::string_view("\"&\t\n\f\r\x7F\x01\0", 9) : std::string_view(zle.data(), zle.size());
            for (const char z : zabronione)
                EXPECT_EQ(bez.find(z), std::string::npos)
                    << co << " " << static_cast<int>(znak) << ": " << kod << " holds " << static_cast<int>(z);
            // The link text "x" must follow the href unchanged: after '>' in the unquoted form,
            // and after the closing quote in the quoted one.
            EXPECT_EQ(kod.substr(koniec + 1, 4), cytowany ? ">x</" : "x</a") << co << ": " << kod;
        };
        for (const bool iso : {false, true}) {
            Ustawienia o;
            o.Adres = pole;
            o.Temat = pole;
            o.Tekst = "x";
            o.KonwertujDoISO = iso;
            o.SzyfrujCoZnak = 3;
            sprawdz(ZlozOdsylacz(o, [] { return 0; }).Kod, false, iso ? "window ISO" : "window");
        }
        // Scisle switches the Unicode builder to the quoted href. Every extra field (Kopia,
        // UkrytaKopia, Tresc) carries the bad character too.
        for (const bool scisle : {false, true}) {
            UstawieniaUnicode o;
            o.Adres = pole;
            o.Temat = pole;
            o.Kopia = pole;
            o.UkrytaKopia = pole;
            o.Tresc = pole;
            o.Tekst = "x";
            o.Scisle = scisle;
            o.SzyfrujCoZnak = 3;
            sprawdz(ZlozOdsylaczUnicode(o, [] { return 0; }).Kod, scisle, scisle ? "strict" : "UTF-8");
        }
    }
}

} // namespace
