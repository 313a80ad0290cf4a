#pragma once

#include <string>
#include <vector>

#include <windows.h>

// The per-monitor DPI calls, which Windows has from Windows 10 version 1607
// on: looked up when first needed, so that the program starts on older
// systems too, at the system's DPI. A null call is one the system lacks
// (a test may set them so).
struct WywolaniaDpi
{
    UINT(WINAPI *GetDpiForWindow)(HWND);
    BOOL(WINAPI *AdjustWindowRectExForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT);
};
WywolaniaDpi &WywolaniaDpiSystemu();

// A window's DPI: its monitor's where the system tells it, else the system's.
UINT DpiOkna(HWND okno);

// The layout of a Win32 window: every position and size given in pixels at
// 96 dots per inch and scaled to the window's DPI, again whenever the DPI
// changes (another monitor, another scale), with the font.
class Uklad
{
public:
    // A control at (x, y) of the window's client area; w < 0: a label as
    // wide as its caption.
    struct Miejsce
    {
        HWND kontrolka;
        int x, y, w, h;
        int pikseliCzcionki; // 0: the window's font
        bool podkreslona;
    };

    // The window's own font: "MS Sans Serif", 11 pixels at 96 DPI (8 points).
    explicit Uklad(int pikseliCzcionki = 11) : FPikseli(pikseliCzcionki) {}
    ~Uklad();
    Uklad(const Uklad &) = delete;
    Uklad &operator=(const Uklad &) = delete;

    HWND Dodaj(HWND rodzic, DWORD stylRozszerzony, const wchar_t *klasa, const std::wstring &tekst, DWORD styl, int id,
               int x, int y, int w, int h, int pikseliCzcionki = 0, bool podkreslona = false);

    // Scales the controls and the fonts to the DPI; the client area of the
    // window to (w, h) at 96 DPI when asked.
    void Uloz(HWND okno, UINT dpi);
    int Skaluj(int wartosc) const { return ::MulDiv(wartosc, static_cast<int>(FDpi), 96); }
    UINT Dpi() const { return FDpi; }
    // A font of the layout at the current DPI, created on first use.
    HFONT Czcionka(int pikseli, bool podkreslona = false);

    // The window's outer size for a client area of (w, h) at 96 DPI.
    SIZE RozmiarOkna(HWND okno, int w, int h) const;

private:
    struct Czcionka_
    {
        int pikseli;
        bool podkreslona;
        HFONT uchwyt;
    };
    int FPikseli;
    UINT FDpi = 96;
    std::vector<Miejsce> FMiejsca;
    std::vector<Czcionka_> FCzcionki;

    void UsunCzcionki();
};

// A window's messages go to its object's Obsluz once PodlaczOkno has tied
// the two; before that (and after the object has let go), to the default.
template <class T> LRESULT CALLBACK ProceduraObiektu(HWND okno, UINT komunikat, WPARAM w, LPARAM l)
{
    auto *obiekt = reinterpret_cast<T *>(::GetWindowLongPtrW(okno, GWLP_USERDATA));
    return obiekt ? obiekt->Obsluz(komunikat, w, l) : ::DefWindowProcW(okno, komunikat, w, l);
}

template <class T> void PodlaczOkno(HWND okno, T *obiekt)
{
    ::SetWindowLongPtrW(okno, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(obiekt));
    ::SetWindowLongPtrW(okno, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProceduraObiektu<T>));
}
