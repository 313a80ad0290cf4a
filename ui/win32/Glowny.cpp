#include "ui/win32/Glowny.h"

#include "coding/Cp1250.h"
#include "coding/Program.h"
#include "files/Blad.h"
#include "ui/win32/Informacje.h"
#include "ui/win32/Pudelka.h"

#include <algorithm>

#include <commctrl.h>

namespace {
// What a subclassed field is.
enum RodzajPola : UINT_PTR
{
    PoleTekstu = 1, // ETekst, EAdres, ETemat: Windows-1250 only, nothing selected on entering
    PoleKroku,      // KodujCo: besides, the step field's keys
};

// Not WS_CLIPCHILDREN: the group boxes do not paint their inside, the
// window's background does.
const DWORD StylOkna = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// A tool window's narrow title bar; on the taskbar all the same, as the
// application's entry.
const DWORD StylRozszerzonyOkna = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;

bool JestPrzyciskiem(int id) { return id >= TGlowna::Generuj && id <= TGlowna::Zamknij; }

// The decimal separator of the user's locale, for the step field's filter.
char32_t SeparatorDziesietny()
{
    wchar_t separator[8]{};
    if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 2)
        return static_cast<char32_t>(separator[0]);
    return 0;
}

// Text on the clipboard that a field holding only Windows-1250 would refuse.
bool SchowekPozaCp1250(HWND pole)
{
    if (!::OpenClipboard(pole))
        return false;
    bool poza = false;
    if (const HANDLE dane = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *tekst = static_cast<const char16_t *>(::GlobalLock(dane))) {
            poza = !Cp1250ZUtf16(tekst).has_value();
            ::GlobalUnlock(dane);
        }
    }
    ::CloseClipboard();
    return poza;
}

// The separator line, raised: its upper half in the highlight's colour,
// its lower half in the shadow's, as a bevel's top line raised is drawn.
void RysujLinie(const DRAWITEMSTRUCT &rysunek)
{
    RECT gora = rysunek.rcItem;
    gora.bottom = gora.top + (gora.bottom - gora.top) / 2;
    RECT dol = rysunek.rcItem;
    dol.top = gora.bottom;
    ::FillRect(rysunek.hDC, &gora, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    ::FillRect(rysunek.hDC, &dol, ::GetSysColorBrush(COLOR_BTNSHADOW));
}
} // namespace

void PrzygotujOknaWin32()
{
    INITCOMMONCONTROLSEX kontrolki{sizeof(kontrolki), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&kontrolki);
    WNDCLASSEXW klasa{};
    klasa.cbSize = sizeof(klasa);
    klasa.lpfnWndProc = ::DefWindowProcW; // each window sets its own at creation
    klasa.hInstance = ::GetModuleHandleW(nullptr);
    klasa.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    klasa.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    klasa.hIcon = ::LoadIconW(klasa.hInstance, L"MAINICON");
    klasa.lpszClassName = TGlowna::Klasa;
    ::RegisterClassExW(&klasa);
    klasa.lpszClassName = TInfo::Klasa;
    ::RegisterClassExW(&klasa);
}

TGlowna::TGlowna(MiejscaPlikow miejsca) : FPolecenia(*this, std::move(miejsca))
{
    FOkno =
        ::CreateWindowExW(StylRozszerzonyOkna, Klasa, SzerokieZ1250(TytulAplikacji).c_str(), StylOkna, CW_USEDEFAULT,
                          CW_USEDEFAULT, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!FOkno)
        throw Blad("Cannot create window");
    PodlaczOkno(FOkno, this);
    ZbudujKontrolki();
    UlozDlaDpi(DpiOkna(FOkno));
    FFokus = Kontrolka(ETekst);
    FPolecenia.FormCreate();
    FInfo = std::make_unique<TInfo>(FOkno);
}

TGlowna::~TGlowna()
{
    FInfo.reset();
    if (::IsWindow(FOkno)) {
        ::SetWindowLongPtrW(FOkno, GWLP_USERDATA, 0);
        ::DestroyWindow(FOkno);
    }
}

void TGlowna::ZbudujKontrolki()
{
    // Created in the form's order, which is the Tab key's: each field right
    // after its label, which names it for screen readers. Positions are in
    // the window's client area (the group boxes' offsets added).
    const DWORD pole = WS_TABSTOP | ES_AUTOHSCROLL;
    for (const KontrolkaFormularza &k : Formularz) {
        const int id = IdKontrolki(k.Nazwa);
        const auto [x, y] = MiejsceKontrolkiWOknie(k);
        const std::wstring podpis = SzerokieZUtf8(std::string(k.Podpis));
        auto dodaj = [&](DWORD stylRozszerzony, const wchar_t *klasa, DWORD styl, int w, int h) {
            FUklad.Dodaj(FOkno, stylRozszerzony, klasa, podpis, styl, id, x, y, w, h);
        };
        switch (k.Rodzaj) {
        case RodzajKontrolki::Grupa: dodaj(0, WC_BUTTONW, BS_GROUPBOX, k.W, k.H); break;
        case RodzajKontrolki::Etykieta: dodaj(0, WC_STATICW, SS_LEFTNOWORDWRAP, k.W, k.H); break;
        case RodzajKontrolki::Pole: dodaj(WS_EX_CLIENTEDGE, WC_EDITW, pole, k.W, k.H); break;
        case RodzajKontrolki::PoleKodu: dodaj(WS_EX_CLIENTEDGE, WC_EDITW, pole | ES_READONLY, k.W, k.H); break;
        case RodzajKontrolki::PoleWyboru: dodaj(0, WC_BUTTONW, WS_TABSTOP | BS_AUTOCHECKBOX, k.W, k.H); break;
        // One raised line along the top of its area (RysujLinie).
        case RodzajKontrolki::Linia: dodaj(0, WC_STATICW, SS_OWNERDRAW, k.W, 2); break;
        case RodzajKontrolki::PoleKroku: {
            // The step field with its arrows at its right end, in its width.
            const int strzalki = 15;
            dodaj(WS_EX_CLIENTEDGE, WC_EDITW, pole, k.W - strzalki, k.H);
            FUklad.Dodaj(FOkno, 0, UPDOWN_CLASSW, L"", 0, KodujCoStrzalki, x + k.W - strzalki, y, strzalki, k.H);
            break;
        }
        case RodzajKontrolki::Przycisk: dodaj(0, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, k.W, k.H); break;
        }
    }

    for (Identyfikator id : {ETekst, EAdres, ETemat, HTML})
        ::SendMessageW(Kontrolka(id), EM_SETLIMITTEXT, 0, 0); // no length limit
    ::SendMessageW(Kontrolka(KodujCo), EM_SETLIMITTEXT, 2, 0);
    // The arrows only tell which way; the field's own setting does the rest.
    ::SendMessageW(Kontrolka(KodujCoStrzalki), UDM_SETRANGE32, static_cast<WPARAM>(-1000), 1000);
    for (Identyfikator id : {ETekst, EAdres, ETemat})
        ::SetWindowSubclass(Kontrolka(id), &TGlowna::ProceduraPola, PoleTekstu, reinterpret_cast<DWORD_PTR>(this));
    ::SetWindowSubclass(Kontrolka(KodujCo), &TGlowna::ProceduraPola, PoleKroku, reinterpret_cast<DWORD_PTR>(this));
}

void TGlowna::UlozDlaDpi(UINT dpi)
{
    FUklad.Uloz(FOkno, dpi);
    const SIZE rozmiar = FUklad.RozmiarOkna(FOkno, SzerokoscFormularza, WysokoscFormularza);
    ::SetWindowPos(FOkno, nullptr, 0, 0, rozmiar.cx, rozmiar.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TGlowna::Pokaz(int pokaz)
{
    // poDesktopCenter: the outer frame in the middle of the primary screen.
    RECT okno;
    ::GetWindowRect(FOkno, &okno);
    const int w = okno.right - okno.left;
    const int h = okno.bottom - okno.top;
    ::SetWindowPos(FOkno, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - w) / 2, (::GetSystemMetrics(SM_CYSCREEN) - h) / 2,
                   0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(FOkno, pokaz);
    ::UpdateWindow(FOkno);
}

void TGlowna::UstawKrok(std::int64_t wartosc)
{
    ::SetWindowTextW(Kontrolka(KodujCo), SzerokieZ1250(TekstKroku(wartosc)).c_str());
}

void TGlowna::PrzesunKrok(int o)
{
    UstawKrok(static_cast<std::int64_t>(OdczytajKrok(TekstOkna1250(Kontrolka(KodujCo)))) + o);
}

StanKontrolek TGlowna::CzytajKontrolki() const
{
    auto zaznaczone = [this](Identyfikator id) {
        return ::SendMessageW(Kontrolka(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    return {TekstOkna1250(Kontrolka(ETekst)), TekstOkna1250(Kontrolka(EAdres)),
            TekstOkna1250(Kontrolka(ETemat)), zaznaczone(DoIso),
            zaznaczone(SzyfrujTresc),         zaznaczone(Java),
            TekstOkna1250(Kontrolka(KodujCo))};
}

void TGlowna::WpiszKontrolki(const StanKontrolek &k)
{
    ::SetWindowTextW(Kontrolka(ETekst), SzerokieZ1250(k.ETekst).c_str());
    ::SetWindowTextW(Kontrolka(EAdres), SzerokieZ1250(k.EAdres).c_str());
    ::SetWindowTextW(Kontrolka(ETemat), SzerokieZ1250(k.ETemat).c_str());
    ::SendMessageW(Kontrolka(DoIso), BM_SETCHECK, k.DoIso ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessageW(Kontrolka(SzyfrujTresc), BM_SETCHECK, k.SzyfrujTresc ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessageW(Kontrolka(Java), BM_SETCHECK, k.Java ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SetWindowTextW(Kontrolka(KodujCo), SzerokieZ1250(k.KodujCo).c_str());
}

std::string TGlowna::CzytajKod() const { return TekstOkna1250(Kontrolka(HTML)); }

void TGlowna::WpiszKod(const std::string &kod) { ::SetWindowTextW(Kontrolka(HTML), SzerokieZ1250(kod).c_str()); }

void TGlowna::PokazKomunikat(const Komunikat &komunikat) { Pudelka::Pokaz(FOkno, komunikat); }

std::optional<std::string> TGlowna::OtworzWPowloce(const std::string &sciezka)
{
    return Pudelka::Otworz(FOkno, SzerokieZUtf8(sciezka));
}

void TGlowna::WstawDoSchowka(const std::string &kod)
{
    // Unicode text from the field's Windows-1250 bytes, so that it pastes
    // right whatever the system's code page; the system makes the 8-bit
    // format from it.
    const std::u16string tekst = Utf16Z1250(kod);
    const HGLOBAL dane = ::GlobalAlloc(GMEM_MOVEABLE, (tekst.size() + 1) * sizeof(char16_t));
    if (!dane)
        throw Blad("Out of memory");
    auto *cel = static_cast<char16_t *>(::GlobalLock(dane));
    std::copy(tekst.begin(), tekst.end(), cel);
    cel[tekst.size()] = 0;
    ::GlobalUnlock(dane);
    if (!::OpenClipboard(FOkno)) {
        ::GlobalFree(dane);
        throw Blad("Cannot open clipboard");
    }
    ::EmptyClipboard();
    if (!::SetClipboardData(CF_UNICODETEXT, dane))
        ::GlobalFree(dane);
    ::CloseClipboard();
}

LRESULT TGlowna::Obsluz(UINT komunikat, WPARAM w, LPARAM l)
{
    switch (komunikat) {
    case WM_COMMAND: {
        const int id = LOWORD(w);
        if (id == IDOK) {
            // Enter: a focused button runs its command; nothing else does.
            const HWND fokus = ::GetFocus();
            if (::GetParent(fokus) == FOkno && JestPrzyciskiem(::GetDlgCtrlID(fokus)))
                ::SendMessageW(FOkno, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(fokus), BN_CLICKED),
                               reinterpret_cast<LPARAM>(fokus));
            return 0;
        }
        if (HIWORD(w) != BN_CLICKED || !JestPrzyciskiem(id))
            break;
        FPolecenia.Wykonaj([this, id] {
            switch (id) {
            case Generuj: FPolecenia.GenerujClick(); break;
            case Testuj: FPolecenia.TestujClick(); break;
            case Kopiuj: FPolecenia.KopiujClick(); break;
            case OProgramie: FInfo->PokazModalnie(); break;
            case Pomoc: FPolecenia.PomocClick(); break;
            default: ::SendMessageW(FOkno, WM_CLOSE, 0, 0); break; // Zamknij
            }
        });
        return 0;
    }
    case WM_NOTIFY: {
        const auto *naglowek = reinterpret_cast<const NMHDR *>(l);
        if (naglowek->idFrom == KodujCoStrzalki && naglowek->code == UDN_DELTAPOS) {
            const auto *strzalki = reinterpret_cast<const NMUPDOWN *>(l);
            if (::GetFocus() != Kontrolka(KodujCo))
                ::SetFocus(Kontrolka(KodujCo));
            PrzesunKrok(strzalki->iDelta > 0 ? +1 : -1);
            return TRUE; // the arrows keep no value of their own
        }
        break;
    }
    case WM_DRAWITEM:
        if (w == Linia) {
            RysujLinie(*reinterpret_cast<const DRAWITEMSTRUCT *>(l));
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        // The focus comes back to where it was; the first time, to ETekst.
        if (LOWORD(w) == WA_INACTIVE) {
            const HWND fokus = ::GetFocus();
            if (fokus && ::IsChild(FOkno, fokus))
                FFokus = fokus;
        } else if (FFokus && ::IsWindowEnabled(FOkno)) {
            ::SetFocus(FFokus);
        }
        return 0;
    case WM_CLOSE:
        if (FKoniecSesji || FPolecenia.Wykonaj([this] { FPolecenia.FormClose(); }))
            ::DestroyWindow(FOkno);
        return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        // Logging off or shutting down: the program ends without the close
        // sequence, so nothing is saved and the test page stays.
        if (w)
            FKoniecSesji = true;
        return 0;
    case WM_DPICHANGED: {
        const auto *nowe = reinterpret_cast<const RECT *>(l);
        FUklad.Uloz(FOkno, HIWORD(w));
        ::SetWindowPos(FOkno, nullptr, nowe->left, nowe->top, nowe->right - nowe->left, nowe->bottom - nowe->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    default: break;
    }
    return ::DefWindowProcW(FOkno, komunikat, w, l);
}

LRESULT CALLBACK TGlowna::ProceduraPola(HWND pole, UINT komunikat, WPARAM w, LPARAM l, UINT_PTR rodzaj,
                                        DWORD_PTR glowna)
{
    auto *okno = reinterpret_cast<TGlowna *>(glowna);
    switch (komunikat) {
    case WM_GETDLGCODE: {
        // Entering the field by the keyboard selects nothing (AutoSelect off).
        LRESULT kod = ::DefSubclassProc(pole, komunikat, w, l) & ~DLGC_HASSETSEL;
        // Enter reaches the step field as its character, which the field's
        // filter refuses with the beep, as it refuses letters.
        const auto *m = reinterpret_cast<const MSG *>(l);
        if (rodzaj == PoleKroku && m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_RETURN)
            kod |= DLGC_WANTMESSAGE;
        return kod;
    }
    case WM_PASTE:
        if (SchowekPozaCp1250(pole)) {
            Pudelka::Piknij();
            return 0;
        }
        break;
    case WM_CHAR: {
        const auto znak = static_cast<char32_t>(w);
        if (rodzaj == PoleTekstu) {
            // A character that Windows-1250 cannot hold is refused.
            if (znak >= 32 && !UnicodeNaCp1250(znak)) {
                Pudelka::Piknij();
                return 0;
            }
            break;
        }
        // The step field: its own filter first, then KodujCoKeyPress.
        if (!ZnakPolaKroku(znak, SeparatorDziesietny())) {
            Pudelka::Piknij();
            return 0;
        }
        const auto Key = static_cast<wchar_t>(KodujCoKeyPress(znak));
        if (Key == 0)
            return 0;
        return ::DefSubclassProc(pole, komunikat, Key, l);
    }
    case WM_KEYDOWN:
        // Up and Down step, with Shift or Ctrl too (Alt makes them system keys).
        if (rodzaj == PoleKroku && (w == VK_UP || w == VK_DOWN)) {
            okno->PrzesunKrok(w == VK_UP ? +1 : -1);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // Leaving the field for another control of the window clamps it;
        // the window losing the activation does not.
        const HWND nowy = reinterpret_cast<HWND>(w);
        if (rodzaj == PoleKroku && nowy && ::IsChild(okno->FOkno, nowy))
            if (const auto tekst = KrokPoWyjsciu(TekstOkna1250(pole)))
                ::SetWindowTextW(pole, SzerokieZ1250(*tekst).c_str());
        break;
    }
    case WM_NCDESTROY: ::RemoveWindowSubclass(pole, &TGlowna::ProceduraPola, rodzaj); break;
    default: break;
    }
    return ::DefSubclassProc(pole, komunikat, w, l);
}
