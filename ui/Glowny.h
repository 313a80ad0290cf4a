#pragma once

#include "coding/Odsylacz.h"
#include "coding/Ustawienia.h"
#include "files/FolderProgramu.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TInfo;
class TLinia;
class TPoleKroku;
class TPoleTekstowe;

// The main window: the program's only working window, its
// start-up (FormCreate) and its close sequence (FormClose). Its controls are
// the only live copy of the settings.
class TGlowna : public QWidget
{
    Q_OBJECT
public:
    // The window works in the given folder (ending in the path separator):
    // the settings file, the test page and Info.txt lie there.
    explicit TGlowna(std::string folder = FolderProgramu(), QWidget *parent = nullptr);

    // The controls, in the layout's creation order.
    QGroupBox *GDane;
    QLabel *Ltekst;
    QLabel *LAdres;
    QLabel *LTemat;
    TPoleTekstowe *ETekst;
    TPoleTekstowe *EAdres;
    TPoleTekstowe *ETemat;
    QGroupBox *GKod;
    TPoleTekstowe *HTML;
    QGroupBox *GOpcje;
    QLabel *LZakodujCo;
    TLinia *Linia;
    QCheckBox *DoIso;
    QCheckBox *SzyfrujTresc;
    QCheckBox *Java;
    TPoleKroku *KodujCo;
    QPushButton *Generuj;
    QPushButton *Testuj;
    QPushButton *Kopiuj;
    QPushButton *OProgramie;
    QPushButton *Pomoc;
    QPushButton *Zamknij;

    // The About box: one object, created hidden at start right after this
    // window (as soon as the window has been painted for the first time, so
    // that it costs the start-up nothing) or at the first call here.
    TInfo *Info();

    // The handlers, named after their control and event.
    void FormCreate();
    void GenerujClick();
    void TestujClick();
    void KopiujClick();
    void OProgramieClick();
    void PomocClick();
    void WyjscieClick();
    void FormClose();
    void KodujCoKeyPress(QChar &Key);

    // True when HTML holds a code; otherwise shows the information message.
    bool SprawdzKod();

    // The controls as an Ustawienia, and the controls set from one.
    Ustawienia ZbierzUstawienia() const;
    void UstawKontrolki(const Ustawienia &ustawienia);

    // Puts the window in the middle of the desktop (poDesktopCenter).
    void WysrodkujNaPulpicie();

    // FKrok: the step used by the last Generate, 0 before the first.
    int Krok() const { return FKrok; }
    const std::string &Folder() const { return FFolder; }
    // Replaces the clock-seeded random source (for tests).
    void UstawZrodloLosowe(ZrodloLosowe zrodlo) { FLosuj = std::move(zrodlo); }

protected:
    void closeEvent(QCloseEvent *zdarzenie) override;
    bool event(QEvent *zdarzenie) override;

private:
    std::string FFolder;
    int FKrok = 0;
    ZrodloLosowe FLosuj;
    TInfo *FInfo = nullptr;
    bool FNamalowane = false;

    void ZbudujKontrolki();
    void Polacz(QPushButton *przycisk, void (TGlowna::*obsluga)());
};
