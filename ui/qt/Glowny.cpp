#include "ui/qt/Glowny.h"

#include "coding/Program.h"
#include "ui/qt/Informacje.h"
#include "ui/qt/MessageBox.h"
#include "ui/qt/PoleKroku.h"
#include "ui/qt/PoleTekstowe.h"
#include "ui/qt/Polecenie.h"
#include "ui/qt/RamkaOkna.h"
#include "ui/qt/Tekst1250.h"
#include "ui/qt/Wyglad.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {
template <class T> T *Kontrolka(T *kontrolka, const char *nazwa, int x, int y, int w, int h)
{
    kontrolka->setObjectName(QString::fromLatin1(nazwa));
    kontrolka->setGeometry(x, y, w, h);
    return kontrolka;
}

// A label sized to its caption.
QLabel *Etykieta(QWidget *rodzic, const char *nazwa, const QString &tekst, int x, int y)
{
    auto *etykieta = new QLabel(tekst, rodzic);
    return Kontrolka(etykieta, nazwa, x, y, etykieta->sizeHint().width(), 13);
}

TPoleTekstowe *Pole(QWidget *rodzic, const char *nazwa, int x, int y, int w, int h)
{
    auto *pole = Kontrolka(new TPoleTekstowe(rodzic), nazwa, x, y, w, h);
    pole->UstawAutoSelect(false);
    return pole;
}

QCheckBox *PoleWyboru(QWidget *rodzic, const char *nazwa, const QString &tekst, int x, int y, int w)
{
    auto *pole = Kontrolka(new QCheckBox(tekst, rodzic), nazwa, x, y, w, 17);
    pole->setStyle(StylPolWyboru());
    return pole;
}

QPushButton *Przycisk(QWidget *rodzic, const char *nazwa, const QString &tekst, int x)
{
    auto *przycisk = Kontrolka(new QPushButton(tekst, rodzic), nazwa, x, 216, 65, 25);
    przycisk->setAutoDefault(true); // Enter on the focused button presses it
    return przycisk;
}

// The MIME type under which Copy gives the code's exact bytes.
const QString TypKodu = QStringLiteral("text/plain;charset=windows-1250");
} // namespace

TGlowna::TGlowna(MiejscaPlikow miejsca, QWidget *parent)
    // A tool window with the close box only: the window type and the
    // decoration hints (_MOTIF_WM_HINTS on X11) that window managers honour.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      FPolecenia(*this, std::move(miejsca))
{
    setObjectName(QStringLiteral("Glowna"));
    // A tool window would not end the program when it closes; this one is
    // the main window.
    setAttribute(Qt::WA_QuitOnClose);
    setWindowTitle(Z1250(TytulAplikacji));
    setWindowIcon(QIcon(QStringLiteral(":/Zaveron.png")));
    setFont(CzcionkaProgramu(11));
    setFixedSize(441, 248);
    ZbudujKontrolki();
    FormCreate();
    ZostawSamoZamkniecie(*this);
}

TInfo *TGlowna::Info()
{
    if (!FInfo)
        FInfo = new TInfo(this);
    return FInfo;
}

bool TGlowna::event(QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::Paint && !FNamalowane) {
        FNamalowane = true;
        QTimer::singleShot(0, this, [this] {
            // Shown, the window has its frame: centre the frame, not the
            // client area as before the showing.
            if (FWysrodkowana && frameGeometry() != geometry())
                WysrodkujNaPulpicie();
            Info();
        });
    }
    return QWidget::event(zdarzenie);
}

void TGlowna::ZbudujKontrolki()
{
    GDane = Kontrolka(new TGrupa(QStringLiteral("Dane"), this), "GDane", 8, 8, 209, 144);
    Ltekst = Etykieta(GDane, "Ltekst", QStringLiteral("Treść odyłacza"), 8, 16);
    LAdres = Etykieta(GDane, "LAdres", QStringLiteral("Adres e-mail"), 8, 56);
    LTemat = Etykieta(GDane, "LTemat", QStringLiteral("Temat listu"), 8, 96);
    ETekst = Pole(GDane, "ETekst", 8, 32, 193, 21);
    EAdres = Pole(GDane, "EAdres", 8, 72, 193, 21);
    ETemat = Pole(GDane, "ETemat", 8, 112, 193, 21);

    GKod = Kontrolka(new TGrupa(QStringLiteral("Wygenerowany kod HTML"), this), "GKod", 8, 159, 425, 49);
    HTML = Kontrolka(new TPoleTekstowe(GKod), "HTML", 8, 18, 409, 21);
    HTML->setReadOnly(true);
    HTML->UstawAutoSelect(true);
    QPalette paleta = HTML->palette();
    paleta.setColor(QPalette::Base, KolorPrzycisku(this));
    HTML->setPalette(paleta);

    GOpcje = Kontrolka(new TGrupa(QStringLiteral("Opcje"), this), "GOpcje", 224, 8, 209, 144);
    LZakodujCo = Etykieta(GOpcje, "LZakodujCo", QStringLiteral("Szyfruj znaki w adresie co:"), 16, 116);
    Linia = Kontrolka(new TLinia(GOpcje), "Linia", 8, 100, 193, 9);
    DoIso = PoleWyboru(GOpcje, "DoIso", QStringLiteral("Konwertuj znaki na ISO-8859-2"), 16, 24, 169);
    SzyfrujTresc = PoleWyboru(GOpcje, "SzyfrujTresc", QStringLiteral("Zaszyfruj treść odsyłacza"), 16, 48, 145);
    Java = PoleWyboru(GOpcje, "Java", QStringLiteral("Używaj Java Scriptu"), 16, 72, 121);
    KodujCo = Kontrolka(new TPoleKroku(GOpcje), "KodujCo", 152, 112, 41, 22);
    KodujCo->Ustaw(4);
    KodujCo->OnKeyPress = [this](QChar &Key) { KodujCoKeyPress(Key); };

    // Names for screen readers: each field is named by its label, the step
    // and the code field also by their own names.
    Ltekst->setBuddy(ETekst);
    LAdres->setBuddy(EAdres);
    LTemat->setBuddy(ETemat);
    LZakodujCo->setBuddy(KodujCo);
    KodujCo->setAccessibleName(QStringLiteral("Szyfruj znaki w adresie co"));
    HTML->setAccessibleName(QStringLiteral("Wygenerowany kod HTML"));

    Generuj = Przycisk(this, "Generuj", QStringLiteral("Generuj"), 8);
    Testuj = Przycisk(this, "Testuj", QStringLiteral("Testuj"), 80);
    Kopiuj = Przycisk(this, "Kopiuj", QStringLiteral("Kopiuj"), 152);
    OProgramie = Przycisk(this, "OProgramie", QStringLiteral("O programie"), 224);
    Pomoc = Przycisk(this, "Pomoc", QStringLiteral("Pomoc"), 296);
    Zamknij = Przycisk(this, "Zamknij", QStringLiteral("Zamknij"), 368);
    Polacz(Generuj, &TGlowna::GenerujClick);
    Polacz(Testuj, &TGlowna::TestujClick);
    Polacz(Kopiuj, &TGlowna::KopiujClick);
    Polacz(OProgramie, &TGlowna::OProgramieClick);
    Polacz(Pomoc, &TGlowna::PomocClick);
    Polacz(Zamknij, &TGlowna::WyjscieClick);

    // The Tab key's order.
    const QList<QWidget *> kolejnosc{ETekst,  EAdres, ETemat, DoIso,      SzyfrujTresc, Java,    KodujCo,
                                     Generuj, Testuj, Kopiuj, OProgramie, Pomoc,        Zamknij, HTML};
    for (qsizetype i = 0; i + 1 < kolejnosc.size(); ++i)
        setTabOrder(kolejnosc[i], kolejnosc[i + 1]);
    // The first control of that order has the focus when the window is
    // first activated.
    ETekst->setFocus(Qt::OtherFocusReason);
}

void TGlowna::Polacz(QPushButton *przycisk, void (TGlowna::*obsluga)())
{
    connect(przycisk, &QPushButton::clicked, this,
            [this, obsluga] { WykonajPolecenie(this, [this, obsluga] { (this->*obsluga)(); }); });
}

void TGlowna::FormCreate() { FPolecenia.FormCreate(); }

Ustawienia TGlowna::ZbierzUstawienia() const { return ::ZbierzUstawienia(CzytajKontrolki()); }

void TGlowna::UstawKontrolki(const Ustawienia &u) { WpiszKontrolki(KontrolkiZUstawien(u)); }

StanKontrolek TGlowna::CzytajKontrolki() const
{
    return {ETekst->Tekst(),           EAdres->Tekst(),   ETemat->Tekst(),        DoIso->isChecked(),
            SzyfrujTresc->isChecked(), Java->isChecked(), Na1250(KodujCo->text())};
}

void TGlowna::WpiszKontrolki(const StanKontrolek &k)
{
    ETekst->UstawTekst(k.ETekst);
    EAdres->UstawTekst(k.EAdres);
    ETemat->UstawTekst(k.ETemat);
    DoIso->setChecked(k.DoIso);
    SzyfrujTresc->setChecked(k.SzyfrujTresc);
    Java->setChecked(k.Java);
    KodujCo->UstawTekst(k.KodujCo);
}

std::string TGlowna::CzytajKod() const { return HTML->Tekst(); }

void TGlowna::WpiszKod(const std::string &kod) { HTML->UstawTekst(kod); }

void TGlowna::PokazKomunikat(const Komunikat &komunikat) { ::PokazKomunikat(this, komunikat); }

std::optional<std::string> TGlowna::OtworzWPowloce(const std::string &sciezka)
{
    // False when no launcher could be started at all.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ZeSciezki(sciezka))))
        return "nie ma programu, który otwiera strony i pliki tekstowe";
    return std::nullopt;
}

void TGlowna::WstawDoSchowka(const std::string &kod)
{
    auto *dane = new QMimeData;
    dane->setText(Z1250(kod));
    dane->setData(TypKodu, QByteArray(kod.data(), static_cast<qsizetype>(kod.size())));
    QGuiApplication::clipboard()->setMimeData(dane);
}

void TGlowna::WysrodkujNaPulpicie()
{
    const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect pulpit = ekran->geometry();
    const QSize obramowanie = frameGeometry().size() - size();
    const QSize okno = size() + obramowanie;
    move(pulpit.left() + (pulpit.width() - okno.width()) / 2, pulpit.top() + (pulpit.height() - okno.height()) / 2);
    FWysrodkowana = true;
}

bool TGlowna::SprawdzKod() { return FPolecenia.SprawdzKod(); }

void TGlowna::GenerujClick() { FPolecenia.GenerujClick(); }

void TGlowna::TestujClick() { FPolecenia.TestujClick(); }

void TGlowna::KopiujClick() { FPolecenia.KopiujClick(); }

void TGlowna::OProgramieClick() { Info()->PokazModalnie(this); }

void TGlowna::PomocClick() { FPolecenia.PomocClick(); }

void TGlowna::WyjscieClick() { close(); }

void TGlowna::FormClose() { FPolecenia.FormClose(); }

void TGlowna::KodujCoKeyPress(QChar &Key) { Key = QChar(static_cast<char16_t>(::KodujCoKeyPress(Key.unicode()))); }

void TGlowna::closeEvent(QCloseEvent *zdarzenie)
{
    if (WykonajPolecenie(this, [this] { FormClose(); }))
        zdarzenie->accept();
    else
        zdarzenie->ignore();
}
