#pragma once

#include "ui/win32/Uklad.h"

#include <string>

#include <windows.h>

// The About box on Windows: a fixed modal window with the program's icon,
// name, version, copyright notice and two links. One object lives from the
// start to the end of the program; it is created hidden.
class TInfo
{
public:
    enum Identyfikator
    {
        OK = IDOK, // Enter on the focused button closes the box
        Wersja = 200,
        Autor,
        Nazwa,
        mail,
        strona
    };
    static constexpr const wchar_t *Klasa = L"TInfo";

    explicit TInfo(HWND glowna);
    ~TInfo();
    TInfo(const TInfo &) = delete;
    TInfo &operator=(const TInfo &) = delete;

    HWND Uchwyt() const { return FOkno; }
    // Shows the box modally (the main window disabled) and returns when it
    // has closed. The first time it is centred on the main window (outer
    // sizes, halves truncated, below 0 becomes 0); later it shows where it
    // was left.
    void PokazModalnie();
    void OKClick();

    // The target that a link opens: "mailto:" with "?Subject=" and an empty
    // subject, or "http://" before the address.
    static std::wstring CelOdsylacza(int id);

private:
    HWND FOkno = nullptr;
    HWND FGlowna;
    HWND FPodpowiedzi = nullptr;
    HICON FIkona;
    Uklad FUklad;
    bool FUmieszczony = false;
    bool FPokazane = false;
    HWND FPodMysza = nullptr;  // the link under the pointer, purple
    HWND FWcisniety = nullptr; // the link the left button went down on

    void UlozDlaDpi(UINT dpi);
    void Rysuj();
    friend LRESULT CALLBACK ProceduraObiektu<TInfo>(HWND okno, UINT komunikat, WPARAM w, LPARAM l);
    LRESULT Obsluz(UINT komunikat, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ProceduraOdsylacza(HWND link, UINT komunikat, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR info);
};
