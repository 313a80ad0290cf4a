// The Win32 main window and About box driven through their messages, in
// this process: texts set with WM_SETTEXT, buttons clicked with BM_CLICK,
// characters and keys sent to the fields, modal boxes answered by the
// Pudelka layer's test mode, the clipboard read back. The same inputs as
// the Qt window's suite give the same code, test page and settings bytes.
#include "coding/Odsylacz.h"
#include "coding/Program.h"
#include "files/PlikUstawien.h"
#include "files/StronaTestowa.h"
#include "ui/win32/Glowny.h"
#include "ui/win32/Informacje.h"
#include "ui/win32/Pudelka.h"

#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <commctrl.h>

namespace {

// The code of the Qt suite's Copy case: JavaScript, a Polish letter, the subject.
const std::string KodJs = "<p><script language=\"JavaScript\"><!--\rdocument.write(\"<a "
                          "href=mailto:&#97;b@c&#100;.ef?subject=Moja&nbsp;opinia>Napisz "
                          "do mnie \xbf</a>\");// --></script></p>";

// Sizes the buffer one past GetWindowTextLengthW for the terminating NUL, then trims it to the
// count GetWindowTextW really copied, so an empty caption gives an empty string.
std::wstring Tekst(HWND okno)
{
    std::wstring tekst(static_cast<std::size_t>(::GetWindowTextLengthW(okno)) + 1, L'\0');
    tekst.resize(static_cast<std::size_t>(::GetWindowTextW(okno, tekst.data(), static_cast<int>(tekst.size()))));
    return tekst;
}

// Returns the marker "<no clipboard>" when the clipboard cannot be opened, and an empty string
// when it holds no Unicode text.
std::wstring Schowek()
{
    std::wstring tekst;
    if (!::OpenClipboard(nullptr))
        return L"<no clipboard>";
    if (const HANDLE dane = ::GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied up to its NUL while the block is still locked.
        tekst = static_cast<const wchar_t *>(::GlobalLock(dane));
        ::GlobalUnlock(dane);
    }
    ::CloseClipboard();
    return tekst;
}

// Leaves exactly one Unicode text item on the clipboard; ASSERT_TRUE returns from this function,
// and so fails the test, when the clipboard cannot be opened.
void UstawSchowek(const std::wstring &tekst)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // One wchar_t more than the text, so the copy below can take the NUL from c_str as well.
    const HGLOBAL dane = ::GlobalAlloc(GMEM_MOVEABLE, (tekst.size() + 1) * sizeof(wchar_t));
    std::copy(tekst.c_str(), tekst.c_str() + tekst.size() + 1, static_cast<wchar_t *>(::GlobalLock(dane)));
    ::GlobalUnlock(dane);
    ::SetClipboardData(CF_UNICODETEXT, dane);
    ::CloseClipboard();
}

// Runs what waits in the queue (a WM_QUIT of a closed window included).
void Przetworz()
{
    MSG m;
    // Loops until PeekMessageW finds the queue empty, so messages that earlier ones post are run
    // as well.
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
}

// Each test gets its own temporary folder and a main window opened on it, with the boxes and
// opened files of Pudelka's test mode recorded.
class OknoWin32 : public ::testing::Test
{
protected:
    // The folder that MiejscaPlikow turns into the places of the settings file, test page and
    // Info.txt.
    TymczasowyFolder folder;
    std::unique_ptr<TGlowna> glowna;

    // Runs once for the whole suite; from here on Pudelka records boxes in Zapisy and files to
    // open in Otwarte, which the tests read back.
    static void SetUpTestSuite()
    {
        PrzygotujOknaWin32();
        Pudelka::UstawTrybTestu(true);
    }

    void SetUp() override
    {
        // Cleared before the window opens, so a test sees only the records made while it runs.
        Pudelka::WyczyscZapisy();
        Otworz();
    }
    void TearDown() override
    {
        // The window object goes first, then whatever it left queued is run, so nothing spills
        // into the next test.
        glowna.reset();
        Przetworz();
    }

    // Also used mid-test as the next start of the program: the old window is dropped and its
    // messages run before the new one reads the same folder.
    void Otworz()
    {
        glowna.reset();
        Przetworz();
        glowna = std::make_unique<TGlowna>(MiejscaPlikow(folder.Sciezka()));
        glowna->Pokaz();
        ::SetForegroundWindow(glowna->Uchwyt());
        // Runs the messages of showing and activation, so focus and selection can be read right
        // after.
        Przetworz();
    }

    HWND K(int id) const { return ::GetDlgItem(glowna->Uchwyt(), id); }
    // WM_SETTEXT goes round the typed-character filter, which is why the step tests below can put
    // "99" or "-5" into the step field.
    void Ustaw(int id, const std::wstring &tekst)
    {
        ::SendMessageW(K(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tekst.c_str()));
    }
    void Kliknij(int id) { ::SendMessageW(K(id), BM_CLICK, 0, 0); }
    bool Zaznaczone(int id) { return ::SendMessageW(K(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // A typed character, at the end of the field's text.
    void Wpisz(int id, wchar_t znak)
    {
        ::SendMessageW(K(id), EM_SETSEL, 0x7fff, 0x7fff);
        ::SendMessageW(K(id), WM_CHAR, znak, 1);
    }
    // A key sent straight to the field, not through IsDialogMessageW, with a repeat count of 1.
    void Klawisz(int id, WPARAM klawisz) { ::SendMessageW(K(id), WM_KEYDOWN, klawisz, 1); }
    // The step defaults to "4", the value a first start shows, so callers change only the three
    // texts.
    void Generuj(const std::wstring &tekst, const std::wstring &adres, const std::wstring &temat,
                 const std::wstring &krok = L"4")
    {
        Ustaw(TGlowna::ETekst, tekst);
        Ustaw(TGlowna::EAdres, adres);
        Ustaw(TGlowna::ETemat, temat);
        Ustaw(TGlowna::KodujCo, krok);
        Kliknij(TGlowna::Generuj);
    }
    // A UTF-8 path; Jest passes it through SciezkaUtf8 so that std::filesystem resolves any
    // non-ASCII characters.
    std::string Plik(const std::string &nazwa) const { return folder / nazwa; }
    bool Jest(const std::string &nazwa) const { return std::filesystem::exists(SciezkaUtf8(Plik(nazwa))); }
};

TEST_F(OknoWin32, KontrolkiPodpisyMiejscaIKolejnoscTab)
{
    const HWND okno = glowna->Uchwyt();
    EXPECT_EQ(Tekst(okno), L"Zaveron");
    RECT r;
    ::GetClientRect(okno, &r);
    const UINT dpi = ::GetDpiForWindow(okno);
    // MulDiv scales and rounds; at 144 DPI, 441 * 144 / 96 = 661.5 gives 662.
    EXPECT_EQ(r.right, ::MulDiv(441, static_cast<int>(dpi), 96));
    EXPECT_EQ(r.bottom, ::MulDiv(248, static_cast<int>(dpi), 96));
    const LONG_PTR styl = ::GetWindowLongPtrW(okno, GWL_STYLE);
    // A system menu, with no minimize or maximize box and no resizing frame.
    EXPECT_TRUE((styl & WS_SYSMENU) && !(styl & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)));
    EXPECT_TRUE(::GetWindowLongPtrW(okno, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    const std::pair<int, const wchar_t *> podpisy[] = {
        {TGlowna::GDane, L"Dane"},
        {TGlowna::Ltekst, L"Treść odyłacza"},
        {TGlowna::LAdres, L"Adres e-mail"},
        {TGlowna::LTemat, L"Temat listu"},
        {TGlowna::GOpcje, L"Opcje"},
        {TGlowna::DoIso, L"Konwertuj znaki na ISO-8859-2"},
        {TGlowna::SzyfrujTresc, L"Zaszyfruj treść odsyłacza"},
        {TGlowna::Java, L"Używaj Java Scriptu"},
        {TGlowna::LZakodujCo, L"Szyfruj znaki w adresie co:"},
        {TGlowna::GKod, L"Wygenerowany kod HTML"},
        {TGlowna::Generuj, L"Generuj"},
        {TGlowna::Testuj, L"Testuj"},
        {TGlowna::Kopiuj, L"Kopiuj"},
        {TGlowna::OProgramie, L"O programie"},
        {TGlowna::Pomoc, L"Pomoc"},
        {TGlowna::Zamknij, L"Zamknij"},
    };
    // The id is streamed on failure to name the control whose caption differs.
    for (const auto &[id, podpis] : podpisy)
        EXPECT_EQ(Tekst(K(id)), podpis) << id;

    // Places at 96 DPI, in the window's client area.
    struct Miejsce
    {
        int id, x, y, w, h;
    };
    const Miejsce miejsca[] = {{TGlowna::ETekst, 16, 40, 193, 21},          {TGlowna::ETemat, 16, 120, 193, 21},
                               {TGlowna::DoIso, 240, 32, 169, 17},          {TGlowna::HTML, 16, 177, 409, 21},
                               {TGlowna::Generuj, 8, 216, 65, 25},          {TGlowna::Zamknij, 368, 216, 65, 25},
                               {TGlowna::GOpcje, 224, 8, 209, 144},         {TGlowna::KodujCo, 376, 120, 26, 22},
                               {TGlowna::KodujCoStrzalki, 402, 120, 15, 22}};
    // GetWindowRect gives screen coordinates; MapWindowPoints with a null source turns both
    // corners of the RECT, read as two POINTs, into client coordinates of the main window.
    for (const Miejsce &m : miejsca) {
        ::GetWindowRect(K(m.id), &r);
        ::MapWindowPoints(nullptr, okno, reinterpret_cast<POINT *>(&r), 2);
        auto s = [dpi](int v) { return ::MulDiv(v, static_cast<int>(dpi), 96); };
        // Compared as vectors so that a failure prints all four numbers at once.
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right - r.left, r.bottom - r.top}),
                  (std::vector<LONG>{s(m.x), s(m.y), s(m.w), s(m.h)}))
            << m.id;
    }

    // The Tab key's order, round to the start; Shift+Tab backwards.
    const int kolejnosc[] = {TGlowna::ETekst,       TGlowna::EAdres, TGlowna::ETemat,     TGlowna::DoIso,
                             TGlowna::SzyfrujTresc, TGlowna::Java,   TGlowna::KodujCo,    TGlowna::Generuj,
                             TGlowna::Testuj,       TGlowna::Kopiuj, TGlowna::OProgramie, TGlowna::Pomoc,
                             TGlowna::Zamknij,      TGlowna::HTML,   TGlowna::ETekst};
    // Fifteen entries give fourteen pairs; the last pair, HTML to ETekst, checks the wrap to the
    // start, and TRUE asks for the previous item.
    for (std::size_t i = 0; i + 1 < std::size(kolejnosc); ++i) {
        EXPECT_EQ(::GetDlgCtrlID(::GetNextDlgTabItem(okno, K(kolejnosc[i]), FALSE)), kolejnosc[i + 1]) << i;
        EXPECT_EQ(::GetDlgCtrlID(::GetNextDlgTabItem(okno, K(kolejnosc[i + 1]), TRUE)), kolejnosc[i]) << i;
    }

    // First start: the defaults, the focus in ETekst with nothing selected.
    EXPECT_EQ(Tekst(K(TGlowna::ETekst)), L"Napisz do mnie");
    EXPECT_EQ(Tekst(K(TGlowna::EAdres)), L"adres@example.com");
    EXPECT_EQ(Tekst(K(TGlowna::ETemat)), L"Moja opinia");
    EXPECT_EQ(Tekst(K(TGlowna::KodujCo)), L"4");
    EXPECT_EQ(Tekst(K(TGlowna::HTML)), L"");
    EXPECT_EQ(::GetFocus(), K(TGlowna::ETekst));
    // EM_GETSEL writes the start and end of the selection; equal values mean a caret with nothing
    // selected.
    DWORD od = 1, do_ = 1;
    ::SendMessageW(K(TGlowna::ETekst), EM_GETSEL, reinterpret_cast<WPARAM>(&od), reinterpret_cast<LPARAM>(&do_));
    EXPECT_EQ(od, do_);
}

TEST_F(OknoWin32, GenerujKopiujTestujIZamknijDajaTeSameBajty)
{
    // The click turns JavaScript on, which the settings below save as UzywajJavaScriptu=1.
    Kliknij(TGlowna::Java);
    Generuj(L"Napisz do mnie ż", L"ab@cd.ef", L"Moja opinia");
    // SzerokieZ1250 turns the Windows-1250 bytes of KodJs into the wide text the field shows.
    EXPECT_EQ(Tekst(K(TGlowna::HTML)), SzerokieZ1250(KodJs));
    EXPECT_EQ(glowna->Krok(), 4);

    // A known old content, so any copy shows up as a change.
    UstawSchowek(L"stary");
    Kliknij(TGlowna::Kopiuj);
    EXPECT_EQ(Schowek(), SzerokieZ1250(KodJs)); // the lone CR in place
    // Copy after a change copies the old code.
    Ustaw(TGlowna::ETekst, L"Zażółć");
    Kliknij(TGlowna::Kopiuj);
    EXPECT_EQ(Schowek(), SzerokieZ1250(KodJs));

    // Testuj writes test.htm into the folder and hands its path to open, which test mode records
    // instead.
    Kliknij(TGlowna::Testuj);
    ASSERT_EQ(Pudelka::Otwarte(), std::vector<std::wstring>{SzerokieZUtf8(Plik("test.htm"))});
    // A second folder where the shared page builder writes the expected page from the same
    // settings, so the two files can be compared byte for byte.
    TymczasowyFolder wzor;
    ZapiszStroneTestowa(ZbudujStroneTestowa({false, false, true, 4, "Zaveron", KodJs}), wzor.Sciezka());
    EXPECT_EQ(Czytaj(Plik("test.htm")), Czytaj(wzor / "test.htm"));

    Ustaw(TGlowna::EAdres, L"ja@example.com");
    Ustaw(TGlowna::ETemat, L"");
    Kliknij(TGlowna::SzyfrujTresc);
    Ustaw(TGlowna::KodujCo, L"7");
    // The close sequence removes the test page and writes the settings from the fields as they now
    // are, not as they were at the last Generuj.
    Kliknij(TGlowna::Zamknij);
    EXPECT_FALSE(::IsWindow(glowna->Uchwyt()));
    EXPECT_FALSE(Jest("test.htm"));
    // CRLF lines; the text is stored as its Windows-1250 bytes, and an empty subject still gets
    // its "Temat=" line.
    EXPECT_EQ(Czytaj(Plik("Zaveron.ini")), "[Dane]\r\nTekst=Za\xbf\xf3\xb3\xe6\r\nAdres=ja@example.com\r\nTemat=\r\n"
                                           "[Opcje]\r\nKonwertujDoISO=0\r\nSzyfrujTresc=1\r\nUzywajJavaScriptu=1\r\n"
                                           "SzyfrujCoZnak=7\r\n");
    // A close that saves without error shows no box.
    EXPECT_TRUE(Pudelka::Zapisy().empty());

    // The next start shows what was saved.
    Otworz();
    EXPECT_EQ(Tekst(K(TGlowna::ETekst)), L"Zażółć");
    EXPECT_TRUE(Zaznaczone(TGlowna::Java) && Zaznaczone(TGlowna::SzyfrujTresc) && !Zaznaczone(TGlowna::DoIso));
    EXPECT_EQ(Tekst(K(TGlowna::KodujCo)), L"7");
}

// The wiring: each command button runs its command of the shared layer
// (whose messages and rules PoleceniaTest proves), its box owned by this
// window, its file handed to the shell's "open".
TEST_F(OknoWin32, PrzyciskWykonujePolecenieWspolne)
{
    struct Przypadek
    {
        TGlowna::Identyfikator przycisk;
        bool infoTxt;
        // Either a box with this message is expected or, when empty, Info.txt is opened with no
        // box.
        std::optional<Komunikat> pudelko; // none: Info.txt opened
    };
    // Kopiuj and Testuj with no generated code give the missing-code message; Pomoc gives the
    // missing-help message unless Info.txt exists.
    const Przypadek przypadki[] = {
        {TGlowna::Kopiuj, false, KomunikatBrakKodu()},
        {TGlowna::Testuj, false, KomunikatBrakKodu()},
        {TGlowna::Pomoc, false, KomunikatBrakPomocy()},
        {TGlowna::Pomoc, true, std::nullopt},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.przycisk);
        // A fresh window each time, so the HTML field is empty as the first three cases need.
        Otworz();
        Pudelka::WyczyscZapisy();
        UstawSchowek(L"stary");
        // Written before the click, in the folder the window was opened on.
        if (p.infoTxt)
            Zapisz(Plik("Info.txt"), "pomoc");
        Kliknij(p.przycisk);
        if (p.pudelko) {
            ASSERT_EQ(Pudelka::Zapisy().size(), 1u);
            EXPECT_EQ(Pudelka::Zapisy()[0].komunikat, *p.pudelko);
            // The box is owned by the main window's handle.
            EXPECT_EQ(Pudelka::Zapisy()[0].wlasciciel, glowna->Uchwyt());
            EXPECT_TRUE(Pudelka::Otwarte().empty());
        } else {
            EXPECT_TRUE(Pudelka::Zapisy().empty());
            EXPECT_EQ(Pudelka::Otwarte(), std::vector<std::wstring>{SzerokieZUtf8(Plik("Info.txt"))});
        }
        // No case touches the clipboard, not even Kopiuj with nothing to copy.
        EXPECT_EQ(Schowek(), L"stary");
    }
}

TEST_F(OknoWin32, PoleKrokuPrzepuszczaCyfryAStrzalkiIKlawiszePrzycinaja)
{
    const int k = TGlowna::KodujCo;
    Ustaw(k, L"1");
    // Refused characters: with the beep or without.
    const std::pair<wchar_t, int> odrzucone[] = {{L'a', 1},  {L'-', 0}, {L'+', 0}, {L'\b', 0}, {L' ', 1},
                                                 {L'\r', 1}, {L'ą', 1}, {L';', 1}, {L'\n', 0}, {wchar_t(22), 0}};
    for (const auto &[znak, piski] : odrzucone) {
        // Beeps are counted by the difference of Pudelka's counter before and after each
        // character.
        const int przed = Pudelka::Pikniecia();
        Wpisz(k, znak);
        EXPECT_EQ(Pudelka::Pikniecia() - przed, piski) << int(znak);
    }
    // Backspace is refused as well, so the "1" stays whole.
    EXPECT_EQ(Tekst(K(k)), L"1");
    // The Enter key, through the window's message loop as main.cpp runs it:
    // its character reaches the field and beeps, and no command runs.
    ::SetFocus(K(k));
    const int przed = Pudelka::Pikniecia();
    // lParam carries the key's scan code in bits 16 to 23 and a repeat count of 1, as a real key
    // press would.
    MSG enter{K(k), WM_KEYDOWN, VK_RETURN, static_cast<LPARAM>(::MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC)) << 16 | 1,
              0,    {}};
    // IsDialogMessageW first, else translate and dispatch; TranslateMessage posts the WM_CHAR that
    // Przetworz then delivers to the field.
    if (!::IsDialogMessageW(glowna->Uchwyt(), &enter)) {
        ::TranslateMessage(&enter);
        ::DispatchMessageW(&enter);
    }
    Przetworz();
    // The one beep is the CR character refused by the field, as in the table above.
    EXPECT_EQ(Pudelka::Pikniecia() - przed, 1);
    // An empty HTML field shows that Generuj did not run.
    EXPECT_EQ(Tekst(K(TGlowna::HTML)), L"");
    Wpisz(k, L'0');
    // The field holds at most two characters, so "1", "0" and "5" give "10".
    Wpisz(k, L'5'); // a third character does not go in
    EXPECT_EQ(Tekst(K(k)), L"10");

    struct Przypadek
    {
        const wchar_t *przed;
        WPARAM klawisz;
        const wchar_t *po;
    };
    // Up at 10 and down at 0 stay put, empty counts as 0 so up gives 1, down from 99 lands on 10,
    // "05" reads as 5 so up gives 6, and "-5" ends at 0.
    const Przypadek przypadki[] = {{L"10", VK_UP, L"10"},   {L"0", VK_DOWN, L"0"}, {L"", VK_UP, L"1"},
                                   {L"99", VK_DOWN, L"10"}, {L"05", VK_UP, L"6"},  {L"-5", VK_UP, L"0"}};
    for (const Przypadek &p : przypadki) {
        // Set with WM_SETTEXT so out-of-range texts can be tried.
        Ustaw(k, p.przed);
        Klawisz(k, p.klawisz);
        EXPECT_EQ(Tekst(K(k)), p.po) << p.przed;
    }

    // The arrow buttons step too, and put the focus into the field.
    ::SetFocus(K(TGlowna::ETekst));
    Ustaw(k, L"3");
    RECT r;
    ::GetClientRect(K(TGlowna::KodujCoStrzalki), &r);
    ::SendMessageW(K(TGlowna::KodujCoStrzalki), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, 2));
    ::SendMessageW(K(TGlowna::KodujCoStrzalki), WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, 2));
    EXPECT_EQ(Tekst(K(k)), L"4");
    EXPECT_EQ(::GetFocus(), K(k));

    // Leaving the field clamps it; a text within 0..10 stays as it is.
    Ustaw(k, L"99");
    ::SetFocus(K(TGlowna::Generuj));
    // 99 is above the 0..10 range and becomes 10.
    EXPECT_EQ(Tekst(K(k)), L"10");
    ::SetFocus(K(k));
    Ustaw(k, L"05");
    ::SetFocus(K(TGlowna::Generuj));
    // "05" is in range, so its leading zero is kept.
    EXPECT_EQ(Tekst(K(k)), L"05");
}

TEST_F(OknoWin32, ZamknieciePrzezRamkeZapisujeKrokJakWpisanyAPrzezZamknijPrzyciety)
{
    // One pass closes through the frame with WM_CLOSE, the other with the Zamknij button; each
    // opens a fresh window on the same folder, so the settings file is written anew.
    for (bool przyciskiem : {false, true}) {
        Otworz();
        ::SetFocus(K(TGlowna::KodujCo));
        Ustaw(TGlowna::KodujCo, L"99");
        if (przyciskiem)
            Kliknij(TGlowna::Zamknij);
        else
            ::SendMessageW(glowna->Uchwyt(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(::IsWindow(glowna->Uchwyt()));
        // The frame saves the typed "99", the button the clamped 10.
        EXPECT_NE(Czytaj(Plik("Zaveron.ini")).find(przyciskiem ? "SzyfrujCoZnak=10\r\n" : "SzyfrujCoZnak=99\r\n"),
                  std::string::npos)
            << przyciskiem;
    }
}

TEST_F(OknoWin32, NieudanyZapisZostawiaOknoOtwarteAKoniecSesjiNicNieZapisuje)
{
    // Any code will do; it lets Testuj write a page.
    Generuj(L"a", L"b", L"");
    Kliknij(TGlowna::Testuj);
    ASSERT_TRUE(Jest("test.htm"));
    // A folder at the settings file's path makes writing it fail.
    std::filesystem::create_directory(SciezkaUtf8(Plik("Zaveron.ini")));
    ::SendMessageW(glowna->Uchwyt(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindowVisible(glowna->Uchwyt()));
    ASSERT_EQ(Pudelka::Zapisy().size(), 1u);
    EXPECT_EQ(Pudelka::Zapisy()[0].komunikat,
              (Komunikat{Komunikat::Blad, "Zaveron", "Unable to write to " + Plik("Zaveron.ini") + "."}));
    // The page is removed before the save is tried, so it is gone even though the save failed.
    EXPECT_FALSE(Jest("test.htm"));

    // Logging off: the window goes without the close sequence.
    std::filesystem::remove(SciezkaUtf8(Plik("Zaveron.ini")));
    Kliknij(TGlowna::Testuj);
    // TRUE lets the session end.
    EXPECT_TRUE(::SendMessageW(glowna->Uchwyt(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    ::SendMessageW(glowna->Uchwyt(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    ::SendMessageW(glowna->Uchwyt(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(glowna->Uchwyt()));
    EXPECT_FALSE(Jest("Zaveron.ini"));
    EXPECT_TRUE(Jest("test.htm"));
}

TEST_F(OknoWin32, EnterITabDzialajaJakWOknieDialogowym)
{
    // Enter in a field runs nothing; on a focused button it runs its command.
    ::SetFocus(K(TGlowna::ETekst));
    // A lParam of 1 is just the repeat count; IsDialogMessageW returning TRUE means the dialog
    // manager took the key.
    MSG enter{K(TGlowna::ETekst), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    EXPECT_TRUE(::IsDialogMessageW(glowna->Uchwyt(), &enter));
    EXPECT_EQ(Tekst(K(TGlowna::HTML)), L"");
    ::SetFocus(K(TGlowna::Generuj));
    enter.hwnd = K(TGlowna::Generuj);
    EXPECT_TRUE(::IsDialogMessageW(glowna->Uchwyt(), &enter));
    // The expected code is what the shared layer builds from the default settings, with the passed
    // function returning 0.
    EXPECT_EQ(Tekst(K(TGlowna::HTML)), SzerokieZ1250(ZlozOdsylacz(DomyslneUstawienia(), [] { return 0; }).Kod));
    EXPECT_TRUE(Pudelka::Zapisy().empty());

    // Tab into a text field selects nothing; into HTML, all of it.
    auto zaznaczenie = [this](int id) {
        DWORD od = 0, do_ = 0;
        ::SendMessageW(K(id), EM_GETSEL, reinterpret_cast<WPARAM>(&od), reinterpret_cast<LPARAM>(&do_));
        return std::vector<DWORD>{od, do_};
    };
    ::SetFocus(K(TGlowna::ETekst));
    MSG tab{K(TGlowna::ETekst), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_TRUE(::IsDialogMessageW(glowna->Uchwyt(), &tab));
    EXPECT_EQ(::GetFocus(), K(TGlowna::EAdres));
    // Zeros on both sides: caret at the start, nothing selected.
    EXPECT_EQ(zaznaczenie(TGlowna::EAdres), (std::vector<DWORD>{0, 0}));
    ::SetFocus(K(TGlowna::Zamknij));
    tab.hwnd = K(TGlowna::Zamknij);
    EXPECT_TRUE(::IsDialogMessageW(glowna->Uchwyt(), &tab));
    // After Zamknij comes HTML, the last stop of the tab order.
    EXPECT_EQ(::GetFocus(), K(TGlowna::HTML));
    const auto dlugosc = static_cast<DWORD>(::GetWindowTextLengthW(K(TGlowna::HTML)));
    // From 0 to the text's length, the whole code selected.
    EXPECT_EQ(zaznaczenie(TGlowna::HTML), (std::vector<DWORD>{0, dlugosc}));
}

TEST_F(OknoWin32, PolaTekstuPrzyjmujaTylkoZnakiWindows1250)
{
    Ustaw(TGlowna::ETekst, L"");
    // ą, € and x exist in Windows-1250; ж and a lone surrogate do not and are dropped.
    for (wchar_t znak : {L'ą', L'ж', L'€', wchar_t(0xD83D) /* half of an emoji */, L'x'})
        Wpisz(TGlowna::ETekst, znak);
    EXPECT_EQ(Tekst(K(TGlowna::ETekst)), L"ą€x");
    UstawSchowek(L"żж");
    ::SendMessageW(K(TGlowna::ETekst), WM_PASTE, 0, 0);
    EXPECT_EQ(Tekst(K(TGlowna::ETekst)), L"ą€x");
    UstawSchowek(L"żó");
    ::SendMessageW(K(TGlowna::ETekst), WM_PASTE, 0, 0);
    // A paste of representable characters goes in at the caret, left at the end by the typing
    // above.
    EXPECT_EQ(Tekst(K(TGlowna::ETekst)), L"ą€xżó");
}

// The line in the options group is raised: light above, shadow below.
TEST_F(OknoWin32, LiniaWOpcjachJestWypukla)
{
    // The pixels the control shows, its frame too.
    const HWND linia = K(TGlowna::Linia);
    ::RedrawWindow(glowna->Uchwyt(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT r;
    ::GetWindowRect(linia, &r);
    ::OffsetRect(&r, -r.left, -r.top);
    // Two pixels at 96 DPI; at 192 DPI this is 4.
    ASSERT_EQ(r.bottom, ::MulDiv(2, static_cast<int>(::GetDpiForWindow(glowna->Uchwyt())), 96));
    const HDC dc = ::GetWindowDC(linia);
    // The left edge, middle and right edge each get the highlight colour on the top row and the
    // shadow colour on the bottom row.
    for (LONG x : {0L, r.right / 2, r.right - 1}) {
        EXPECT_EQ(::GetPixel(dc, x, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT)) << x;
        EXPECT_EQ(::GetPixel(dc, x, r.bottom - 1), ::GetSysColor(COLOR_BTNSHADOW)) << x;
    }
    ::ReleaseDC(linia, dc);
}

// Where Windows lacks the per-monitor DPI calls (before Windows 10 1607),
// the window is laid out at the system's DPI.
TEST_F(OknoWin32, BezWywolanDpiOknoMaDpiSystemu)
{
    // The real calls are saved and emptied only while Otworz builds the window, then put back
    // before any check can end the test.
    const WywolaniaDpi prawdziwe = WywolaniaDpiSystemu();
    WywolaniaDpiSystemu() = {};
    Otworz();
    WywolaniaDpiSystemu() = prawdziwe;
    const HDC ekran = ::GetDC(nullptr);
    // LOGPIXELSY of the screen is the system DPI.
    const int dpi = ::GetDeviceCaps(ekran, LOGPIXELSY);
    ::ReleaseDC(nullptr, ekran);
    RECT r;
    ::GetClientRect(glowna->Uchwyt(), &r);
    EXPECT_EQ((std::vector<LONG>{r.right, r.bottom}),
              (std::vector<LONG>{::MulDiv(441, dpi, 96), ::MulDiv(248, dpi, 96)}));
    ::GetWindowRect(K(TGlowna::Generuj), &r);
    EXPECT_EQ(r.right - r.left, ::MulDiv(65, dpi, 96));
}

TEST_F(OknoWin32, NoweDpiSkalujeCzcionkeIMiejscaKontrolek)
{
    // Moved to a monitor at 200 %: the system suggests the new outer frame.
    RECT nowe{100, 100, 100 + 900, 100 + 560};
    ::SendMessageW(glowna->Uchwyt(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&nowe));
    RECT r;
    ::GetWindowRect(glowna->Uchwyt(), &r);
    // The window takes exactly the suggested rectangle.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{100, 100, 1000, 660}));
    ::GetWindowRect(K(TGlowna::ETekst), &r);
    ::MapWindowPoints(nullptr, glowna->Uchwyt(), reinterpret_cast<POINT *>(&r), 2);
    // ETekst's 16, 40, 193, 21 at 96 DPI, each doubled.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right - r.left, r.bottom - r.top}),
              (std::vector<LONG>{32, 80, 386, 42}));
    for (int id : {TGlowna::ETekst, TGlowna::Ltekst, TGlowna::Generuj, TGlowna::HTML}) {
        LOGFONTW czcionka{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(K(id), WM_GETFONT, 0, 0)), sizeof(czcionka), &czcionka);
        // A negative lfHeight is the character height in pixels; each of these controls gets the
        // same rescaled font.
        EXPECT_EQ(czcionka.lfHeight, -22) << id;
    }
    // A label stays as wide as its caption in the larger font.
    ::GetWindowRect(K(TGlowna::LZakodujCo), &r);
    EXPECT_GT(r.right - r.left, 2 * 120);
}

// ---- The About box ----

TInfo *aktywneInfo = nullptr;
// Filled by the timer callbacks, which run inside the box's modal loop while Kliknij is still
// waiting.
std::vector<std::wstring> widziane;

// Killed on entry so the callback runs once; records whether the box is still shown, then presses
// OK.
void CALLBACK ZamknijInfoPrzezOK(HWND, UINT, UINT_PTR zegar, DWORD)
{
    ::KillTimer(nullptr, zegar);
    const HWND info = aktywneInfo->Uchwyt();
    // This last entry is what shows the box outlived Escape and WM_CLOSE.
    widziane.push_back(::IsWindowVisible(info) ? L"widoczne" : L"ukryte");
    ::SendMessageW(::GetDlgItem(info, TInfo::OK), BM_CLICK, 0, 0);
}

void CALLBACK SprawdzInfo(HWND, UINT, UINT_PTR zegar, DWORD)
{
    ::KillTimer(nullptr, zegar);
    const HWND info = aktywneInfo->Uchwyt();
    widziane.push_back(::IsWindowVisible(info) ? L"widoczne" : L"ukryte");
    // The owner is disabled while the modal box is up.
    widziane.push_back(::IsWindowEnabled(::GetWindow(info, GW_OWNER)) ? L"glowna wlaczona" : L"glowna wylaczona");
    widziane.push_back(::GetFocus() == ::GetDlgItem(info, TInfo::OK) ? L"fokus na OK" : L"fokus gdzie indziej");
    widziane.push_back(Tekst(info));
    for (int id : {TInfo::Wersja, TInfo::Nazwa, TInfo::mail, TInfo::strona})
        widziane.push_back(Tekst(::GetDlgItem(info, id)));
    // A click on the e-mail link: down and up over it.
    const HWND mail = ::GetDlgItem(info, TInfo::mail);
    ::SendMessageW(mail, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(mail, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // Escape and the close command do nothing: the box is still there at
    // the next turn of its loop; then OK closes it.
    ::SendMessageW(info, WM_COMMAND, IDCANCEL, 0);
    ::SendMessageW(info, WM_CLOSE, 0, 0);
    ::SetTimer(nullptr, 0, 10, &ZamknijInfoPrzezOK);
}

TEST_F(OknoWin32, OProgramiePokazujeModalnePudelkoZamykaneTylkoPrzezOK)
{
    // Set before the click, since the callbacks have no other way to reach the box.
    aktywneInfo = &glowna->Info();
    widziane.clear();
    ::SetTimer(nullptr, 0, 10, &SprawdzInfo);
    // Returns only once OK has closed the box.
    Kliknij(TGlowna::OProgramie);
    EXPECT_EQ(widziane, (std::vector<std::wstring>{L"widoczne", L"glowna wylaczona", L"fokus na OK", L"Informacje",
                                                   L"Wersja 1.00", L"Zaveron", L"autor@example.com",
                                                   L"www.example.com/zaveron", L"widoczne"}));
    // The box is hidden, its handle still reachable through Info(), and the main window is enabled
    // again.
    EXPECT_FALSE(::IsWindowVisible(aktywneInfo->Uchwyt()));
    EXPECT_TRUE(::IsWindowEnabled(glowna->Uchwyt()));
    // The e-mail click opened a mailto address with an empty Subject.
    EXPECT_EQ(Pudelka::Otwarte(), std::vector<std::wstring>{L"mailto:autor@example.com?Subject="});
    EXPECT_EQ(TInfo::CelOdsylacza(TInfo::strona), L"http://www.example.com/zaveron");
    // No close box, no system menu.
    EXPECT_FALSE(::GetWindowLongPtrW(aktywneInfo->Uchwyt(), GWL_STYLE) & WS_SYSMENU);
}

} // namespace
