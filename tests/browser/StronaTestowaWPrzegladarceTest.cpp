// The test page as ZapiszStroneTestowa writes it, opened in headless
// Chromium: its code page, its summary and the one generated link.

#include "coding/Odsylacz.h"
#include "coding/Program.h"
#include "files/StronaTestowa.h"

#include "Badanie.h"
#include "Oczekiwane.h"
#include "Teksty.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Builds four test pages, one for each code page with and without JavaScript, loads all of them in
// one browser run, and reads each page's summary and its single link back.
TEST(StronaTestowaWPrzegladarce, PokazujeOpcjeIJedenOdnosnikWSwoimKodowaniu)
{
    const std::string adres = "józef.łęcki@poczta.pl";
    const std::string tekst = "Zażółć gęślą jaźń";
    const std::string temat = "Q&A #5 o ofertę";

    struct Wariant
    {
        bool Iso, JavaScript;
    };
    // The order of this list is also the order of the frames: frame i in the result is page i.
    const std::vector<Wariant> warianty = {{false, false}, {false, true}, {true, false}, {true, true}};

    TymczasowyFolder folder;
    std::vector<std::string> strony;
    for (std::size_t i = 0; i < warianty.size(); ++i) {
        const Wariant &w = warianty[i];
        // The link text is encoded with the JavaScript form, so both show.
        const Ustawienia ustawienia{
            Cp1250ZUtf8(tekst), Cp1250ZUtf8(adres), Cp1250ZUtf8(temat), w.Iso, w.JavaScript, w.JavaScript, 3};
        // The random source always yields 0, so the page does not depend on a seed.
        const Odsylacz odsylacz = ZlozOdsylacz(ustawienia, [] { return 0; });
        // The summary is given the step that ZlozOdsylacz reports, not the 3 that was asked for,
        // so the page describes the link it holds.
        const DaneStronyTestowej dane{w.Iso, w.JavaScript, w.JavaScript, odsylacz.Krok, TytulAplikacji, odsylacz.Kod};
        // Each variant writes into its own subfolder, created before ZapiszStroneTestowa writes
        // there; the returned path feeds the harness.
        const std::string podfolder = folder / ("strona" + std::to_string(i) + "/");
        std::filesystem::create_directory(podfolder);
        strony.push_back(ZapiszStroneTestowa(ZbudujStroneTestowa(dane), podfolder).Sciezka);
    }

    // One headless load covers all four pages; Strony and Ramka follow the order of strony.
    const WynikBadania wynik = ZbadajWChromium(folder.Sciezka(), strony);
    for (std::size_t i = 0; i < warianty.size(); ++i) {
        const Wariant &w = warianty[i];
        SCOPED_TRACE(std::string(w.Iso ? "ISO-8859-2" : "Windows-1250") + (w.JavaScript ? ", JavaScript" : ""));
        const StronaWPrzegladarce &strona = wynik.Strony[i];
        // The browser spells the two names differently: "windows-1250" in lower case and
        // "ISO-8859-2" in upper case.
        EXPECT_EQ(strona.Kodowanie, w.Iso ? "ISO-8859-2" : "windows-1250");
        // The summary's Polish letters read right in the page's own code page.
        EXPECT_NE(strona.Tresc.find(w.JavaScript ? "Treść odsyłacza została zaszyfrowana."
                                                 : "Treść odsyłacza nie została zaszyfrowana."),
                  std::string::npos)
            << strona.Tresc;
        // This sentence of the summary is expected on every page, since all of them are built with
        // step 3.
        EXPECT_NE(strona.Tresc.find("Co trzeci znak w adresie e-mail został zaszyfrowany."), std::string::npos);
        EXPECT_NE(strona.Tresc.find(std::string("Polskie znaki są kodowane w standardzie: ") +
                                    (w.Iso ? "ISO-8859-2." : "Windows-1250.")),
                  std::string::npos);

        // Links are grouped by the frame they came from; each page must hold exactly one.
        std::vector<const OdnosnikWPrzegladarce *> odnosniki;
        for (const OdnosnikWPrzegladarce &odnosnik : wynik.Odnosniki)
            if (odnosnik.Ramka == i)
                odnosniki.push_back(&odnosnik);
        ASSERT_EQ(odnosniki.size(), 1u);
        // The expected href comes from the UTF-8 inputs, so this passes only when the browser
        // decoded the page's references in the page's own code page.
        EXPECT_EQ(odnosniki[0]->HrefAtrybut, OczekiwanyHref(adres, temat));
        EXPECT_EQ(odnosniki[0]->Tekst, tekst);
        // The "&" and "#" in the subject must survive the trip through the URL. Spaces come back
        // as U+00A0.
        EXPECT_EQ(CzytajJakProgramPocztowy(odnosniki[0]->Url).Temat, SpacjeNaTwarde(temat));
    }
}
