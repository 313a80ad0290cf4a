#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <string>

class QWidget;
class TGlowna;

// How long, in milliseconds, a window test waits for an event of the window
// system (a window shown or activated, a box opened, a held button's
// repeat) before it fails. Generous, for a sanitized build on a busy
// machine: every wait ends as soon as its event comes.
inline constexpr int CzasNaOkno = 60000;

// A fresh folder for one window, removed at the end; its path ends in '/',
// as the program's folder does.
class FolderTestowy
{
public:
    FolderTestowy();
    std::string Sciezka() const;
    QString Plik(const QString &nazwa) const;

private:
    QTemporaryDir FFolder;
};

// For every window test: each modal box is answered by the test (and
// recorded), and closing a window does not end the test program.
void PrzygotujTestyOkien();

// A main window working in the folder, shown (where asked) and active.
TGlowna *OtworzGlowna(std::unique_ptr<TGlowna> &okno, const FolderTestowy &folder,
                      std::optional<QPoint> gdzie = std::nullopt);

// What a real (not test-mode) message box showed.
struct WidzianePudelko
{
    QString tytul;
    QString tekst;
    QMessageBox::Icon ikona = QMessageBox::NoIcon;
    QWidget *wlasciciel = nullptr;
    qsizetype przyciski = -1;
};

// Reads the next message box that opens modally, as the user would see it,
// and closes it with Enter.
void OdczytajNastepnePudelko(QObject *kontekst, WidzianePudelko &widziane);

QByteArray CzytajBajty(const QString &sciezka);
void ZapiszBajty(const QString &sciezka, const QByteArray &bajty);

// Catches what the program hands to the shell ("open") for the schemes
// file, http, mailto, instead of starting a browser or a viewer.
class PrzechwytAdresow : public QObject
{
    Q_OBJECT
public:
    PrzechwytAdresow();
    ~PrzechwytAdresow() override;
    QList<QUrl> adresy;

public slots:
    void otworz(const QUrl &adres);
};

// A control of a window, found by its object name as a user's tools find
// it; the windows keep their controls to themselves. A missing control
// ends the test program, since every later step would test nothing.
template <class T = QWidget> T *Kontrolka(const QObject &okno, const char *nazwa)
{
    T *kontrolka = okno.findChild<T *>(QString::fromLatin1(nazwa));
    if (!kontrolka)
        qFatal("no control %s of type %s in %s", nazwa, T::staticMetaObject.className(), qPrintable(okno.objectName()));
    return kontrolka;
}

// The Windows-1250 bytes written as a C string literal would give them.
inline QByteArray B(const char *bajty) { return QByteArray(bajty); }
