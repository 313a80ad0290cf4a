#include "ui/qt/Informacje.h"

#include "coding/Program.h"
#include "ui/qt/RUrllabel.h"
#include "ui/qt/RamkaOkna.h"
#include "ui/qt/Tekst1250.h"
#include "ui/qt/Wyglad.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// A label sized to its caption, with its top-left corner at (x, y).
QLabel *Etykieta(QWidget *rodzic, const char *nazwa, const QString &tekst, int x, int y, int h)
{
    auto *etykieta = new QLabel(tekst, rodzic);
    etykieta->setObjectName(QString::fromLatin1(nazwa));
    etykieta->setGeometry(x, y, etykieta->sizeHint().width(), h);
    return etykieta;
}

// A link of the box, centred at x = 108 of its panel.
TRUrllabel *Odsylacz(QWidget *rodzic, const char *nazwa, const QString &tekst, int y, TRUrllabel::TUrlType typ,
                     const QString &podpowiedz)
{
    auto *link = new TRUrllabel(rodzic);
    link->setObjectName(QString::fromLatin1(nazwa));
    link->setText(tekst);
    link->setUrlType(typ);
    link->setURL(tekst);
    link->setActiveColor(TRUrllabel::clPurple());
    link->setToolTip(podpowiedz);
    link->setAccessibleName(tekst);
    link->setAccessibleDescription(podpowiedz);
    const int szerokosc = link->sizeHint().width();
    link->setGeometry(108 - szerokosc / 2, y, szerokosc, 13);
    return link;
}
} // namespace

TInfo::TInfo(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Informacje"));
    setWindowIcon(QIcon(QStringLiteral(":/Zaveron.png")));
    setFont(CzcionkaProgramu(11));
    setFixedSize(230, 150);
    setModal(true);
    ZostawSamoZamkniecie(*this);

    Wersja = Etykieta(this, "Wersja", Z1250(WersjaProgramu), 162, 14, 13);
    Autor = Etykieta(this, "Autor", Z1250(NotaPrawAutorskich), 56, 32, 13);
    Nazwa = new QLabel(Z1250(TytulAplikacji), this);
    Nazwa->setObjectName(QStringLiteral("Nazwa"));
    Nazwa->setFont(CzcionkaProgramu(19));
    Nazwa->setGeometry(56, 6, Nazwa->sizeHint().width(), 24);

    RamkaIkonki = new TPanel(TPanel::Podniesiony, TPanel::Obnizony, this);
    RamkaIkonki->setObjectName(QStringLiteral("RamkaIkonki"));
    RamkaIkonki->setGeometry(8, 8, 37, 37);
    Ikonka = new QLabel(RamkaIkonki);
    Ikonka->setObjectName(QStringLiteral("Ikonka"));
    Ikonka->setPixmap(QPixmap(QStringLiteral(":/Zaveron.png")));
    Ikonka->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Ikonka->setGeometry(2, 2, 32, 32);

    Ramka = new TPanel(TPanel::Obnizony, TPanel::Podniesiony, this);
    Ramka->setObjectName(QStringLiteral("Ramka"));
    Ramka->setGeometry(8, 56, 217, 49);
    mail = Odsylacz(Ramka, "mail", Z1250(AdresAutora), 8, TRUrllabel::Mail, QStringLiteral("Napisz do mnie"));
    strona =
        Odsylacz(Ramka, "strona", Z1250(StronaAutora), 24, TRUrllabel::Http, QStringLiteral("Odwiedź moją stronę"));

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(82, 116, 65, 25);
    OK->setDefault(false);
    OK->setAutoDefault(true); // Enter on the focused button presses it
    connect(OK, &QPushButton::clicked, this, &TInfo::OKClick);
    setTabOrder(OK, mail);
    setTabOrder(mail, strona);
    OK->setFocus();
}

void TInfo::PokazModalnie(const QWidget *glowna)
{
    if (!FUmieszczony && glowna) {
        // The outer size of the box: its client size with the frame that
        // the main window has (the box has not been framed yet).
        const QRect okno = glowna->frameGeometry();
        const QSize obramowanie = okno.size() - glowna->size();
        const QSize pudelko = size() + obramowanie;
        int x = okno.left() + (okno.width() - pudelko.width()) / 2;
        int y = okno.top() + (okno.height() - pudelko.height()) / 2;
        move(x < 0 ? 0 : x, y < 0 ? 0 : y);
    }
    FUmieszczony = true;
    OK->setFocus();
    QPointer<QWidget> poprzednie = QApplication::activeWindow();
    exec();
    // If the box was still the active window, the window that was active
    // before the command (the main window) becomes active again.
    QWidget *aktywne = QApplication::activeWindow();
    if (poprzednie && poprzednie != this && (!aktywne || aktywne == this))
        poprzednie->activateWindow();
}

void TInfo::OKClick() { close(); }

void TInfo::keyPressEvent(QKeyEvent *zdarzenie)
{
    // There is no cancel button: Escape does nothing.
    if (zdarzenie->key() == Qt::Key_Escape && zdarzenie->modifiers() == Qt::NoModifier) {
        zdarzenie->accept();
        return;
    }
    QDialog::keyPressEvent(zdarzenie);
}

void TInfo::closeEvent(QCloseEvent *zdarzenie)
{
    // No close box and no system menu: only OK closes the box.
    if (zdarzenie->spontaneous()) {
        zdarzenie->ignore();
        return;
    }
    QDialog::closeEvent(zdarzenie);
}
