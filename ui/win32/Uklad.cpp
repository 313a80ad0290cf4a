/*
 * Lays out a window's controls from coordinates given at 96 DPI, scaled to the window's DPI. Dodaj
 * creates each control at zero size and records its place; the controls get a size only when Uloz
 * runs with a DPI, which sets FDpi, gives every recorded control a font at that DPI, and moves and
 * sizes it. Fonts are cached by pixel size and underline and owned by the layout, which deletes
 * them on the next Uloz or at destruction. The per-monitor DPI calls are looked up in user32 once,
 * and each has a fallback when it is null.
 */
#include "ui/win32/Uklad.h"

WywolaniaDpi &WywolaniaDpiSystemu()
{
    // A function-local static, so the lookup runs once, on first use; a call that GetProcAddress
    // cannot find stays null.
    static WywolaniaDpi wywolania = [] {
        const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
        WywolaniaDpi w{};
        // Through void(*)(): the compiler takes no cast from FARPROC to another
        // function's type without a warning.
        w.GetDpiForWindow = reinterpret_cast<decltype(w.GetDpiForWindow)>(
            reinterpret_cast<void (*)()>(::GetProcAddress(user32, "GetDpiForWindow")));
        w.AdjustWindowRectExForDpi = reinterpret_cast<decltype(w.AdjustWindowRectExForDpi)>(
            reinterpret_cast<void (*)()>(::GetProcAddress(user32, "AdjustWindowRectExForDpi")));
        return w;
    }();
    return wywolania;
}

UINT DpiOkna(HWND okno)
{
    if (WywolaniaDpiSystemu().GetDpiForWindow)
        return WywolaniaDpiSystemu().GetDpiForWindow(okno);
    // Fallback: the screen's vertical DPI, or 96 if the query gives nothing usable.
    const HDC ekran = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(ekran, LOGPIXELSY);
    ::ReleaseDC(nullptr, ekran);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

Uklad::~Uklad() { UsunCzcionki(); }

void Uklad::UsunCzcionki()
{
    for (const Czcionka_ &c : FCzcionki)
        ::DeleteObject(c.uchwyt);
    FCzcionki.clear();
}

HFONT Uklad::Czcionka(int pikseli, bool podkreslona)
{
    // The cache holds fonts for the current DPI only, because Uloz empties it before the DPI
    // changes.
    for (const Czcionka_ &c : FCzcionki)
        if (c.pikseli == pikseli && c.podkreslona == podkreslona)
            return c.uchwyt;
    // A negative height asks for the character height rather than the cell height. For example, 11
    // pixels at 144 DPI gives MulDiv(11, 144, 96), which is 17, so the height is -17.
    const HFONT uchwyt = ::CreateFontW(-Skaluj(pikseli), 0, 0, 0, FW_NORMAL, FALSE, podkreslona, FALSE, DEFAULT_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    FCzcionki.push_back({pikseli, podkreslona, uchwyt});
    return uchwyt;
}

HWND Uklad::Dodaj(HWND rodzic, DWORD stylRozszerzony, const wchar_t *klasa, const std::wstring &tekst, DWORD styl,
                  int id, int x, int y, int w, int h, int pikseliCzcionki, bool podkreslona)
{
    const HWND kontrolka =
        ::CreateWindowExW(stylRozszerzony, klasa, tekst.c_str(), WS_CHILD | WS_VISIBLE | styl, 0, 0, 0, 0, rodzic,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    // Only the 96-DPI values are kept here; the control stays at zero size until Uloz.
    FMiejsca.push_back({kontrolka, x, y, w, h, pikseliCzcionki, podkreslona});
    return kontrolka;
}

void Uklad::Uloz(HWND okno, UINT dpi)
{
    // The old fonts go once the controls have taken the new ones.
    std::vector<Czcionka_> stare;
    // Emptying the cache before the DPI changes makes every lookup below miss and create its font
    // at the new DPI.
    stare.swap(FCzcionki);
    FDpi = dpi;
    const HDC dc = ::GetDC(okno);
    for (const Miejsce &m : FMiejsca) {
        // A place with 0 uses the window's own font size.
        const HFONT czcionka = Czcionka(m.pikseliCzcionki ? m.pikseliCzcionki : FPikseli, m.podkreslona);
        ::SendMessageW(m.kontrolka, WM_SETFONT, reinterpret_cast<WPARAM>(czcionka), FALSE);
        int w = Skaluj(m.w);
        if (m.w < 0) {
            // Sized to the caption, as a label is.
            std::wstring tekst(static_cast<std::size_t>(::GetWindowTextLengthW(m.kontrolka)) + 1, L'\0');
            tekst.resize(
                static_cast<std::size_t>(::GetWindowTextW(m.kontrolka, tekst.data(), static_cast<int>(tekst.size()))));
            const HGDIOBJ poprzednia = ::SelectObject(dc, czcionka);
            RECT rozmiar{};
            ::DrawTextW(dc, tekst.c_str(), static_cast<int>(tekst.size()), &rozmiar,
                        DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            ::SelectObject(dc, poprzednia);
            // The static control draws its glyphs a few pixels wider than
            // the measure gives; the slack keeps a caption's last
            // character (the step label's colon) from being cut off.
            w = rozmiar.right + Skaluj(4);
        }
        ::SetWindowPos(m.kontrolka, nullptr, Skaluj(m.x), Skaluj(m.y), w, Skaluj(m.h), SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(m.kontrolka, nullptr, TRUE);
    }
    ::ReleaseDC(okno, dc);
    // Deleted only after every control has been sent its new font.
    for (const Czcionka_ &c : stare)
        ::DeleteObject(c.uchwyt);
}

SIZE Uklad::RozmiarOkna(HWND okno, int w, int h) const
{
    // A client area of 200 by 100 at 120 DPI becomes 250 by 125 before the frame is added.
    RECT r{0, 0, Skaluj(w), Skaluj(h)};
    const auto styl = static_cast<DWORD>(::GetWindowLongPtrW(okno, GWL_STYLE));
    const auto stylRozszerzony = static_cast<DWORD>(::GetWindowLongPtrW(okno, GWL_EXSTYLE));
    // Without the DPI's own call the frame is the system's DPI's, which is then the window's.
    if (WywolaniaDpiSystemu().AdjustWindowRectExForDpi)
        WywolaniaDpiSystemu().AdjustWindowRectExForDpi(&r, styl, FALSE, stylRozszerzony, FDpi);
    else
        ::AdjustWindowRectEx(&r, styl, FALSE, stylRozszerzony);
    // The outer size includes the frame for the window's style, computed without a menu.
    return {r.right - r.left, r.bottom - r.top};
}
