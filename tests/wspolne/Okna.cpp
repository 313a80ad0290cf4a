/*
 * Supports the window tests: each main window works in its own temporary folder, modal boxes are
 * answered by the tests, and addresses the program hands to the desktop are collected in a list.
 * The box reader looks for the box on a later event-loop pass. So it must be set up before the
 * step that opens a box, and that box's own loop then runs it.
 */
#include "Okna.h"

#include "ui/qt/Glowny.h"
#include "ui/qt/MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTest>
#include <QTimer>

// The folder and everything in it are deleted when the FolderTestowy is destroyed.
FolderTestowy::FolderTestowy() { FFolder.setAutoRemove(true); }

// encodeName gives the path in the local 8-bit file-name encoding, and the '/' is appended after
// it.
std::string FolderTestowy::Sciezka() const { return QFile::encodeName(FFolder.path()).toStdString() + "/"; }

QString FolderTestowy::Plik(const QString &nazwa) const { return FFolder.path() + QLatin1Char('/') + nazwa; }

void PrzygotujTestyOkien()
{
    MessageBox::setTestMode(true);
    // Without this, closing a test's last window would quit the application.
    QApplication::setQuitOnLastWindowClosed(false);
}

TGlowna *OtworzGlowna(std::unique_ptr<TGlowna> &okno, const FolderTestowy &folder, std::optional<QPoint> gdzie)
{
    // Assigning to okno destroys any window it held before.
    okno = std::make_unique<TGlowna>(folder.Sciezka());
    if (gdzie)
        okno->move(*gdzie);
    okno->show();
    // A window that does not become active only gives a warning, and the test goes on.
    if (!QTest::qWaitForWindowActive(okno.get(), CzasNaOkno))
        qWarning("the window did not become active");
    return okno.get();
}

void OdczytajNastepnePudelko(QObject *kontekst, WidzianePudelko &widziane)
{
    // A zero-delay timer fires on the next event-loop pass, which the modal box's own loop
    // provides. widziane is captured by reference, so it must outlive that pass.
    QTimer::singleShot(0, kontekst, [&widziane] {
        auto *pudelko = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!pudelko) {
            qWarning("no message box is open");
            return;
        }
        widziane.tytul = pudelko->windowTitle();
        widziane.tekst = pudelko->text();
        widziane.ikona = pudelko->icon();
        widziane.wlasciciel = pudelko->parentWidget();
        widziane.przyciski = pudelko->buttons().size();
        QTest::keyClick(pudelko, Qt::Key_Return);
    });
}

QByteArray CzytajBajty(const QString &sciezka)
{
    QFile plik(sciezka);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    return plik.readAll();
}

void ZapiszBajty(const QString &sciezka, const QByteArray &bajty)
{
    QFile plik(sciezka);
    // If the file cannot be opened, nothing is written and no error is reported.
    if (plik.open(QIODevice::WriteOnly | QIODevice::Truncate))
        plik.write(bajty);
}

PrzechwytAdresow::PrzechwytAdresow()
{
    // Each handler is registered by slot name, so opening an address with one of these schemes
    // calls otworz instead of an outside program.
    for (const char *schemat : {"file", "http", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(schemat), this, "otworz");
}

PrzechwytAdresow::~PrzechwytAdresow()
{
    // The handlers are removed so that no later open reaches this object once it is destroyed.
    for (const char *schemat : {"file", "http", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(schemat));
}

void PrzechwytAdresow::otworz(const QUrl &adres) { adresy.append(adres); }
