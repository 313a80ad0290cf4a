// The main window's commands over a window that records what they ask of
// it: the same commands that the Qt window and the Win32 window run.
#include "ui/Polecenia.h"

#include "coding/Odsylacz.h"
#include "coding/Program.h"
#include "files/PlikUstawien.h"
#include "files/StronaTestowa.h"
#include "ui/Formularz.h"

#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

// Read in a failure's message.
void PrintTo(const Komunikat &k, std::ostream *os) { *os << k.Ikona << " \"" << k.Tytul << "\" \"" << k.Tekst << '"'; }

namespace {

// A window that keeps each request in plain fields: the controls read back whatever was last
// written, messages and opened paths pile up in call order, and the clipboard stays nullopt until
// something is copied, so a check can tell "never copied" from "copied an empty text".
struct OknoTestowe : Okno
{
    StanKontrolek kontrolki;
    std::string kod;
    std::vector<Komunikat> komunikaty;
    std::vector<std::string> otwarte;
    std::optional<std::string> schowek;
    std::optional<std::string> powodNieotwarcia; // the system cannot open files, and why

    StanKontrolek CzytajKontrolki() const override { return kontrolki; }
    void WpiszKontrolki(const StanKontrolek &k) override { kontrolki = k; }
    std::string CzytajKod() const override { return kod; }
    void WpiszKod(const std::string &k) override { kod = k; }
    void PokazKomunikat(const Komunikat &k) override { komunikaty.push_back(k); }
    // The path is recorded before the answer is returned, so a check sees the attempt even when it
    // fails; nullopt from powodNieotwarcia means the system opened the file, any text is the
    // failure reason passed on.
    std::optional<std::string> OtworzWPowloce(const std::string &sciezka) override
    {
        otwarte.push_back(sciezka);
        return powodNieotwarcia;
    }
    void WstawDoSchowka(const std::string &k) override { schowek = k; }
};

// Each case checks two readings of one text: OdczytajKrok, the number read, and KrokPoWyjsciu,
// what the field is rewritten to on leaving, where nullopt leaves the text as typed. "99" reads 99
// but becomes "10"; "05" reads 5 and stays; " 7" reads 7 while "7 " reads 0, so only a leading
// space is passed over; "$A" is expected to read 10 and "x7f" 127.
TEST(PoleKroku, OdczytUstawienieIWyjscieZPola)
{
    struct Przypadek
    {
        const char *tekst;
        std::int32_t odczyt;
        std::optional<std::string> poWyjsciu;
    };
    const Przypadek przypadki[] = {
        {"4", 4, std::nullopt},  {"05", 5, std::nullopt}, {"", 0, std::nullopt},    {"-", 0, std::nullopt},
        {"7 ", 0, std::nullopt}, {" 7", 7, std::nullopt}, {"$A", 10, std::nullopt}, {"99", 99, "10"},
        {"-5", -5, "0"},         {"x7f", 127, "10"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        // A text that is not a number, such as "" or "-", reads as 0 and is still left as it
        // stands on leaving.
        EXPECT_EQ(OdczytajKrok(p.tekst), p.odczyt);
        EXPECT_EQ(KrokPoWyjsciu(p.tekst), p.poWyjsciu);
    }
    // TekstKroku clamps to 0..10: -3 gives "0" and 11 gives "10", and so does the int64 maximum,
    // so even a huge value becomes a valid step text.
    EXPECT_EQ(TekstKroku(-3), "0");
    EXPECT_EQ(TekstKroku(0), "0");
    EXPECT_EQ(TekstKroku(7), "7");
    EXPECT_EQ(TekstKroku(11), "10");
    EXPECT_EQ(TekstKroku(std::numeric_limits<std::int64_t>::max()), "10");
}

// Two separate filters: ZnakPolaKroku decides whether the field takes the character at all, while
// KodujCoKeyPress returns it when it is really typed and 0 when it is swallowed. Only digits pass
// both; '-', '+', Backspace, Ctrl+V and the matching separator pass the field but are not typed,
// and ',' against a '.' separator is refused.
TEST(PoleKroku, ZnakPrzechodziFiltrPolaIKodujCoKeyPress)
{
    struct Przypadek
    {
        char32_t znak;
        char32_t separator;
        bool polePrzepuszcza; // otherwise refused with the beep
        bool wpisany;         // KodujCoKeyPress keeps it
    };
    const Przypadek przypadki[] = {
        {U'0', U',', true, true},    {U'9', U',', true, true},
        {U'-', U',', true, false},   {U'+', U',', true, false},
        {U',', U',', true, false},   {U',', U'.', false, false},
        {U'\b', U',', true, false},  {22 /* Ctrl+V */, U',', true, false},
        {U'\r', U',', false, false}, {U' ', U',', false, false},
        {U'a', U',', false, false},  {U'ą', U',', false, false},
    };
    for (const Przypadek &p : przypadki) {
        // The code point is traced as a number, since a char32_t is not printed readably.
        SCOPED_TRACE(static_cast<std::uint32_t>(p.znak));
        EXPECT_EQ(ZnakPolaKroku(p.znak, p.separator), p.polePrzepuszcza);
        EXPECT_EQ(KodujCoKeyPress(p.znak), p.wpisany ? p.znak : 0);
    }
}

// A stored step of 12 shows as "10" in the controls, so gathering those controls back gives 10; u
// is moved to 10 before the round trip is compared.
TEST(Kontrolki, UstawieniaWKontrolkachIZPowrotem)
{
    Ustawienia u{"tekst \xb9", "a@b.c", "", true, false, true, 12};
    const StanKontrolek k = KontrolkiZUstawien(u);
    EXPECT_EQ(k, (StanKontrolek{"tekst \xb9", "a@b.c", "", true, false, true, "10"}));
    u.SzyfrujCoZnak = 10;
    EXPECT_EQ(ZbierzUstawienia(k), u);
    // Gathering reads the step field without clamping.
    StanKontrolek wpisany = k;
    wpisany.KodujCo = "99";
    EXPECT_EQ(ZbierzUstawienia(wpisany).SzyfrujCoZnak, 99);
    // An empty step field gathers as 0, the same value that makes Generate draw a step.
    wpisany.KodujCo = "";
    EXPECT_EQ(ZbierzUstawienia(wpisany).SzyfrujCoZnak, 0);
}

// The text gets a final dot unless it is empty or its last character is '.' or below it: "dash-"
// and "bang!" keep their ends, while "slash/" gains one. A text that is valid UTF-8 is kept as it
// is, and any other text is read as Windows-1250 bytes, so "\xb9" becomes "ą.".
TEST(Komunikaty, BladAplikacjiDostajeKropkeITytulAplikacji)
{
    const std::pair<std::string, std::string> przypadki[] = {
        {"Unable to write to /x/Zaveron.ini", "Unable to write to /x/Zaveron.ini."},
        {"ends in a dot.", "ends in a dot."},
        {"dash-", "dash-"}, // '-' < '.'
        {"bang!", "bang!"},
        {"slash/", "slash/."},
        {"\xb9", "ą."},                      // Windows-1250
        {"/katalog/żółw", "/katalog/żółw."}, // UTF-8 stays
        {"\xed\xa0\x80", "í\u00a0€."},       // a surrogate is no UTF-8: Windows-1250
        {"", ""},
    };
    for (const auto &[komunikat, tekst] : przypadki) {
        SCOPED_TRACE(komunikat);
        // The whole message is compared: error icon, the application's title and the converted
        // text.
        EXPECT_EQ(BladAplikacji(komunikat), (Komunikat{Komunikat::Blad, TytulAplikacji, tekst}));
    }
}

// Cp1250ZUtf16 gives nullopt when any character has no Windows-1250 byte (the 'ж' spoils "ż ж" as
// a whole) or when a lone surrogate is given, while Utf16ZUtf8 turns characters above the BMP into
// surrogate pairs.
TEST(Tekst, Utf16I1250WObieStrony)
{
    EXPECT_EQ(Utf16Z1250("\xb9\x80\x8c\r"), u"ą€Ś\r");
    EXPECT_EQ(Cp1250ZUtf16(u"ą€Ś\r"), "\xb9\x80\x8c\r");
    EXPECT_EQ(Cp1250ZUtf16(u"ż ж"), std::nullopt);
    EXPECT_EQ(Cp1250ZUtf16(std::u16string(1, char16_t(0xD83D))), std::nullopt);
    EXPECT_EQ(Utf16ZUtf8("ą😀"), u"ą😀");
}

// The form every window lays out from: the Win32 window creates its
// controls in the table's order and Windows' Tab key follows that order, a
// label names the control created right after it, and a control stands in
// its group, which comes before it.
TEST(Formularz, KolejnoscTabIEtykietyZgodneZKolejnosciaTabeli)
{
    // tab counts the Tab positions met so far: nonzero positions must run 1, 2, 3… in table order,
    // and 0 means the control takes no Tab stop.
    int tab = 0;
    // Group names are collected as they are met, so a control naming a group that stands later in
    // the table fails the find.
    std::vector<std::string_view> grupy;
    for (std::size_t i = 0; i < std::size(Formularz); ++i) {
        const KontrolkaFormularza &k = Formularz[i];
        SCOPED_TRACE(std::string(k.Nazwa));
        if (k.Tab != 0) {
            EXPECT_EQ(k.Tab, ++tab);
        }
        if (k.Rodzaj == RodzajKontrolki::Etykieta) {
            // A label must not be the table's last entry, and the control after it must take a Tab
            // stop and share the label's parent.
            ASSERT_LT(i + 1, std::size(Formularz));
            EXPECT_NE(Formularz[i + 1].Tab, 0);
            EXPECT_EQ(Formularz[i + 1].Rodzic, k.Rodzic);
        }
        if (k.Rodzaj == RodzajKontrolki::Grupa) {
            EXPECT_TRUE(k.WOknie());
            grupy.push_back(k.Nazwa);
        } else if (!k.WOknie()) {
            ASSERT_NE(std::find(grupy.begin(), grupy.end(), k.Rodzic), grupy.end());
            const KontrolkaFormularza &grupa = KontrolkaONazwie(k.Rodzic);
            EXPECT_LE(k.X + std::max(k.W, 0), grupa.W);
            EXPECT_LE(k.Y + k.H, grupa.H);
        }
        // Every control, nested or not, is brought to window coordinates and must fit in the
        // form's width and height.
        const auto [x, y] = MiejsceKontrolkiWOknie(k);
        EXPECT_LE(x + std::max(k.W, 0), SzerokoscFormularza);
        EXPECT_LE(y + k.H, WysokoscFormularza);
    }
    // The form holds 14 Tab stops in all.
    EXPECT_EQ(tab, 14);
}

// Each test gets a fresh temporary folder that serves as every file location, and Polecenia is
// bound to the recording window; members are built in declaration order, so the folder and the
// window exist before polecenia takes them.
class PoleceniaOkna : public ::testing::Test
{
protected:
    TymczasowyFolder folder;
    OknoTestowe okno;
    Polecenia polecenia{okno, MiejscaPlikow(folder.Sciezka())};

    std::string Strona() const { return folder / NazwaStronyTestowej; }
};

// FormCreate with no settings file fills the defaults with step "4"; run again after the ini is
// written, it takes the text byte, sets the third flag from UzywajJavaScriptu=1, shows
// SzyfrujCoZnak=12 as "10" and keeps defaults for the missing keys.
TEST_F(PoleceniaOkna, StartCzytaUstawieniaAlboDomyslne)
{
    polecenia.FormCreate();
    EXPECT_EQ(okno.kontrolki, (StanKontrolek{DomyslnyTekst, DomyslnyAdres, DomyslnyTemat, false, false, false, "4"}));

    Zapisz(folder / NazwaPlikuUstawien,
           "[Dane]\r\nTekst=\xb9\r\n[Opcje]\r\nUzywajJavaScriptu=1\r\nSzyfrujCoZnak=12\r\n");
    polecenia.FormCreate();
    EXPECT_EQ(okno.kontrolki, (StanKontrolek{"\xb9", DomyslnyAdres, DomyslnyTemat, false, false, true, "10"}));
}

// Before any Generate, Copy and Test each show the same information box and nothing more: no
// clipboard write, no shell call, no page on disk.
TEST_F(PoleceniaOkna, KopiujITestujBezKoduPokazujaInformacjeINicWiecej)
{
    polecenia.KopiujClick();
    polecenia.TestujClick();
    const Komunikat informacja{Komunikat::Informacja, "Informacja",
                               "Podaj, proszę wszystkie potrzebne dane, a następnie kliknij przycisk Generuj."};
    EXPECT_EQ(okno.komunikaty, (std::vector<Komunikat>{informacja, informacja}));
    EXPECT_EQ(okno.schowek, std::nullopt);
    EXPECT_TRUE(okno.otwarte.empty());
    EXPECT_FALSE(std::filesystem::exists(SciezkaUtf8(Strona())));
}

TEST_F(PoleceniaOkna, GenerujTestujKopiujIZamknijJakOkno)
{
    okno.kontrolki = {"Napisz \xb9", "ab@cd.ef", "Temat", false, true, true, "0"};
    // The step field says "0", so Generate asks the source for a step; the step becomes the draw
    // plus one, 6 giving 7.
    polecenia.UstawZrodloLosowe([] { return 6; });
    polecenia.GenerujClick();
    // The expected link is built from the same settings and the same source, so the field must
    // hold exactly that code.
    const Odsylacz oczekiwany = ZlozOdsylacz(ZbierzUstawienia(okno.kontrolki), [] { return 6; });
    EXPECT_EQ(okno.kod, oczekiwany.Kod);
    EXPECT_EQ(polecenia.Krok(), 7);

    // What changes after Generate: the code stays; Test reads the boxes as they stand.
    okno.kontrolki.ETekst = "inny";
    okno.kontrolki.DoIso = true;
    okno.kontrolki.KodujCo = "99";
    // The code stays from Generate and Test writes the page from the check boxes of this moment,
    // all three now set, with the step 7 kept from Generate rather than the typed "99".
    polecenia.TestujClick();
    ASSERT_EQ(okno.otwarte, std::vector<std::string>{Strona()});
    // wzor is a second folder where the expected page and ini are written by the same writers, so
    // the files are compared byte for byte.
    TymczasowyFolder wzor;
    ZapiszStroneTestowa(ZbudujStroneTestowa({true, true, true, 7, TytulAplikacji, oczekiwany.Kod}), wzor.Sciezka());
    EXPECT_EQ(Czytaj(Strona()), Czytaj(wzor / NazwaStronyTestowej));

    // Copy with code present puts exactly that code on the clipboard and shows no box.
    polecenia.KopiujClick();
    EXPECT_EQ(okno.schowek, oczekiwany.Kod);
    EXPECT_TRUE(okno.komunikaty.empty());

    // FormClose removes the page and saves the controls as they stand: "inny", the ISO box now on
    // and the typed step 99, not clamped.
    polecenia.FormClose();
    EXPECT_FALSE(std::filesystem::exists(SciezkaUtf8(Strona())));
    const Ustawienia zapisane = {"inny", "ab@cd.ef", "Temat", true, true, true, 99};
    ZapiszUstawienia(zapisane, wzor.Sciezka());
    EXPECT_EQ(Czytaj(folder / NazwaPlikuUstawien), Czytaj(wzor / NazwaPlikuUstawien));
}

TEST_F(PoleceniaOkna, NieudanyZapisPrzyZamknieciuPokazujeBladAStronaZnika)
{
    okno.kontrolki.KodujCo = "4";
    polecenia.GenerujClick();
    polecenia.TestujClick();
    // A directory at the ini's name makes the settings file impossible to write.
    std::filesystem::create_directory(SciezkaUtf8(folder / NazwaPlikuUstawien));

    // Wykonaj reports a failed command as false and shows the error in the application's box with
    // a final dot; the page is gone all the same.
    EXPECT_FALSE(polecenia.Wykonaj([this] { polecenia.FormClose(); }));
    ASSERT_EQ(okno.komunikaty.size(), 1u);
    EXPECT_EQ(okno.komunikaty[0].Ikona, Komunikat::Blad);
    EXPECT_EQ(okno.komunikaty[0].Tytul, TytulAplikacji);
    EXPECT_EQ(okno.komunikaty[0].Tekst, "Unable to write to " + (folder / NazwaPlikuUstawien) + ".");
    EXPECT_FALSE(std::filesystem::exists(SciezkaUtf8(Strona())));
    // An empty command then gives true, so an earlier failure does not carry over.
    EXPECT_TRUE(polecenia.Wykonaj([] {}));
}

// Help shows the same error when Info.txt is missing and when that name is a directory; only a
// regular file is handed to the system, with no new message.
TEST_F(PoleceniaOkna, PomocOtwieraInfoTxtGdyJestPlikiem)
{
    const Komunikat brak{Komunikat::Blad, "Błąd", "Nie można odnaleźć pliku Info.txt."};
    polecenia.PomocClick();
    std::filesystem::create_directory(SciezkaUtf8(folder / "Info.txt"));
    polecenia.PomocClick();
    EXPECT_EQ(okno.komunikaty, (std::vector<Komunikat>{brak, brak}));
    EXPECT_TRUE(okno.otwarte.empty());

    std::filesystem::remove(SciezkaUtf8(folder / "Info.txt"));
    Zapisz(folder / "Info.txt", "pomoc");
    polecenia.PomocClick();
    EXPECT_EQ(okno.otwarte, std::vector<std::string>{folder / "Info.txt"});
    EXPECT_EQ(okno.komunikaty.size(), 2u);
}

// A system with nothing to open pages and text files: Test and Help say so,
// with the file and the reason, in the application's error box.
TEST_F(PoleceniaOkna, TestujIPomocMowiaGdySystemNieOtwieraPliku)
{
    // Every open attempt fails with this reason; both paths are still recorded, and each error
    // names its file and the reason, ending with a dot.
    okno.powodNieotwarcia = "brak przeglądarki";
    okno.kontrolki = {"Napisz", "ab@cd.ef", "", false, false, false, "4"};
    polecenia.GenerujClick();
    polecenia.TestujClick();
    Zapisz(folder / "Info.txt", "pomoc");
    polecenia.PomocClick();
    EXPECT_EQ(okno.otwarte, (std::vector<std::string>{Strona(), folder / "Info.txt"}));
    EXPECT_EQ(okno.komunikaty,
              (std::vector<Komunikat>{
                  {Komunikat::Blad, TytulAplikacji, "System nie otworzył pliku " + Strona() + ": brak przeglądarki."},
                  {Komunikat::Blad, TytulAplikacji,
                   "System nie otworzył pliku " + folder / "Info.txt" + ": brak przeglądarki."}}));
}

} // namespace
