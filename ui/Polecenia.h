#pragma once

#include "coding/Losowanie.h"
#include "coding/Ustawienia.h"
#include "files/MiejscePlikow.h"
#include "files/WlasnyPlik.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What each command of the main window does, once for every window
// toolkit: a window only maps its controls and events onto this.

// The main window's controls as the commands read and set them. The texts
// are Windows-1250 bytes; the step field's text is kept as it stands, since
// reading it and setting it differ (see OdczytajKrok, TekstKroku).
struct StanKontrolek
{
    std::string ETekst;
    std::string EAdres;
    std::string ETemat;
    bool DoIso = false;
    bool SzyfrujTresc = false;
    bool Java = false;
    std::string KodujCo;

    bool operator==(const StanKontrolek &) const = default;
};

Ustawienia ZbierzUstawienia(const StanKontrolek &kontrolki);
// The step by the setting of the step field, so clamped into 0..10.
StanKontrolek KontrolkiZUstawien(const Ustawienia &ustawienia);

// The step field: its reading (the number rule; 0 when the text spells no
// number; not clamped), its setting (clamped to 0..10, in decimal), and the
// text it takes when the focus leaves it (none: it stays as it is).
std::int32_t OdczytajKrok(std::string_view tekst);
std::string TekstKroku(std::int64_t wartosc);
std::optional<std::string> KrokPoWyjsciu(std::string_view tekst);

// The step field's own filter of a typed character: digits, "+", "-", the
// decimal separator of the user's locale and control characters but CR go
// on to KodujCoKeyPress; every other character is refused with the beep.
bool ZnakPolaKroku(char32_t znak, char32_t separator);
// The step field's OnKeyPress: digits pass, every other character becomes
// 0 (discarded).
char32_t KodujCoKeyPress(char32_t Key);

// A message box: its icon, caption and text (UTF-8), one OK button.
struct Komunikat
{
    enum TIkona
    {
        Informacja,
        Blad
    };
    TIkona Ikona = Informacja;
    std::string Tytul;
    std::string Tekst;

    bool operator==(const Komunikat &) const = default;
};

// Copy or Test with no code yet.
Komunikat KomunikatBrakKodu();
// Help with no Info.txt.
Komunikat KomunikatBrakPomocy();
// Test or Help when the system could not open the file, and why.
Komunikat KomunikatNieOtwarty(std::string_view sciezka, std::string_view powod);
// The application's error box for an error's message: captioned with the
// application's title; the message followed by "." when its last byte has a
// value above that of "."; read as UTF-8 when it is valid UTF-8 (paths),
// as Windows-1250 otherwise.
Komunikat BladAplikacji(std::string_view komunikat);

// Texts between the program's Windows-1250 bytes and the UTF-16 and UTF-8
// of the windows.
std::u16string Utf16Z1250(std::string_view bajty);
// The bytes, or none when a character has no Windows-1250 byte.
std::optional<std::string> Cp1250ZUtf16(std::u16string_view tekst);
std::u16string Utf16ZUtf8(std::string_view utf8);

// What the commands need of a window: its controls, message boxes owned by
// it, the shell's "open" and the clipboard.
class Okno
{
public:
    virtual StanKontrolek CzytajKontrolki() const = 0;
    virtual void WpiszKontrolki(const StanKontrolek &kontrolki) = 0;
    // The field HTML, Windows-1250 bytes.
    virtual std::string CzytajKod() const = 0;
    virtual void WpiszKod(const std::string &kod) = 0;
    virtual void PokazKomunikat(const Komunikat &komunikat) = 0;
    // Hands a file (a path as the core gives it) to the shell's "open";
    // why the system could not open it (UTF-8), or nothing.
    virtual std::optional<std::string> OtworzWPowloce(const std::string &sciezka) = 0;
    // Replaces the clipboard's content with the code (Windows-1250 bytes);
    // throws Blad when the clipboard cannot be opened.
    virtual void WstawDoSchowka(const std::string &kod) = 0;

protected:
    ~Okno() = default;
};

// The commands of the main window over one window, with what they keep
// between them: the step of the last Generate, the test page written, the
// random source.
class Polecenia
{
public:
    Polecenia(Okno &okno, MiejscaPlikow miejsca);

    // Seeds the random source from the time of day and fills the controls
    // from the settings file.
    void FormCreate();
    void GenerujClick();
    // Writes the test page and opens it; says so when the system cannot.
    void TestujClick();
    void KopiujClick();
    void PomocClick();
    // The close sequence: the test page removed, the settings saved (which
    // may throw; the window then stays open).
    void FormClose();
    // True when HTML holds a code; otherwise shows the information message.
    bool SprawdzKod();
    // The one place that runs every command of the windows: an error raised
    // inside it (Blad from the core, or any std::exception; no window
    // toolkit carries exceptions through its event loop) ends the command
    // and is shown in the application's error box, and the program goes on.
    // Returns false when the command ended in an error.
    bool Wykonaj(const std::function<void()> &polecenie);

    // FKrok: the step used by the last Generate, 0 before the first.
    int Krok() const { return FKrok; }
    const MiejscaPlikow &Miejsca() const { return FMiejsca; }
    void UstawZrodloLosowe(ZrodloLosowe zrodlo) { FLosuj = std::move(zrodlo); }

private:
    void Otworz(const std::string &sciezka);

    Okno &FOkno;
    MiejscaPlikow FMiejsca;
    // The test page written last: the close removes only it.
    std::optional<IdentyfikatorPliku> FStrona;
    int FKrok = 0;
    ZrodloLosowe FLosuj;
};
