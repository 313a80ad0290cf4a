/*
 * Checks how the settings in Zaveron.ini are read and saved. CzytajUstawienia turns the file in a
 * folder into Ustawienia, and it falls back to DomyslneUstawienia for a missing file or key.
 * ZapiszUstawienia writes them back while keeping the rest of the file. Numbers and flags follow a
 * fixed parsing rule, the step is cut into range only on reading, and texts keep their bytes up to
 * 2047. A save also removes temporary files left by ended processes, and a failed save names the
 * file.
 */
#include "files/PlikUstawien.h"

#include "files/Blad.h"
#include "files/PlikTymczasowy.h"

#include "ProcesPotomny.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class PlikUstawien : public ::testing::Test
{
protected:
    // Each test gets a fresh folder, so no file is left over from another test.
    TymczasowyFolder folder;
    std::string Ini() const { return folder / "Zaveron.ini"; }
};

TEST_F(PlikUstawien, BezPlikuDomyslneAPierwszyZapisPiszeSiedemWpisowPoKolei)
{
    // No file exists yet, so every field is the default.
    const Ustawienia u = CzytajUstawienia(folder.Sciezka());
    EXPECT_EQ(u.Tekst, "Napisz do mnie");
    EXPECT_EQ(u.Adres, DomyslnyAdres);
    EXPECT_EQ(u.Temat, "Moja opinia");
    EXPECT_FALSE(u.KonwertujDoISO || u.SzyfrujTresc || u.UzywajJavaScriptu);
    EXPECT_EQ(u.SzyfrujCoZnak, 4);
    EXPECT_EQ(u, DomyslneUstawienia());

    ZapiszUstawienia(u, folder.Sciezka());
    // The first save writes [Dane] and then [Opcje] with CRLF line ends; flags are written as 0 or
    // 1.
    EXPECT_EQ(Czytaj(Ini()), "[Dane]\r\nTekst=Napisz do mnie\r\nAdres=" + std::string(DomyslnyAdres) +
                                 "\r\nTemat=Moja opinia\r\n[Opcje]\r\nKonwertujDoISO=0\r\nSzyfrujTresc=0\r\n"
                                 "UzywajJavaScriptu=0\r\nSzyfrujCoZnak=4\r\n");
}

TEST_F(PlikUstawien, WartosciWracajaBezZmian)
{
    Ustawienia u;
    // Quotes, a trailing space, a leading space in the address, bytes above 127 and an empty
    // subject must all survive a save and a read.
    u.Tekst = "Napisz \"do\" mnie, pro\x9C\xEA ";
    u.Adres = " \xB9@\x9C.pl";
    u.Temat = "";
    u.KonwertujDoISO = true;
    u.SzyfrujTresc = false;
    u.UzywajJavaScriptu = true;
    u.SzyfrujCoZnak = 7;
    ZapiszUstawienia(u, folder.Sciezka());
    EXPECT_EQ(CzytajUstawienia(folder.Sciezka()), u);
}

TEST_F(PlikUstawien, CzescKluczyZapisanaResztaDomyslna)
{
    // Lines end in LF alone here, and only two keys are present.
    Zapisz(Ini(), "[Dane]\nTekst=\n[Opcje]\nSzyfrujTresc=1\n");
    const Ustawienia u = CzytajUstawienia(folder.Sciezka());
    EXPECT_EQ(u.Tekst, ""); // stored empty, not the default
    EXPECT_EQ(u.Adres, DomyslnyAdres);
    EXPECT_EQ(u.Temat, "Moja opinia");
    EXPECT_TRUE(u.SzyfrujTresc);
    EXPECT_FALSE(u.KonwertujDoISO);
    EXPECT_EQ(u.SzyfrujCoZnak, 4);
}

// Numbers and flags are read from the value as Windows' profile service
// gives it, blanks around it and one outer pair of matching quotes dropped
// (as a hand edit leaves them); texts keep every byte.
TEST_F(PlikUstawien, FlagiIKrokWedlugRegulyLiczb)
{
    // "-3" reads as step 0 and "99" as 10, so steps are cut into 0..10. "0x0A" and "$a" are hex
    // (10), and "007" is decimal 7. A trailing "x" fails the whole value, leaving the default 4
    // and false. One matching pair of quotes is dropped, but not blanks inside them or doubled
    // quotes.
    const std::vector<std::tuple<std::string, bool, std::int32_t>> przypadki = {
        // stored text, flag read from it, step read from it
        {"1", true, 1},     {"2", true, 2},        {"-1", true, 0},         {"0x1", true, 1},  {"0", false, 0},
        {"true", false, 4}, {"yes", false, 4},     {"on", false, 4},        {"", false, 4},    {"99", true, 10},
        {"-3", true, 0},    {"0x0A", true, 10},    {"$a", true, 10},        {"007", true, 7},  {"abc", false, 4},
        {"7x", false, 4},   {" 5", true, 5},       {"5 ", true, 5},         {"1 ", true, 1},   {"\t6\t", true, 6},
        {"\"6\"", true, 6}, {"'6'", true, 6},      {" \"0\" ", false, 0},   {"\"6", false, 4}, {"\"6'", false, 4},
        {"''", false, 4},   {"\" 6 \"", false, 4}, {"\"\"6\"\"", false, 4},
    };
    for (const auto &[tekst, flaga, krok] : przypadki) {
        Zapisz(Ini(), "[Dane]\r\nTekst=" + tekst + "\r\n[Opcje]\r\nKonwertujDoISO=" + tekst +
                          "\r\nUzywajJavaScriptu=" + tekst + "\r\nSzyfrujCoZnak=" + tekst + "\r\n");
        const Ustawienia u = CzytajUstawienia(folder.Sciezka());
        EXPECT_EQ(u.KonwertujDoISO, flaga) << '"' << tekst << '"';
        EXPECT_EQ(u.UzywajJavaScriptu, flaga) << '"' << tekst << '"';
        EXPECT_EQ(u.SzyfrujCoZnak, krok) << '"' << tekst << '"';
        // The text field is read back byte for byte, quotes and blanks included.
        EXPECT_EQ(u.Tekst, tekst);
    }
}

TEST_F(PlikUstawien, KrokPozaZakresemJestZapisanyJakJestICzytanyPrzyciety)
{
    Ustawienia u = DomyslneUstawienia();
    u.SzyfrujCoZnak = 12;
    ZapiszUstawienia(u, folder.Sciezka());
    // The out-of-range step reaches the file unchanged; only reading cuts it.
    EXPECT_NE(Czytaj(Ini()).find("SzyfrujCoZnak=12\r\n"), std::string::npos);
    EXPECT_EQ(CzytajUstawienia(folder.Sciezka()).SzyfrujCoZnak, 10);
}

TEST_F(PlikUstawien, ZapisZachowujeResztePliku)
{
    // Section and key names here differ in case from the ones the code writes.
    const std::string przed = "; written by hand\n[Inne]\nklucz=wartosc\n\n[dane]\ntekst=stary\nWlasny=1\n"
                              "\n[OPCJE]\nszyfrujtresc=yes\n; end\n";
    Zapisz(Ini(), przed);
    Ustawienia u = DomyslneUstawienia();
    u.Tekst = "nowy";
    u.SzyfrujTresc = true;
    ZapiszUstawienia(u, folder.Sciezka());
    // Keys are found regardless of case and rewritten in place, keeping their LF. Missing keys go
    // after the last line of their section with CRLF. A flag read as "yes" is written back as 1,
    // and comments and other sections stay as they were.
    EXPECT_EQ(Czytaj(Ini()), "; written by hand\n[Inne]\nklucz=wartosc\n\n[dane]\ntekst=nowy\nWlasny=1\nAdres=" +
                                 std::string(DomyslnyAdres) +
                                 "\r\nTemat=Moja opinia\r\n\n[OPCJE]\nszyfrujtresc=1\nKonwertujDoISO=0\r\n"
                                 "UzywajJavaScriptu=0\r\nSzyfrujCoZnak=4\r\n; end\n");
    EXPECT_EQ(CzytajUstawienia(folder.Sciezka()), u);
}

// A save removes the temporary files that saves of processes no longer
// running left, named after their process.
TEST_F(PlikUstawien, ZapisSprzataPoPrzerwanychZapisach)
{
    // The name is a dot, the file name, the id of a process that has ended and a counter.
    const std::string porzucony = folder / (".Zaveron.ini." + std::to_string(IdZakonczonegoProcesu()) + ".0");
    // A save still at work: its temporary file stays.
    const PlikTymczasowy zapis(folder / "Zaveron.ini", 0600);
    const std::string trwajacy = folder / zapis.Nazwa();
    // It starts with the same prefix but does not follow the pattern.
    const std::string obcy = folder / ".Zaveron.ini.notes";
    for (const std::string &plik : {porzucony, obcy})
        Zapisz(plik, "[Dane]\r\n");

    ZapiszUstawienia(DomyslneUstawienia(), folder.Sciezka());
    EXPECT_FALSE(std::filesystem::exists(SciezkaUtf8(porzucony)));
    EXPECT_TRUE(std::filesystem::exists(SciezkaUtf8(trwajacy))) << "a save still at work in a living process";
    EXPECT_TRUE(std::filesystem::exists(SciezkaUtf8(obcy))) << "not one of ours";
}

TEST_F(PlikUstawien, DlugiZapisanyTekstWczytujeSieJakoPierwsze2047Bajtow)
{
    const std::string dlugi(3000, 'x');
    // 3001 bytes are stored, and only the first 2047 of the x's come back.
    Zapisz(Ini(), "[Dane]\r\nTekst=" + dlugi + "y\r\n");
    EXPECT_EQ(CzytajUstawienia(folder.Sciezka()).Tekst, dlugi.substr(0, 2047));
}

TEST_F(PlikUstawien, NieistniejacyFolderZawodziZeSciezka)
{
    const std::string brak = folder / "missing/";
    try {
        ZapiszUstawienia(DomyslneUstawienia(), brak);
        FAIL() << "no error";
    } catch (const Blad &blad) {
        // The error message joins the folder path as given with the file name.
        EXPECT_EQ(std::string(blad.what()), "Unable to write to " + brak + "Zaveron.ini");
    }
    // Reading from there never fails.
    EXPECT_EQ(CzytajUstawienia(brak), DomyslneUstawienia());
}

} // namespace
