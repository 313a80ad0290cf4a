#include "ui/qt/Glowny.h"

#include "coding/Program.h"
#include "ui/Formularz.h"
#include "ui/qt/Informacje.h"
#include "ui/qt/MessageBox.h"
#include "ui/qt/PoleKroku.h"
#include "ui/qt/PoleTekstowe.h"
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
// A name or caption of the form (UTF-8) as Qt's text.
QString Nazwa(std::string_view tekst) { return QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size())); }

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
    setFixedSize(SzerokoscFormularza, WysokoscFormularza);
    ZbudujKontrolki();
    FPolecenia.FormCreate();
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
    // Each control of the form in its place; a group before the controls in it.
    QList<QWidget *> kolejnosc(std::size(Formularz));
    for (const KontrolkaFormularza &k : Formularz) {
        QWidget *rodzic = k.WOknie() ? this : findChild<QWidget *>(Nazwa(k.Rodzic), Qt::FindDirectChildrenOnly);
        const QString podpis = Nazwa(k.Podpis);
        QWidget *kontrolka = nullptr;
        switch (k.Rodzaj) {
        case RodzajKontrolki::Grupa: kontrolka = new TGrupa(podpis, rodzic); break;
        case RodzajKontrolki::Etykieta: kontrolka = new QLabel(podpis, rodzic); break;
        case RodzajKontrolki::Pole:
        case RodzajKontrolki::PoleKodu: kontrolka = new TPoleTekstowe(rodzic); break;
        case RodzajKontrolki::PoleWyboru: {
            auto *pole = new QCheckBox(podpis, rodzic);
            pole->setStyle(StylPolWyboru());
            kontrolka = pole;
            break;
        }
        case RodzajKontrolki::Linia: kontrolka = new TLinia(rodzic); break;
        case RodzajKontrolki::PoleKroku: kontrolka = new TPoleKroku(rodzic); break;
        case RodzajKontrolki::Przycisk: {
            auto *przycisk = new QPushButton(podpis, rodzic);
            przycisk->setAutoDefault(true); // Enter on the focused button presses it
            kontrolka = przycisk;
            break;
        }
        }
        kontrolka->setObjectName(Nazwa(k.Nazwa));
        // A label is sized to its caption.
        kontrolka->setGeometry(k.X, k.Y, k.W < 0 ? kontrolka->sizeHint().width() : k.W, k.H);
        if (k.Tab > 0)
            kolejnosc[k.Tab - 1] = kontrolka;
    }
    kolejnosc.removeAll(nullptr);

    auto znajdz = [this]<class T>(T *&pole, std::string_view nazwa) { pole = findChild<T *>(Nazwa(nazwa)); };
    znajdz(ETekst, "ETekst");
    znajdz(EAdres, "EAdres");
    znajdz(ETemat, "ETemat");
    znajdz(HTML, "HTML");
    znajdz(DoIso, "DoIso");
    znajdz(SzyfrujTresc, "SzyfrujTresc");
    znajdz(Java, "Java");
    znajdz(KodujCo, "KodujCo");
    for (TPoleTekstowe *pole : {ETekst, EAdres, ETemat})
        pole->UstawAutoSelect(false);
    HTML->setReadOnly(true);
    HTML->UstawAutoSelect(true);
    QPalette paleta = HTML->palette();
    paleta.setColor(QPalette::Base, KolorPrzycisku(this));
    HTML->setPalette(paleta);
    KodujCo->Ustaw(4);
    KodujCo->OnKeyPress = [](QChar &Key) { Key = QChar(static_cast<char16_t>(::KodujCoKeyPress(Key.unicode()))); };

    // Names for screen readers: each field is named by the label right
    // before it, the step field also by its label's caption, the code field
    // by its group's.
    for (std::size_t i = 0; i + 1 < std::size(Formularz); ++i)
        if (Formularz[i].Rodzaj == RodzajKontrolki::Etykieta)
            findChild<QLabel *>(Nazwa(Formularz[i].Nazwa))
                ->setBuddy(findChild<QWidget *>(Nazwa(Formularz[i + 1].Nazwa)));
    const std::string_view krok = KontrolkaONazwie("LZakodujCo").Podpis;
    KodujCo->setAccessibleName(Nazwa(krok.substr(0, krok.find_last_not_of(':') + 1)));
    HTML->setAccessibleName(Nazwa(KontrolkaONazwie("GKod").Podpis));

    Polacz("Generuj", [this] { FPolecenia.GenerujClick(); });
    Polacz("Testuj", [this] { FPolecenia.TestujClick(); });
    Polacz("Kopiuj", [this] { FPolecenia.KopiujClick(); });
    Polacz("OProgramie", [this] { Info()->PokazModalnie(this); });
    Polacz("Pomoc", [this] { FPolecenia.PomocClick(); });
    Polacz("Zamknij", [this] { close(); });

    // The Tab key's order.
    for (qsizetype i = 0; i + 1 < kolejnosc.size(); ++i)
        setTabOrder(kolejnosc[i], kolejnosc[i + 1]);
    // The first control of that order has the focus when the window is
    // first activated.
    kolejnosc.first()->setFocus(Qt::OtherFocusReason);
}

void TGlowna::Polacz(std::string_view przycisk, std::function<void()> polecenie)
{
    connect(findChild<QPushButton *>(Nazwa(przycisk)), &QPushButton::clicked, this,
            [this, polecenie = std::move(polecenie)] { FPolecenia.Wykonaj(polecenie); });
}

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

void TGlowna::PokazKomunikat(const Komunikat &komunikat)
{
    const QString tytul = QString::fromStdString(komunikat.Tytul);
    const QString tekst = QString::fromStdString(komunikat.Tekst);
    if (komunikat.Ikona == Komunikat::Blad)
        MessageBox::critical(this, tytul, tekst);
    else
        MessageBox::information(this, tytul, tekst);
}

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

void TGlowna::closeEvent(QCloseEvent *zdarzenie)
{
    if (FPolecenia.Wykonaj([this] { FPolecenia.FormClose(); }))
        zdarzenie->accept();
    else
        zdarzenie->ignore();
}
