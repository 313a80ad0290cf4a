/*
 * Tests the test page. ZbudujStroneTestowa builds its HTML from DaneStronyTestowej.
 * ZapiszStroneTestowa writes it as test.htm into a folder and returns its path and an identifier.
 * UsunStroneTestowa later removes the page only while that identifier still matches the file under
 * the name. Written pages are read back as CR LF lines to pin their text in Windows-1250 or
 * ISO-8859-2.
 */
#include "files/StronaTestowa.h"

#include "coding/Cp1250.h"
#include "files/Blad.h"

#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Windows-1250 bytes of a UTF-8 literal, to keep the expected texts legible.
std::string W(const std::string &utf8) { return Utf8NaCp1250(utf8).Tekst; }

const std::string Kod = "<a href=mailto:&#97;b@c&#100;.ef?subject=Moja&nbsp;opinia>Napisz do mnie</a>";
// Its lone CR becomes a line end in the written page, which is why the JavaScript test counts 34
// lines instead of 33.
const std::string KodJs =
    "<p><script language=\"JavaScript\"><!--\rdocument.write(\"" + Kod + "\");// --></script></p>";

// The flags pick the charset and the sentences about the link text and JavaScript, krok picks the
// step sentence, and the last two values are the generator name and the link code.
DaneStronyTestowej Dane(bool iso, bool tresc, bool js, int krok, const std::string &kod = Kod)
{
    return {iso, tresc, js, krok, "Zaveron", kod};
}

// Splits on CR LF only. Text left after the last CR LF counts as a failure and is dropped, so a
// file ending in CR LF yields no empty last line.
std::vector<std::string> LinieZPliku(const std::string &tresc)
{
    std::vector<std::string> linie;
    std::size_t pos = 0;
    while (pos < tresc.size()) {
        const std::size_t koniec = tresc.find("\r\n", pos);
        EXPECT_NE(koniec, std::string::npos) << "every line ends in CR LF";
        if (koniec == std::string::npos)
            break;
        linie.push_back(tresc.substr(pos, koniec - pos));
        pos = koniec + 2;
    }
    return linie;
}

class StronaTestowa : public ::testing::Test
{
protected:
    TymczasowyFolder folder;
    // Writes the built page, checks that it landed at folder/test.htm, and returns its lines.
    std::vector<std::string> Zapisana(const DaneStronyTestowej &dane)
    {
        const std::string sciezka = ZapiszStroneTestowa(ZbudujStroneTestowa(dane), folder.Sciezka()).Sciezka;
        EXPECT_EQ(sciezka, folder / "test.htm");
        return LinieZPliku(Czytaj(sciezka));
    }
};

TEST_F(StronaTestowa, StronaWWindows1250)
{
    const auto linie = Zapisana(Dane(false, false, false, 4));
    // 17 content lines sit at even indices, each but the last followed by a blank line: 17 + 16 =
    // 33.
    ASSERT_EQ(linie.size(), 33u);
    for (std::size_t i = 1; i < linie.size(); i += 2)
        EXPECT_EQ(linie[i], "") << "line " << i + 1;
    const std::vector<std::string> nieparzyste = {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1250\">",
        "<meta name=\"Generator\" content=\"Zaveron\">",
        "<title>Test</title>",
        "</head>",
        "<body bgcolor=\"#FFFFFF\"><p><strong>Wybrane opcje:</strong></p>",
        W("<p>Treść odsyłacza nie została zaszyfrowana.<br>"),
        W("Co czwarty znak w adresie e-mail został zaszyfrowany.<br>"),
        W("Java Script nie został użyty.<br>"),
        W("Polskie znaki są kodowane w standardzie: Windows-1250.</p>"),
        W("<p><strong>Wygenerowany odsyłacz:</strong></p>"),
        "<p>" + Kod + "</p>",
        W("<p><strong>Dziekuję za skorzystanie z Devarere.</strong></p>"),
        "<p>Copyright (c) 2026 example.com</p>",
        "</body>",
        "</html>",
    };
    for (std::size_t i = 0; i < nieparzyste.size(); ++i)
        EXPECT_EQ(linie[2 * i], nieparzyste[i]) << "line " << 2 * i + 1;
    const std::string plik = Czytaj(folder / "test.htm");
    EXPECT_TRUE(plik.starts_with("<html>\r\n\r\n<head>"));
    EXPECT_TRUE(plik.ends_with("</html>\r\n"));
}

TEST_F(StronaTestowa, StronaWIso88592ZamieniaSwojeTekstyAleNieKod)
{
    // Bytes in the link code are written as given; only the page's own sentences follow the
    // charset.
    const std::string kod = "<a href=mailto:&#97>\xB1\x9C</a>"; // as Generate made it
    // With every flag set, indices 14, 16 and 18 hold the link-text, step and JavaScript
    // sentences, and index 24 holds the code.
    const auto linie = Zapisana(Dane(true, true, true, 5, kod));
    ASSERT_EQ(linie.size(), 33u);
    EXPECT_EQ(linie[4], "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-2\">");
    EXPECT_EQ(linie[14], "<p>Tre\xB6\xE6 odsy\xB3"
                         "acza zosta\xB3"
                         "a zaszyfrowana.<br>");
    EXPECT_EQ(linie[16], "Co pi\xB1ty znak w adresie e-mail zosta\xB3 zaszyfrowany.<br>");
    EXPECT_EQ(linie[18], "Java Script zosta\xB3 u\xBFyty.<br>");
    EXPECT_EQ(linie[20], "Polskie znaki s\xB1 kodowane w standardzie: ISO-8859-2.</p>");
    EXPECT_EQ(linie[24], "<p>" + kod + "</p>");
}

TEST_F(StronaTestowa, ZdanieOAdresieIdzieZaKrokiem)
{
    const std::vector<std::pair<int, std::string>> zdania = {
        {1, "Każdy znak w adresie e-mail został zaszyfrowany.<br>"},
        {2, "Co drugi znak w adresie e-mail został zaszyfrowany.<br>"},
        {6, "Co szósty znak w adresie e-mail został zaszyfrowany.<br>"},
        {10, "Co dziesiąty znak w adresie e-mail został zaszyfrowany.<br>"},
    };
    // Index 16 is the step sentence, and its ordinal word follows krok.
    for (const auto &[krok, zdanie] : zdania)
        EXPECT_EQ(Zapisana(Dane(false, true, false, krok))[16], W(zdanie)) << "step " << krok;
}

TEST_F(StronaTestowa, KodJavaScriptZajmujeDwieLinie)
{
    const auto linie = Zapisana(Dane(false, false, true, 4, KodJs));
    ASSERT_EQ(linie.size(), 34u);
    // The lone CR in KodJs splits the paragraph over indices 24 and 25, moving </html> to index
    // 33.
    EXPECT_EQ(linie[24], "<p><p><script language=\"JavaScript\"><!--");
    EXPECT_EQ(linie[25], "document.write(\"" + Kod + "\");// --></script></p></p>");
    EXPECT_EQ(linie[33], "</html>");
}

TEST(PodzielNaLinie, KonceLinii)
{
    using L = std::vector<std::string_view>;
    // CR LF, lone CR and lone LF each end a line. LF followed by CR counts as two ends, a final
    // end adds no empty line, and a NUL byte ends the text.
    EXPECT_EQ(PodzielNaLinie("a\r\nb\rc\nd"), (L{"a", "b", "c", "d"}));
    EXPECT_EQ(PodzielNaLinie("a\n\rb"), (L{"a", "", "b"}));
    EXPECT_EQ(PodzielNaLinie("a\r\n"), (L{"a"}));
    EXPECT_EQ(PodzielNaLinie("\r\n\r\n"), (L{"", ""}));
    EXPECT_EQ(PodzielNaLinie(""), L{});
    EXPECT_EQ(PodzielNaLinie(std::string_view("a\0b", 3)), (L{"a"}));
}

TEST_F(StronaTestowa, StarszaStronaJestZastapionaIUsunieta)
{
    // A 10000-byte older file is replaced, not merged into: the result has the usual 33 lines.
    Zapisz(folder / "test.htm", std::string(10000, 'x'));
    const ZapisanaStrona zapisana =
        ZapiszStroneTestowa(ZbudujStroneTestowa(Dane(false, false, false, 4)), folder.Sciezka());
    EXPECT_EQ(LinieZPliku(Czytaj(zapisana.Sciezka)).size(), 33u);
    UsunStroneTestowa(folder.Sciezka(), zapisana.Identyfikator, false);
    EXPECT_FALSE(std::filesystem::exists(SciezkaUtf8(folder / "test.htm")));
    UsunStroneTestowa(folder.Sciezka(), zapisana.Identyfikator, false); // nothing there: nothing happens
}

// The close removes the page only while its name still leads to the file
// written: not after a later write, nor once another file took the name.
TEST_F(StronaTestowa, UsunietaJestTylkoZapisanaStrona)
{
    const ZapisanaStrona pierwsza = ZapiszStroneTestowa("a", folder.Sciezka());
    const ZapisanaStrona druga = ZapiszStroneTestowa("b", folder.Sciezka());
    // The second write put a new file under the name, so the first identifier no longer matches
    // and page b stays.
    UsunStroneTestowa(folder.Sciezka(), pierwsza.Identyfikator, false);
    EXPECT_EQ(Czytaj(folder / "test.htm"), "b\r\n");

    Zapisz(folder / "inny", "cudzy");
    // Renaming another file onto the name leaves druga's identifier unmatched too.
    std::filesystem::rename(SciezkaUtf8(folder / "inny"), SciezkaUtf8(folder / "test.htm"));
    UsunStroneTestowa(folder.Sciezka(), druga.Identyfikator, false);
    EXPECT_EQ(Czytaj(folder / "test.htm"), "cudzy");
}

TEST_F(StronaTestowa, StronaKtorejNieDaSieUtworzycZawodziZeSwojaSciezka)
{
    Zapisz(folder / "plik", "");
    const std::string przezPlik = folder / "plik/"; // a folder path that runs through a file
    try {
        ZapiszStroneTestowa("x", przezPlik);
        FAIL() << "no error";
    } catch (const Blad &blad) {
        // The error names the full path it tried: the given folder path plus test.htm.
        EXPECT_EQ(std::string(blad.what()), "Cannot create file " + przezPlik + "test.htm");
    }
}

} // namespace
