#pragma once

#include "coding/Ustawienia.h"
#include "files/MiejscePlikow.h"
#include "ui/Polecenia.h"

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class TInfo;
class TPoleKroku;
class TPoleTekstowe;

// The main window: the program's only working window, its
// start-up (Polecenia::FormCreate) and its close sequence (Polecenia::FormClose). Its controls are
// the only live copy of the settings. The commands are Polecenia's; the
// window maps its controls and events onto them.
class TGlowna : public QWidget, private Okno
{
    Q_OBJECT
public:
    // The window keeps the settings file and the test page and finds
    // Info.txt in the given places (one folder for all: a portable copy).
    explicit TGlowna(MiejscaPlikow miejsca = ZnajdzMiejscaPlikow(), QWidget *parent = nullptr);

    // The About box: one object, created hidden at start right after this
    // window (as soon as the window has been painted for the first time, so
    // that it costs the start-up nothing) or at the first call here.
    TInfo *Info();

    // Puts the window's outer frame in the middle of the desktop
    // (poDesktopCenter); before the first showing the frame is not known, so
    // the window is centred again once it has been painted.
    void WysrodkujNaPulpicie();

    // FKrok: the step used by the last Generate, 0 before the first.
    int Krok() const { return FPolecenia.Krok(); }
    const MiejscaPlikow &Miejsca() const { return FPolecenia.Miejsca(); }
    // Replaces the clock-seeded random source (for tests).
    void UstawZrodloLosowe(ZrodloLosowe zrodlo) { FPolecenia.UstawZrodloLosowe(std::move(zrodlo)); }

protected:
    void closeEvent(QCloseEvent *zdarzenie) override;
    bool event(QEvent *zdarzenie) override;

private:
    // The controls the commands read and set (the form makes them all, in
    // ui/Formularz.inc's order); tests find every control by its object
    // name, as a user's tools do.
    TPoleTekstowe *ETekst;
    TPoleTekstowe *EAdres;
    TPoleTekstowe *ETemat;
    TPoleTekstowe *HTML;
    QCheckBox *DoIso;
    QCheckBox *SzyfrujTresc;
    QCheckBox *Java;
    TPoleKroku *KodujCo;

    Polecenia FPolecenia;
    TInfo *FInfo = nullptr;
    bool FNamalowane = false;
    bool FWysrodkowana = false;

    void ZbudujKontrolki();
    void Polacz(std::string_view przycisk, std::function<void()> polecenie);

    // Okno: what the commands read and set here.
    StanKontrolek CzytajKontrolki() const override;
    void WpiszKontrolki(const StanKontrolek &kontrolki) override;
    std::string CzytajKod() const override;
    void WpiszKod(const std::string &kod) override;
    void PokazKomunikat(const Komunikat &komunikat) override;
    std::optional<std::string> OtworzWPowloce(const std::string &sciezka) override;
    void WstawDoSchowka(const std::string &kod) override;
};
