#pragma once

#include "files/MiejscePlikow.h"
#include "ui/Formularz.h"
#include "ui/Polecenia.h"
#include "ui/win32/Uklad.h"

#include <memory>
#include <string>
#include <string_view>

#include <windows.h>

class TInfo;

// The identifiers of the controls (GetDlgItem): 100 on in the form's
// order, the step field's arrows right after the step field. None is
// IDOK or IDCANCEL, so that Enter in a field and Escape run nothing.
constexpr int IdKontrolki(std::string_view nazwa)
{
    int id = 100;
    for (const KontrolkaFormularza &k : Formularz) {
        if (k.Nazwa == nazwa)
            return id;
        id += k.Rodzaj == RodzajKontrolki::PoleKroku ? 2 : 1;
    }
    throw "no such control"; // in a constant expression: a compile error
}

// The main window on Windows, with the platform's own controls: the
// program's only working window, its start-up (Polecenia::FormCreate) and
// its close sequence (Polecenia::FormClose). The commands are Polecenia's; the window maps its
// controls and events onto them. Its controls are the only live copy of
// the settings.
class TGlowna : private Okno
{
public:
    // The identifiers of the controls (GetDlgItem), IdKontrolki's.
    enum Identyfikator
    {
#define KONTROLKA(nazwa, ...) nazwa = IdKontrolki(#nazwa),
#include "ui/Formularz.inc"
#undef KONTROLKA
        KodujCoStrzalki = KodujCo + 1
    };

    static constexpr const wchar_t *Klasa = L"TGlowna";

    // The window keeps the settings file and the test page and finds
    // Info.txt in the given places. It is created hidden, filled from the
    // settings; the About box is created right after it.
    explicit TGlowna(MiejscaPlikow miejsca = ZnajdzMiejscaPlikow());
    ~TGlowna();
    TGlowna(const TGlowna &) = delete;
    TGlowna &operator=(const TGlowna &) = delete;

    HWND Uchwyt() const { return FOkno; }
    TInfo &Info() { return *FInfo; }
    // Centred on the desktop (its outer frame), then shown.
    void Pokaz(int pokaz = SW_SHOWNORMAL);

    int Krok() const { return FPolecenia.Krok(); }
    const MiejscaPlikow &Miejsca() const { return FPolecenia.Miejsca(); }
    void UstawZrodloLosowe(ZrodloLosowe zrodlo) { FPolecenia.UstawZrodloLosowe(std::move(zrodlo)); }

private:
    HWND FOkno = nullptr;
    Uklad FUklad;
    Polecenia FPolecenia;
    std::unique_ptr<TInfo> FInfo;
    // The control that had the focus when the window was last deactivated.
    HWND FFokus = nullptr;
    // Windows is ending the session: the close saves nothing.
    bool FKoniecSesji = false;

    HWND Kontrolka(Identyfikator id) const { return ::GetDlgItem(FOkno, id); }
    void ZbudujKontrolki();
    void UlozDlaDpi(UINT dpi);
    void UstawKrok(std::int64_t wartosc);
    void PrzesunKrok(int o);

    friend LRESULT CALLBACK ProceduraObiektu<TGlowna>(HWND okno, UINT komunikat, WPARAM w, LPARAM l);
    LRESULT Obsluz(UINT komunikat, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ProceduraPola(HWND pole, UINT komunikat, WPARAM w, LPARAM l, UINT_PTR rodzaj,
                                          DWORD_PTR glowna);

    // Okno: what the commands read and set here.
    StanKontrolek CzytajKontrolki() const override;
    void WpiszKontrolki(const StanKontrolek &kontrolki) override;
    std::string CzytajKod() const override;
    void WpiszKod(const std::string &kod) override;
    void PokazKomunikat(const Komunikat &komunikat) override;
    std::optional<std::string> OtworzWPowloce(const std::string &sciezka) override;
    void WstawDoSchowka(const std::string &kod) override;
};

// Registers the window classes and the common controls; once per program.
void PrzygotujOknaWin32();
