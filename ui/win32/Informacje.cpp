/*
 * Runs the About box. The constructor builds the labels, two link labels, the OK button and their
 * tooltips, and lays them out for the window's DPI. PokazModalnie then runs its own message loop
 * until OKClick clears FPokazane. ProceduraOdsylacza watches each link: FPodMysza holds the link
 * under the pointer and FWcisniety the link pressed. Obsluz reads FPodMysza to colour the links,
 * and a completed click opens the target built by CelOdsylacza.
 */
#include "ui/win32/Informacje.h"

#include "coding/Program.h"
#include "ui/win32/Pudelka.h"

#include <commctrl.h>

namespace {
// A fixed box with a normal title bar and no buttons on it, no system menu.
const DWORD StylOkna = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
const COLORREF Niebieski = RGB(0, 0, 255);
const COLORREF Purpurowy = RGB(128, 0, 128);
} // namespace

std::wstring TInfo::CelOdsylacza(int id)
{
    if (id == mail)
        return L"mailto:" + SzerokieZ1250(AdresAutora) + L"?Subject=";
    return L"http://" + SzerokieZ1250(StronaAutora);
}

// The icon is loaded at 32 by 32 and may be null; Rysuj and the destructor check it before use.
TInfo::TInfo(HWND glowna)
    : FGlowna(glowna), FIkona(static_cast<HICON>(
                           ::LoadImageW(::GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR)))
{
    // Created at zero size; the UlozDlaDpi call at the end of the constructor gives the real size.
    // The main window is its owner, so the box stays above it.
    FOkno = ::CreateWindowExW(WS_EX_DLGMODALFRAME, Klasa, L"Informacje", StylOkna, 0, 0, 0, 0, glowna, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
    PodlaczOkno(FOkno, this);

    auto &u = FUklad;
    u.Dodaj(FOkno, 0, WC_STATICW, SzerokieZ1250(WersjaProgramu), SS_LEFTNOWORDWRAP, Wersja, 162, 14, -1, 13);
    u.Dodaj(FOkno, 0, WC_STATICW, SzerokieZ1250(NotaPrawAutorskich), SS_LEFTNOWORDWRAP, Autor, 56, 32, -1, 13);
    u.Dodaj(FOkno, 0, WC_STATICW, SzerokieZ1250(TytulAplikacji), SS_LEFTNOWORDWRAP, Nazwa, 56, 6, -1, 24, 19);
    // The two links, centred in their frame (x = 8 + 108); placed once
    // their widths are known.
    u.Dodaj(FOkno, 0, WC_STATICW, SzerokieZ1250(AdresAutora), SS_LEFTNOWORDWRAP | SS_NOTIFY, mail, 63, 64, -1, 13, 0,
            true);
    u.Dodaj(FOkno, 0, WC_STATICW, SzerokieZ1250(StronaAutora), SS_LEFTNOWORDWRAP | SS_NOTIFY, strona, 35, 80, -1, 13, 0,
            true);
    u.Dodaj(FOkno, 0, WC_BUTTONW, L"OK", WS_TABSTOP | BS_PUSHBUTTON, OK, 82, 116, 65, 25);
    // Subclass id 0, the same id that WM_NCDESTROY in ProceduraOdsylacza removes.
    for (int id : {mail, strona})
        ::SetWindowSubclass(::GetDlgItem(FOkno, id), &TInfo::ProceduraOdsylacza, 0, reinterpret_cast<DWORD_PTR>(this));

    // The links' hints, as tooltips.
    FPodpowiedzi = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                     FOkno, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    const std::pair<int, const wchar_t *> podpowiedzi[] = {{mail, L"Napisz do mnie"}, {strona, L"Odwiedź moją stronę"}};
    for (const auto &[id, tekst] : podpowiedzi) {
        TTTOOLINFOW narzedzie{};
        narzedzie.cbSize = sizeof(narzedzie);
        // TTF_IDISHWND makes uId the link's window handle; TTF_SUBCLASS lets the tooltip watch
        // that window's mouse messages itself.
        narzedzie.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        narzedzie.hwnd = FOkno;
        narzedzie.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(FOkno, id));
        narzedzie.lpszText = const_cast<wchar_t *>(tekst);
        ::SendMessageW(FPodpowiedzi, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&narzedzie));
    }
    // Laid out last, after every control exists, so the links' widths are known when they are
    // centred.
    UlozDlaDpi(DpiOkna(FOkno));
}

TInfo::~TInfo()
{
    if (::IsWindow(FOkno)) {
        ::SetWindowLongPtrW(FOkno, GWLP_USERDATA, 0);
        ::DestroyWindow(FOkno);
    }
    if (FIkona)
        ::DestroyIcon(FIkona);
}

void TInfo::UlozDlaDpi(UINT dpi)
{
    FUklad.Uloz(FOkno, dpi);
    // The links sit centred at x = 108 of their frame (at x = 8).
    for (int id : {mail, strona}) {
        // Each link keeps its top and moves left until its centre is at Skaluj(116). For example,
        // if Skaluj(116) is 145 and the link is 60 wide, its left edge goes to 145 - 30 = 115.
        const HWND link = ::GetDlgItem(FOkno, id);
        RECT r;
        ::GetWindowRect(link, &r);
        ::MapWindowPoints(nullptr, FOkno, reinterpret_cast<POINT *>(&r), 2);
        const int w = r.right - r.left;
        ::SetWindowPos(link, nullptr, FUklad.Skaluj(8 + 108) - w / 2, r.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const SIZE rozmiar = FUklad.RozmiarOkna(FOkno, 230, 150);
    ::SetWindowPos(FOkno, nullptr, 0, 0, rozmiar.cx, rozmiar.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TInfo::PokazModalnie()
{
    // Worked example: a main window 400 wide at left 100 and a box 230 wide give x = 100 + (400 -
    // 230) / 2 = 185. A negative x or y is clamped to 0.
    if (!FUmieszczony) {
        RECT glowna, pudelko;
        ::GetWindowRect(FGlowna, &glowna);
        ::GetWindowRect(FOkno, &pudelko);
        const int x = glowna.left + ((glowna.right - glowna.left) - (pudelko.right - pudelko.left)) / 2;
        const int y = glowna.top + ((glowna.bottom - glowna.top) - (pudelko.bottom - pudelko.top)) / 2;
        ::SetWindowPos(FOkno, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        FUmieszczony = true;
    }
    ::EnableWindow(FGlowna, FALSE);
    ::ShowWindow(FOkno, SW_SHOW);
    ::SetFocus(::GetDlgItem(FOkno, OK));
    FPokazane = true;
    MSG m;
    bool koniec = false;
    while (FPokazane) {
        // A result of zero or less is WM_QUIT or an error. The loop stops, and the quit is posted
        // again after the box is hidden so the outer loop ends too.
        if (::GetMessageW(&m, nullptr, 0, 0) <= 0) {
            koniec = true;
            break;
        }
        // IsDialogMessageW handles Tab and Enter. Enter on the focused OK button sends IDOK, which
        // is OK's own id.
        if (!::IsDialogMessageW(FOkno, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    // The main window takes the activation back before the box hides, so
    // that no other program's window comes in between.
    ::EnableWindow(FGlowna, TRUE);
    // Only when the box still holds the activation; otherwise some other window already has it.
    if (::GetActiveWindow() == FOkno)
        ::SetActiveWindow(FGlowna);
    ::ShowWindow(FOkno, SW_HIDE);
    if (koniec)
        ::PostQuitMessage(static_cast<int>(m.wParam));
}

// Only clears the flag; the loop in PokazModalnie ends after the current message returns.
void TInfo::OKClick() { FPokazane = false; }

void TInfo::Rysuj()
{
    PAINTSTRUCT p;
    const HDC dc = ::BeginPaint(FOkno, &p);
    const auto &u = FUklad;
    // The icon's frame: raised outside, lowered inside; the links' frame the other way round.
    RECT ramkaIkonki{u.Skaluj(8), u.Skaluj(8), u.Skaluj(8 + 37), u.Skaluj(8 + 37)};
    ::DrawEdge(dc, &ramkaIkonki, BDR_RAISEDOUTER | BDR_SUNKENINNER, BF_RECT);
    // Both frames and the icon are in scaled units. The icon is drawn at 10,10, two units inside
    // its 8-to-45 frame.
    RECT ramka{u.Skaluj(8), u.Skaluj(56), u.Skaluj(8 + 217), u.Skaluj(56 + 49)};
    ::DrawEdge(dc, &ramka, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
    if (FIkona)
        ::DrawIconEx(dc, u.Skaluj(10), u.Skaluj(10), FIkona, u.Skaluj(32), u.Skaluj(32), 0, nullptr, DI_NORMAL);
    ::EndPaint(FOkno, &p);
}

LRESULT TInfo::Obsluz(UINT komunikat, WPARAM w, LPARAM l)
{
    switch (komunikat) {
    case WM_COMMAND:
        if (LOWORD(w) == OK && HIWORD(w) == BN_CLICKED)
            OKClick();
        return 0;            // Escape (IDCANCEL) does nothing
    case WM_CLOSE: return 0; // only OK closes the box
    case WM_PAINT: Rysuj(); return 0;
    // The links are blue, or purple while under the pointer. Text is drawn transparent, and the
    // returned brush paints each label's background.
    case WM_CTLCOLORSTATIC: {
        const HWND kontrolka = reinterpret_cast<HWND>(l);
        const HDC dc = reinterpret_cast<HDC>(w);
        const int id = ::GetDlgCtrlID(kontrolka);
        if (id == mail || id == strona)
            ::SetTextColor(dc, kontrolka == FPodMysza ? Purpurowy : Niebieski);
        else
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED: {
        const auto *nowe = reinterpret_cast<const RECT *>(l);
        // After the new layout, only the suggested top-left is used; the size comes from
        // UlozDlaDpi, hence SWP_NOSIZE.
        UlozDlaDpi(HIWORD(w));
        ::SetWindowPos(FOkno, nullptr, nowe->left, nowe->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default: break;
    }
    return ::DefWindowProcW(FOkno, komunikat, w, l);
}

LRESULT CALLBACK TInfo::ProceduraOdsylacza(HWND link, UINT komunikat, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR info)
{
    auto *t = reinterpret_cast<TInfo *>(info);
    switch (komunikat) {
    case WM_SETCURSOR: ::SetCursor(::LoadCursorW(nullptr, IDC_HAND)); return TRUE;
    case WM_MOUSEMOVE:
        // Acts only when the pointer enters a new link. TrackMouseEvent asks for the WM_MOUSELEAVE
        // that resets FPodMysza. The repaint makes WM_CTLCOLORSTATIC pick the new colour.
        if (t->FPodMysza != link) {
            t->FPodMysza = link;
            TRACKMOUSEEVENT sledzenie{sizeof(sledzenie), TME_LEAVE, link, 0};
            ::TrackMouseEvent(&sledzenie);
            ::InvalidateRect(link, nullptr, TRUE);
        }
        break;
    case WM_MOUSELEAVE:
        t->FPodMysza = nullptr;
        ::InvalidateRect(link, nullptr, TRUE);
        break;
    case WM_LBUTTONDOWN:
        // The link opens when the button goes down and comes up over it.
        t->FWcisniety = link;
        ::SetCapture(link);
        return 0;
    case WM_LBUTTONUP: {
        const bool wcisniety = t->FWcisniety == link;
        t->FWcisniety = nullptr;
        ::ReleaseCapture();
        RECT r;
        ::GetClientRect(link, &r);
        // Cast to short so a release left of or above the link gives negative coordinates, which
        // PtInRect rejects.
        const POINT p{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
        if (wcisniety && ::PtInRect(&r, p))
            Pudelka::Otworz(::GetDesktopWindow(), CelOdsylacza(::GetDlgCtrlID(link)));
        return 0;
    }
    case WM_LBUTTONDBLCLK: return 0; // a double click opens the link once
    case WM_NCDESTROY: ::RemoveWindowSubclass(link, &TInfo::ProceduraOdsylacza, 0); break;
    default: break;
    }
    return ::DefSubclassProc(link, komunikat, w, l);
}
