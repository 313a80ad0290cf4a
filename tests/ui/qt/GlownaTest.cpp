// The main window driven through its real widgets with key
// presses and clicks on the offscreen platform. Every modal box is answered
// by the MessageBox layer's test mode and checked here.
#include "coding/Program.h"
#include "files/PlikUstawien.h"
#include "ui/qt/Dzwiek.h"
#include "ui/qt/Glowny.h"
#include "ui/qt/Informacje.h"
#include "ui/qt/MessageBox.h"
#include "ui/qt/PoleKroku.h"
#include "ui/qt/PoleTekstowe.h"

#include "Okna.h"
#include "ProcesPotomny.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <chrono>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The clipboard format under which Copy places the exact Windows-1250 bytes of the code, alongside
// the plain text.
const QString TypKodu = QStringLiteral("text/plain;charset=windows-1250");
// The text of the box that Copy and Test show while no code has been generated.
const QString Informacja =
    QStringLiteral("Podaj, proszę wszystkie potrzebne dane, a następnie kliknij przycisk Generuj.");

// Types a text into the focused widget, one key per character, with the
// character's text as the platform gives it (any Unicode character).
void Wpisz(QWidget *w, const QString &tekst)
{
    for (QChar znak : tekst) {
        // ASCII letters and digits get their key code (the uppercase code for letters, as Qt key
        // codes are), space gets Key_Space, and any other character goes as Key_unknown with the
        // character carried only in the event's text.
        Qt::Key klawisz = Qt::Key_unknown;
        if (znak.unicode() < 128 && znak.isLetterOrNumber())
            klawisz = static_cast<Qt::Key>(znak.toUpper().unicode());
        else if (znak == QLatin1Char(' '))
            klawisz = Qt::Key_Space;
        QTest::sendKeyEvent(QTest::Click, w, klawisz, QString(znak), Qt::NoModifier);
    }
}

// Clicks into a text field, selects all of it and types the new text.
void Zastap(QLineEdit *pole, const QString &tekst)
{
    // A click at x 5 focuses the field, and Ctrl+A then selects all; an empty replacement needs
    // Delete, since typing nothing would leave the old text selected.
    QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, QPoint(5, pole->height() / 2));
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    if (tekst.isEmpty())
        QTest::keyClick(pole, Qt::Key_Delete);
    else
        Wpisz(pole, tekst);
}

// Empties the step field with the keys it accepts and types the text.
void WpiszKrok(TPoleKroku *pole, const QString &tekst)
{
    QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, QPoint(5, pole->height() / 2));
    // Home then Shift+End selects the text, because the step field ignores Ctrl+A; Delete then
    // empties it before typing.
    QTest::keyClick(pole, Qt::Key_Home);
    QTest::keyClick(pole, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(pole, Qt::Key_Delete);
    Wpisz(pole, tekst);
}

void Kliknij(QAbstractButton *przycisk) { QTest::mouseClick(przycisk, Qt::LeftButton); }

// Splits on LF, drops a trailing CR and skips empty lines; the bytes are read as Latin-1, so each
// Windows-1250 byte becomes the QChar of the same code and compares with "\xbf"-style literals.
QStringList LinieIni(const QByteArray &tresc)
{
    QStringList linie;
    for (const QByteArray &linia : tresc.split('\n')) {
        const QByteArray bez = linia.endsWith('\r') ? linia.chopped(1) : linia;
        if (!bez.isEmpty())
            linie << QString::fromLatin1(bez);
    }
    return linie;
}

// What another user of the machine does to the private folder the program
// picks in the shared temporary one.
enum Podmiana
{
    // Leaves the folder as it stands.
    BezZmian,
    DowiazanieDoWitryny,      // the folder's name is a link into one of the user's own folders
    ZapisywalnyDlaWszystkich, // mode 0777
    ZapisywalnyDlaInnych,     // mode 0757
    CudzyFolder,              // owned by another user
    InnyPlikStrony,           // another file took the name test.htm
};
} // namespace

// Each test gets a fresh folder in init and keeps at most one window in okno; cleanup hides and
// destroys the window before removing the folder it writes into.
class GlownaTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FolderTestowy> folder;
    std::unique_ptr<TGlowna> okno;
    // The beep counter's value at the last check; NowePikniecia returns the beeps since then and
    // moves the mark, so each check counts only its own step.
    int pikniecia = 0;

    TGlowna *Otworz() { return OtworzGlowna(okno, *folder); }
    int NowePikniecia()
    {
        const int nowe = Dzwiek::Licznik() - pikniecia;
        pikniecia = Dzwiek::Licznik();
        return nowe;
    }
    // Fills the three texts, the options and the step, then clicks Generuj.
    void Generuj(TGlowna *w, const QString &tekst, const QString &adres, const QString &temat,
                 const QString &krok = QStringLiteral("4"))
    {
        // The three texts are replaced in order and the step typed last, so the focus is in the
        // step field when Generate is clicked.
        Zastap(Kontrolka<TPoleTekstowe>(*w, "ETekst"), tekst);
        Zastap(Kontrolka<TPoleTekstowe>(*w, "EAdres"), adres);
        Zastap(Kontrolka<TPoleTekstowe>(*w, "ETemat"), temat);
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), krok);
        Kliknij(Kontrolka<QPushButton>(*w, "Generuj"));
    }

    // "wspolny/" stands for /tmp (sticky, writable by all), its
    // "zaveron-UID" for the private folder the program picks there.
    QString Prywatny() const { return folder->Plik(QStringLiteral("wspolny/zaveron-") + QString::number(::geteuid())); }
    // The window of an installed copy with no runtime folder: the test page
    // (and, for a user with no home folder, the settings) in Prywatny().
    TGlowna *OtworzWeWspolnym(bool ustawieniaTez)
    {
        // Mode 01777 makes the shared folder sticky and writable by all, as /tmp is.
        const QString wspolny = folder->Plik(QStringLiteral("wspolny"));
        QDir().mkpath(wspolny);
        ::chmod(QFile::encodeName(wspolny).constData(), 01777);
        MiejscaPlikow m;
        // The page goes into Prywatny(), which the window itself must make; the settings go there
        // too only when ustawieniaTez is set, otherwise into the test folder, and Help always
        // reads the test folder.
        m.StronaTestowa = QFile::encodeName(Prywatny()).toStdString() + "/";
        m.Ustawienia = ustawieniaTez ? m.StronaTestowa : folder->Sciezka();
        m.Pomoc = folder->Sciezka();
        okno = std::make_unique<TGlowna>(m);
        okno->show();
        // A window that was not shown only warns here, so the test goes on and its own checks
        // report the failure.
        if (!QTest::qWaitForWindowExposed(okno.get()))
            qWarning("the window was not shown");
        return okno.get();
    }
    // Makes the private folder (where missing) hold `plik`, then changes it.
    bool PodmienPrywatny(Podmiana podmiana, const QString &plik, const QByteArray &tresc)
    {
        const QString prywatny = Prywatny();
        const QByteArray sciezka = QFile::encodeName(prywatny);
        // The folder is made here, with mode 0700 and plik holding tresc, only when the window has
        // not made it yet (no Test ran); otherwise the file is left as the program wrote it.
        if (!QFileInfo::exists(prywatny)) {
            QDir().mkpath(prywatny);
            ::chmod(sciezka.constData(), 0700);
            ZapiszBajty(prywatny + QLatin1Char('/') + plik, tresc);
        }
        const QString witryna = folder->Plik(QStringLiteral("witryna"));
        switch (podmiana) {
        case BezZmian: return true;
        // The real folder moves to witryna and a symlink takes its name, so the private path leads
        // into a folder elsewhere.
        case DowiazanieDoWitryny: return QDir().rename(prywatny, witryna) && QFile::link(witryna, prywatny);
        case ZapisywalnyDlaWszystkich: return ::chmod(sciezka.constData(), 0777) == 0;
        case ZapisywalnyDlaInnych: return ::chmod(sciezka.constData(), 0757) == 0;
        case CudzyFolder:
            // The same number serves as user and group; changing the owner needs root, which the
            // callers check before.
            return ::chown(sciezka.constData(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik) == 0;
        case InnyPlikStrony:
            // A new file is renamed over the page's name, so the name now leads to another file
            // holding "cudzy".
            ZapiszBajty(prywatny + QStringLiteral("/inny"), B("cudzy"));
            return ::rename(QFile::encodeName(prywatny + QStringLiteral("/inny")).constData(),
                            QFile::encodeName(prywatny + QLatin1Char('/') + plik).constData()) == 0;
        }
        // Reached only by a value outside the enumeration, which makes the caller's check fail.
        return false;
    }

private slots:
    void initTestCase() { PrzygotujTestyOkien(); }
    void init()
    {
        // A fresh folder, an empty box record and a new beep mark, so each test sees only its own
        // boxes and beeps.
        folder = std::make_unique<FolderTestowy>();
        MessageBox::clearRecords();
        pikniecia = Dzwiek::Licznik();
    }
    void cleanup()
    {
        if (okno) {
            // The window is hidden before it is destroyed, then the folder goes.
            okno->hide();
            okno.reset();
        }
        folder.reset();
    }

    // ---- start-up ----

    void startBezPlikuUstawien()
    {
        TGlowna *w = Otworz();
        QCOMPARE(w->objectName(), QStringLiteral("Glowna"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Zaveron"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("Napisz do mnie"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "EAdres")->text(), QString::fromLatin1(DomyslnyAdres));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETemat")->text(), QStringLiteral("Moja opinia"));
        QVERIFY(!Kontrolka<QCheckBox>(*w, "DoIso")->isChecked());
        QVERIFY(!Kontrolka<QCheckBox>(*w, "SzyfrujTresc")->isChecked());
        QVERIFY(!Kontrolka<QCheckBox>(*w, "Java")->isChecked());
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->text(), QStringLiteral("4"));
        QVERIFY(Kontrolka<TPoleTekstowe>(*w, "HTML")->text().isEmpty());
        // No step has been used before the first Generate, so Krok is 0.
        QCOMPARE(w->Krok(), 0);
        QCOMPARE(QApplication::focusWidget(), Kontrolka<TPoleTekstowe>(*w, "ETekst"));
        QVERIFY(!Kontrolka<TPoleTekstowe>(*w, "ETekst")->hasSelectedText());
        QVERIFY(MessageBox::records().isEmpty());
        // The About box is made at start, by nobody's asking, and stays hidden.
        QTRY_COMPARE_WITH_TIMEOUT(w->findChildren<TInfo *>().size(), 1, CzasNaOkno);
        // Info() is that single child, made and kept hidden.
        QCOMPARE(w->Info(), w->findChild<TInfo *>());
        QVERIFY(!w->Info()->isVisible());
    }

    void startZPlikiemUstawien()
    {
        // The ini is written in Windows-1250 bytes; UzywajJavaScriptu=-1 counts as checked, an
        // empty Temat stays empty rather than taking the default, and the stored 99 shows as 10.
        ZapiszBajty(folder->Plik(QStringLiteral("Zaveron.ini")),
                    B("[Dane]\r\nTekst=Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9\r\nAdres=ja@example.com\r\n"
                      "Temat=\r\n[Opcje]\r\nKonwertujDoISO=1\r\nSzyfrujTresc=0\r\n"
                      "UzywajJavaScriptu=-1\r\nSzyfrujCoZnak=99\r\n"));
        TGlowna *w = Otworz();
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("Zażółć gęślą"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "EAdres")->text(), QStringLiteral("ja@example.com"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETemat")->text(), QString());
        QVERIFY(Kontrolka<QCheckBox>(*w, "DoIso")->isChecked());
        QVERIFY(!Kontrolka<QCheckBox>(*w, "SzyfrujTresc")->isChecked());
        QVERIFY(Kontrolka<QCheckBox>(*w, "Java")->isChecked());
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->text(), QStringLiteral("10")); // a stored 99 shows as 10
        QVERIFY(Kontrolka<TPoleTekstowe>(*w, "HTML")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Kontrolka<TPoleTekstowe>(*w, "ETekst"));
        QVERIFY(!Kontrolka<TPoleTekstowe>(*w, "ETekst")->hasSelectedText());
    }

    void fifoONazwiePlikuUstawienCzytaneJakBrakPliku()
    {
        // Reading it must not wait for a writer that never comes.
        const QString ini = folder->Plik(QStringLiteral("Zaveron.ini"));
        // mkfifo returns 0 on success, so the name is now a FIFO with no writer.
        QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0644), 0);
        TGlowna *w = Otworz();
        QVERIFY(w->isVisible());
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("Napisz do mnie"));
        // Nor is it written: the close fails as for any file that cannot be.
        QVERIFY(!w->close());
        QCOMPARE(MessageBox::records().size(), 1);
        QCOMPARE(MessageBox::records().first().text, QStringLiteral("Unable to write to ") + ini + QStringLiteral("."));
        struct stat opis = {};
        // lstat looks at the name itself, which must still be the FIFO after the failed save.
        QVERIFY(::lstat(QFile::encodeName(ini).constData(), &opis) == 0 && S_ISFIFO(opis.st_mode));
    }

    void wysrodkowaneNaPulpicieWedlugRamki()
    {
        // The window is built from a folder path and centred before it is shown.
        okno = std::make_unique<TGlowna>(folder->Sciezka());
        okno->WysrodkujNaPulpicie();
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get(), CzasNaOkno));
        // Once painted, the window knows its frame and centres that.
        QTRY_VERIFY_WITH_TIMEOUT(okno->findChild<TInfo *>() != nullptr, CzasNaOkno);
        // The frame, title bar included, is compared with the whole screen.
        const QRect pulpit = okno->screen()->geometry();
        const QRect ramka = okno->frameGeometry();
        // The frame's centre must lie within one pixel of the screen's in both axes, allowing for
        // an odd difference halved.
        QVERIFY2(qAbs(ramka.center().x() - pulpit.center().x()) <= 1 &&
                     qAbs(ramka.center().y() - pulpit.center().y()) <= 1,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(ramka.x())
                                .arg(ramka.y())
                                .arg(ramka.width())
                                .arg(ramka.height())));
    }

    // ---- accessibility ----

    void kazdaKontrolkaMaNazweDostepna_data()
    {
        QTest::addColumn<QString>("kontrolka");
        QTest::addColumn<QString>("nazwa");
        // Each row names a control by its object name, which also titles the data row.
        auto wiersz = [](const char *kontrolka, const QString &nazwa) {
            QTest::newRow(kontrolka) << QString::fromLatin1(kontrolka) << nazwa;
        };
        // The text fields are named by their labels.
        wiersz("ETekst", QStringLiteral("Treść odyłacza"));
        wiersz("EAdres", QStringLiteral("Adres e-mail"));
        wiersz("ETemat", QStringLiteral("Temat listu"));
        wiersz("KodujCo", QStringLiteral("Szyfruj znaki w adresie co"));
        wiersz("HTML", QStringLiteral("Wygenerowany kod HTML"));
        // The arrow buttons are named by their action.
        wiersz("WGore", QStringLiteral("Zwiększ"));
        wiersz("WDol", QStringLiteral("Zmniejsz"));
        wiersz("DoIso", QStringLiteral("Konwertuj znaki na ISO-8859-2"));
        wiersz("SzyfrujTresc", QStringLiteral("Zaszyfruj treść odsyłacza"));
        wiersz("Java", QStringLiteral("Używaj Java Scriptu"));
        wiersz("Generuj", QStringLiteral("Generuj"));
        wiersz("Testuj", QStringLiteral("Testuj"));
        wiersz("Kopiuj", QStringLiteral("Kopiuj"));
        wiersz("OProgramie", QStringLiteral("O programie"));
        wiersz("Pomoc", QStringLiteral("Pomoc"));
        wiersz("Zamknij", QStringLiteral("Zamknij"));
    }
    void kazdaKontrolkaMaNazweDostepna()
    {
        QFETCH(QString, kontrolka);
        QFETCH(QString, nazwa);
        TGlowna *w = Otworz();
        QWidget *widget = w->findChild<QWidget *>(kontrolka);
        QVERIFY(widget);
        QAccessibleInterface *dostep = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(dostep);
        // The Name role of the accessibility interface is the text a screen reader announces.
        QCOMPARE(dostep->text(QAccessible::Name), nazwa);
    }

    void kazdaKontrolkaZFokusemMaNazwe()
    {
        // Nothing that the keyboard can reach is left without a name.
        TGlowna *w = Otworz();
        for (QWidget *widget : w->findChildren<QWidget *>()) {
            // Widgets that take no focus are skipped unless they are buttons, so the arrow
            // buttons, which take none, still need a name.
            if (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton *>(widget))
                continue;
            QAccessibleInterface *dostep = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(dostep && !dostep->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        }
    }

    // ---- Generate ----

    void generujBierzeKontrolkiTakJakStoja()
    {
        TGlowna *w = Otworz();
        Generuj(w, QStringLiteral("Napisz do mnie"), QStringLiteral("ab@cd.ef"), QStringLiteral("Moja opinia"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->text(),
                 QStringLiteral("<a href=mailto:&#97;b@c&#100;.ef?subject=Moja"
                                "&nbsp;opinia>Napisz do mnie</a>"));
        QCOMPARE(w->Krok(), 4);
        QVERIFY(MessageBox::records().isEmpty());

        // Changing an input afterwards changes neither the code nor FKrok.
        Zastap(Kontrolka<TPoleTekstowe>(*w, "ETekst"), QStringLiteral("inny"));
        Kliknij(Kontrolka<QCheckBox>(*w, "SzyfrujTresc"));
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), QStringLiteral("7"));
        // Tab leaves the step field, so the typed 7 is settled in the field before the code is
        // compared.
        QTest::keyClick(Kontrolka<TPoleKroku>(*w, "KodujCo"), Qt::Key_Tab);
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->text(),
                 QStringLiteral("<a href=mailto:&#97;b@c&#100;.ef?subject=Moja"
                                "&nbsp;opinia>Napisz do mnie</a>"));
        QCOMPARE(w->Krok(), 4);

        // A second Generate replaces the whole code.
        Kliknij(Kontrolka<QPushButton>(*w, "Generuj"));
        // The new code uses step 7: positions 0 and 7 of the address, 'a' and 'f', and the first
        // letter of "inny" now that the content box is checked.
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->text(),
                 QStringLiteral("<a href=mailto:&#97;b@cd.e&#102?subject=Moja"
                                "&nbsp;opinia>&#105;nny</a>"));
        QCOMPARE(w->Krok(), 7);
    }

    void generujPrzyWszystkimPustym()
    {
        TGlowna *w = Otworz();
        // With every text empty, Generate still builds a link with an empty address, and step 4
        // comes from the default.
        Generuj(w, QString(), QString(), QString());
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->text(), QStringLiteral("<a href=mailto:></a>"));
        QCOMPARE(w->Krok(), 4);
        // Copy and Test now work without the information message.
        PrzechwytAdresow przechwyt;
        Kliknij(Kontrolka<QPushButton>(*w, "Kopiuj"));
        Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
        QVERIFY(MessageBox::records().isEmpty());
        // Only Test hands a URL to the desktop; Copy hands none.
        QCOMPARE(przechwyt.adresy.size(), 1);
    }

    void krokZeroLosujeKrokPrzyKazdymGeneruj()
    {
        TGlowna *w = Otworz();
        // Step "0" asks the source once per Generate, and the step is the draw plus one: 2 gives
        // 3, 9 gives 10, 0 gives 1.
        QList<int> losy{2, 9, 0};
        int pytania = 0;
        w->UstawZrodloLosowe([&] {
            ++pytania;
            return losy.takeFirst();
        });
        Generuj(w, QStringLiteral("x"), QStringLiteral("abcdefghijkl"), QString(), QStringLiteral("0"));
        QCOMPARE(w->Krok(), 3);
        // Step 3 on "abcdefghijkl" encodes positions 0, 3, 6 and 9: 'a', 'd', 'g' and 'j'.
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->text(),
                 QStringLiteral("<a href=mailto:&#97;bc&#100;ef&#103;hi&#106;kl>x</a>"));
        Kliknij(Kontrolka<QPushButton>(*w, "Generuj"));
        QCOMPARE(w->Krok(), 10);
        Kliknij(Kontrolka<QPushButton>(*w, "Generuj"));
        QCOMPARE(w->Krok(), 1);
        QCOMPARE(pytania, 3);
        // A step of 1..10 asks the random source nothing.
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), QStringLiteral("5"));
        Kliknij(Kontrolka<QPushButton>(*w, "Generuj"));
        QCOMPARE(w->Krok(), 5);
        QCOMPARE(pytania, 3);
    }

    void pustePoleKrokuLosujeKrok()
    {
        TGlowna *w = Otworz();
        w->UstawZrodloLosowe([] { return 5; });
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), QString());
        // Leaving an empty step field keeps it empty; it reads as 0, so Generate draws 5 and uses
        // 6.
        QTest::keyClick(Kontrolka<TPoleKroku>(*w, "KodujCo"), Qt::Key_Tab);
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->text(), QString()); // left empty, reads as 0
        Kliknij(Kontrolka<QPushButton>(*w, "Generuj"));
        QCOMPARE(w->Krok(), 6);
    }

    void zrodloLosoweZiarnoZZegara()
    {
        // Two windows made at different moments draw different sequences
        // (with 20 draws of 0..9 a clash by chance is negligible).
        auto ciag = [this] {
            auto w = std::make_unique<TGlowna>(folder->Sciezka());
            // Ustaw(0) makes every click of Generate draw, and the window is never shown because
            // click() needs no mouse position.
            Kontrolka<TPoleKroku>(*w, "KodujCo")->Ustaw(0);
            QString kroki;
            for (int i = 0; i < 20; ++i) {
                Kontrolka<QPushButton>(*w, "Generuj")->click(); // the window is not shown
                kroki += QString::number(w->Krok()) + QLatin1Char(',');
            }
            return kroki;
        };
        // The seed is the time of day in milliseconds: the second window is
        // made once that clock has moved past the end of the first sequence.
        const auto milisekundy = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        };
        const QString pierwszy = ciag();
        const auto poPierwszym = milisekundy();
        // Waits until the millisecond clock has moved past its value at the end of the first
        // sequence, so the second window is seeded differently.
        QVERIFY(QTest::qWaitFor([&] { return milisekundy() != poPierwszym; }));
        const QString drugi = ciag();
        QVERIFY2(pierwszy != drugi, qPrintable(pierwszy));
    }

    void isoPokazujeBajtyJakoWindows1250()
    {
        TGlowna *w = Otworz();
        Kliknij(Kontrolka<QCheckBox>(*w, "DoIso"));
        Generuj(w, QStringLiteral("ąś"), QStringLiteral("ab@cd.ef"), QString());
        // 'ą' becomes 0xB1 and 'ś' 0xB6, which Windows-1250 shows as '±' and '¶'.
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->text(),
                 QStringLiteral("<a href=mailto:&#97;b@c&#100;.ef>±¶</a>"));
        Kliknij(Kontrolka<QPushButton>(*w, "Kopiuj"));
        const QMimeData *dane = QGuiApplication::clipboard()->mimeData();
        QVERIFY(dane);
        // The bytes flavour holds the ISO bytes as generated, and the text flavour is the field's
        // text as it shows.
        QCOMPARE(dane->data(TypKodu), B("<a href=mailto:&#97;b@c&#100;.ef>\xb1\xb6</a>"));
        QCOMPARE(dane->text(), Kontrolka<TPoleTekstowe>(*w, "HTML")->text());
    }

    // ---- Copy ----

    void kopiujDajeTekstIDokladneBajty()
    {
        TGlowna *w = Otworz();
        Kliknij(Kontrolka<QCheckBox>(*w, "Java"));
        Generuj(w, QStringLiteral("Napisz do mnie ż"), QStringLiteral("ab@cd.ef"), QStringLiteral("Moja opinia"));
        // The JavaScript form holds one bare CR after "<!--", with no LF; in the byte flavour 'ż'
        // is the byte \xbf.
        const QByteArray kod = B("<p><script language=\"JavaScript\"><!--\rdocument.write(\"<a "
                                 "href=mailto:&#97;b@c&#100;.ef?subject=Moja&nbsp;opinia>Napisz "
                                 "do mnie \xbf</a>\");// --></script></p>");
        // The clipboard first holds "stary", so the compare proves Copy replaced it.
        QGuiApplication::clipboard()->setText(QStringLiteral("stary"));
        Kliknij(Kontrolka<QPushButton>(*w, "Kopiuj"));
        const QMimeData *dane = QGuiApplication::clipboard()->mimeData();
        QVERIFY(dane);
        QCOMPARE(dane->data(TypKodu), kod);
        QCOMPARE(dane->data(TypKodu).count('\r'), 1);
        QVERIFY(dane->data(TypKodu).contains("<!--\rdocument.write"));
        QCOMPARE(dane->text(), QString::fromUtf8("<p><script language=\"JavaScript\"><!--\rdocument"
                                                 ".write(\"<a href=mailto:&#97;b@c&#100;.ef?subject"
                                                 "=Moja&nbsp;opinia>Napisz do mnie ż</a>\");// "
                                                 "--></script></p>"));
        QVERIFY(MessageBox::records().isEmpty());
    }

    void kopiujPoZmianieKopiujeStaryKod()
    {
        TGlowna *w = Otworz();
        // Step 1 on the address "b" encodes its only character; changing the text afterwards must
        // not change what Copy takes.
        Generuj(w, QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("1"));
        Zastap(Kontrolka<TPoleTekstowe>(*w, "ETekst"), QStringLiteral("nowy"));
        Kliknij(Kontrolka<QPushButton>(*w, "Kopiuj"));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(TypKodu), B("<a href=mailto:&#98>a</a>"));
    }

    // The wiring: each command button runs its command of the shared layer
    // (whose messages and rules PoleceniaTest proves), its box owned by this
    // window, its file handed to the desktop as a local URL.
    void przyciskWykonujePolecenieWspolne_data()
    {
        // Columns: the button clicked, whether Info.txt exists, and which of the two boxes is
        // expected, if any.
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<bool>("infoTxt");
        QTest::addColumn<bool>("pudelkoBrakuKodu");
        QTest::addColumn<bool>("pudelkoBrakuPomocy");
        QTest::newRow("Kopiuj, no code") << QStringLiteral("Kopiuj") << false << true << false;
        QTest::newRow("Testuj, no code") << QStringLiteral("Testuj") << false << true << false;
        QTest::newRow("Pomoc, no Info.txt") << QStringLiteral("Pomoc") << false << false << true;
        QTest::newRow("Pomoc") << QStringLiteral("Pomoc") << true << false << false;
    }
    void przyciskWykonujePolecenieWspolne()
    {
        QFETCH(QString, przycisk);
        QFETCH(bool, infoTxt);
        QFETCH(bool, pudelkoBrakuKodu);
        QFETCH(bool, pudelkoBrakuPomocy);
        TGlowna *w = Otworz();
        PrzechwytAdresow przechwyt;
        QGuiApplication::clipboard()->setText(QStringLiteral("stary"));
        if (infoTxt)
            ZapiszBajty(folder->Plik(QStringLiteral("Info.txt")), B("pomoc\n"));
        // The button is found by its object name, given in ASCII.
        Kliknij(Kontrolka<QPushButton>(*w, przycisk.toLatin1().constData()));
        if (pudelkoBrakuKodu || pudelkoBrakuPomocy) {
            // Title and text come from the shared layer's messages, so only the wiring is checked:
            // Blad maps to Critical and anything else to Information, and the box's parent is this
            // window.
            const Komunikat k = pudelkoBrakuKodu ? KomunikatBrakKodu() : KomunikatBrakPomocy();
            QCOMPARE(MessageBox::records().size(), 1);
            const MessageBox::Record r = MessageBox::records().first();
            QCOMPARE(r.icon, k.Ikona == Komunikat::Blad ? MessageBox::Critical : MessageBox::Information);
            QCOMPARE(r.title, QString::fromStdString(k.Tytul));
            QCOMPARE(r.text, QString::fromStdString(k.Tekst));
            QCOMPARE(r.parent.data(), w);
            QVERIFY(przechwyt.adresy.isEmpty());
        } else {
            QVERIFY(MessageBox::records().isEmpty());
            // Help with Info.txt present hands exactly one local file URL to the desktop and shows
            // no box.
            QCOMPARE(przechwyt.adresy, QList<QUrl>{QUrl::fromLocalFile(folder->Plik(QStringLiteral("Info.txt")))});
        }
        // No row touches the clipboard: Copy without code leaves the old text in place.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("stary"));
        QVERIFY(w->isVisible());
    }

    // ---- Test ----

    void testujZapisujeStroneIJaOtwiera()
    {
        TGlowna *w = Otworz();
        PrzechwytAdresow przechwyt;
        // Step 2 encodes the address's positions 0, 2, 4 and 6: 'a', '@', 'd' and 'e'.
        Generuj(w, QStringLiteral("Napisz do mnie"), QStringLiteral("ab@cd.ef"), QStringLiteral("Moja opinia"),
                QStringLiteral("2"));
        // The summary follows the check boxes at the moment of Test.
        Kliknij(Kontrolka<QCheckBox>(*w, "SzyfrujTresc"));
        Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
        const QString strona = folder->Plik(QStringLiteral("test.htm"));
        QVERIFY(QFile::exists(strona));
        // Test hands the page to the desktop as a local file URL, once per click.
        QCOMPARE(przechwyt.adresy.size(), 1);
        QCOMPARE(przechwyt.adresy.first(), QUrl::fromLocalFile(strona));
        const QByteArray tresc = CzytajBajty(strona);
        QVERIFY(tresc.contains(B("<p>Tre\x9c\xe6 odsy\xb3\x61\x63za zosta\xb3\x61 zaszyfrowana.<br>\r\n")));
        QVERIFY(tresc.contains(B("Co drugi znak w adresie e-mail zosta\xb3 zaszyfrowany.<br>")));
        QVERIFY(tresc.contains(B("Java Script nie zosta\xb3 u\xbfyty.<br>")));
        QVERIFY(tresc.contains(B("charset=Windows-1250\">")));
        QVERIFY(tresc.contains(B("<meta name=\"Generator\" content=\"Zaveron\">")));
        // The code is the field's, made before the option changed.
        QVERIFY(tresc.contains(B("<p><a href=mailto:&#97;b&#64;c&#100;.&#101;f?subject=Moja"
                                 "&nbsp;opinia>Napisz do mnie</a></p>\r\n")));
        QVERIFY(tresc.endsWith(B("</html>\r\n")));

        // Each Test writes the page afresh from the options of that moment.
        Kliknij(Kontrolka<QCheckBox>(*w, "DoIso"));
        Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
        QCOMPARE(przechwyt.adresy.size(), 2);
        const QByteArray iso = CzytajBajty(strona);
        // With the ISO box checked, the page declares ISO-8859-2 and the summary's bytes follow
        // that code page where it differs from Windows-1250.
        QVERIFY(iso.contains(B("charset=ISO-8859-2\">")));
        QVERIFY(iso.contains(B("<p>Tre\xb6\xe6 odsy\xb3\x61\x63za zosta\xb3\x61 zaszyfrowana.<br>")));
        QVERIFY(MessageBox::records().isEmpty());
    }

    void testujZastepujeDowiazanieONazwieStrony_data()
    {
        QTest::addColumn<bool>("symboliczne");
        QTest::newRow("symlink") << true;
        QTest::newRow("hard link") << false;
    }
    void testujZastepujeDowiazanieONazwieStrony()
    {
        // The page never writes through a link, and the close removes only
        // the page's own name.
        QFETCH(bool, symboliczne);
        const QString cel = folder->Plik(QStringLiteral("cel.htm"));
        const QString strona = folder->Plik(QStringLiteral("test.htm"));
        ZapiszBajty(cel, B("cudzy"));
        // Either kind of link at test.htm leads to cel, so writing through the name would change
        // cel.
        QVERIFY(symboliczne ? QFile::link(cel, strona)
                            : ::link(QFile::encodeName(cel).constData(), QFile::encodeName(strona).constData()) == 0);
        TGlowna *w = Otworz();
        PrzechwytAdresow przechwyt;
        Generuj(w, QStringLiteral("t"), QStringLiteral("a"), QString());
        Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
        QCOMPARE(przechwyt.adresy.size(), 1);
        // The name now holds a new file of its own: no longer a symlink, ending with the page's
        // "</html>", while cel keeps "cudzy".
        QVERIFY(!QFileInfo(strona).isSymLink());
        QVERIFY(CzytajBajty(strona).endsWith(B("</html>\r\n")));
        QCOMPARE(CzytajBajty(cel), B("cudzy"));

        // The close removes test.htm only; cel keeps its bytes.
        QVERIFY(w->close());
        QVERIFY(!QFileInfo::exists(strona));
        QCOMPARE(CzytajBajty(cel), B("cudzy"));
    }

    void testujPostaciJavaScriptDzieliLinie()
    {
        TGlowna *w = Otworz();
        PrzechwytAdresow przechwyt;
        Kliknij(Kontrolka<QCheckBox>(*w, "Java"));
        Generuj(w, QStringLiteral("t"), QStringLiteral("a"), QString(), QStringLiteral("1"));
        Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
        const QByteArray tresc = CzytajBajty(folder->Plik(QStringLiteral("test.htm")));
        // The JavaScript page has 34 CRLF line ends, the code's bare CR written out as CRLF, right
        // after the paragraph that wraps the code's own <p>.
        QCOMPARE(tresc.count("\r\n"), 34);
        QVERIFY(tresc.contains(B("\r\n<p><p><script language=\"JavaScript\"><!--\r\ndocument.write(")));
    }

    void testujBezZapisuStronyPokazujeBlad_data()
    {
        QTest::addColumn<bool>("fifo");
        // A folder where the page should be: the file cannot be created,
        // whoever runs the test. A FIFO is not written (nor waited on).
        QTest::newRow("folder") << false;
        QTest::newRow("FIFO") << true;
    }
    void testujBezZapisuStronyPokazujeBlad()
    {
        QFETCH(bool, fifo);
        TGlowna *w = Otworz();
        PrzechwytAdresow przechwyt;
        const QString strona = folder->Plik(QStringLiteral("test.htm"));
        // Either a FIFO or a directory takes the page's name before Test runs.
        QVERIFY(fifo ? ::mkfifo(QFile::encodeName(strona).constData(), 0644) == 0 : QDir().mkpath(strona));
        Generuj(w, QStringLiteral("t"), QStringLiteral("a"), QString());
        Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
        QCOMPARE(MessageBox::records().size(), 1);
        const MessageBox::Record r = MessageBox::records().first();
        QCOMPARE(r.icon, MessageBox::Critical);
        QCOMPARE(r.title, QStringLiteral("Zaveron"));
        // The error names the page's full path and ends with a dot.
        QCOMPARE(r.text, QStringLiteral("Cannot create file ") + folder->Plik(QStringLiteral("test.htm")) +
                             QStringLiteral("."));
        QVERIFY(przechwyt.adresy.isEmpty()); // the shell is not called
        // The program goes on.
        QVERIFY(w->isVisible());
        // A Generate afterwards adds no box, so the failed Test leaves nothing that breaks later
        // commands.
        Kliknij(Kontrolka<QPushButton>(*w, "Generuj"));
        QCOMPARE(MessageBox::records().size(), 1);
    }

    // ---- keyboard ----

    void kolejnoscTab()
    {
        TGlowna *w = Otworz();
        // The list ends with ETekst again, so the forward walk proves the wrap from HTML back to
        // the first field.
        const QStringList kolejnosc{
            QStringLiteral("ETekst"),  QStringLiteral("EAdres"),       QStringLiteral("ETemat"),
            QStringLiteral("DoIso"),   QStringLiteral("SzyfrujTresc"), QStringLiteral("Java"),
            QStringLiteral("KodujCo"), QStringLiteral("Generuj"),      QStringLiteral("Testuj"),
            QStringLiteral("Kopiuj"),  QStringLiteral("OProgramie"),   QStringLiteral("Pomoc"),
            QStringLiteral("Zamknij"), QStringLiteral("HTML"),         QStringLiteral("ETekst")};
        QCOMPARE(QApplication::focusWidget()->objectName(), kolejnosc.first());
        for (qsizetype i = 1; i < kolejnosc.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), kolejnosc.at(i));
        }
        // The focus is on the last entry, ETekst; each Shift+Tab must land on the entry before it,
        // from HTML back to the first ETekst.
        for (qsizetype i = kolejnosc.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), kolejnosc.at(i));
        }
        // Labels, group boxes, the line and the arrow buttons take no focus.
        for (const char *nazwa :
             {"GDane", "GKod", "GOpcje", "Ltekst", "LAdres", "LTemat", "LZakodujCo", "Linia", "WGore", "WDol"})
            QCOMPARE(w->findChild<QWidget *>(QString::fromLatin1(nazwa))->focusPolicy(), Qt::NoFocus);
    }

    void wejscieDoPolaKlawiaturaZaznaczaTekst()
    {
        TGlowna *w = Otworz();
        Generuj(w, QStringLiteral("t"), QStringLiteral("a"), QString());
        // The text fields and the step field select nothing when entered.
        Kontrolka<TPoleTekstowe>(*w, "ETekst")->setFocus(Qt::OtherFocusReason);
        // Entering EAdres and then ETemat by Tab must leave both with nothing selected.
        for (QLineEdit *pole : {static_cast<QLineEdit *>(Kontrolka<TPoleTekstowe>(*w, "EAdres")),
                                static_cast<QLineEdit *>(Kontrolka<TPoleTekstowe>(*w, "ETemat"))}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), pole);
            QVERIFY(!pole->hasSelectedText());
        }
        Kontrolka<QCheckBox>(*w, "Java")->setFocus(Qt::OtherFocusReason);
        // Tab from Java reaches the step field, again with nothing selected.
        QTest::keyClick(Kontrolka<QCheckBox>(*w, "Java"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Kontrolka<TPoleKroku>(*w, "KodujCo"));
        QVERIFY(!Kontrolka<TPoleKroku>(*w, "KodujCo")->hasSelectedText());
        // HTML entered by the keyboard selects all of its text.
        Kontrolka<QPushButton>(*w, "Zamknij")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Kontrolka<QPushButton>(*w, "Zamknij"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Kontrolka<TPoleTekstowe>(*w, "HTML"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->selectedText(), Kontrolka<TPoleTekstowe>(*w, "HTML")->text());
        // It cannot be typed into.
        Wpisz(Kontrolka<TPoleTekstowe>(*w, "HTML"), QStringLiteral("x"));
        QTest::keyClick(Kontrolka<TPoleTekstowe>(*w, "HTML"), Qt::Key_Delete);
        // The field still holds the code made with step 4 for address "a" and text "t".
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->text(), QStringLiteral("<a href=mailto:&#97>t</a>"));
    }

    void enterIEscapeNieWykonujaPolecen()
    {
        TGlowna *w = Otworz();
        // Neither Return nor Escape in a text field runs Generate or closes the window.
        QTest::keyClick(Kontrolka<TPoleTekstowe>(*w, "ETekst"), Qt::Key_Return);
        QTest::keyClick(Kontrolka<TPoleTekstowe>(*w, "ETekst"), Qt::Key_Escape);
        QVERIFY(Kontrolka<TPoleTekstowe>(*w, "HTML")->text().isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(MessageBox::records().isEmpty());
        // A focused button runs its command on Space or Enter.
        Kontrolka<QPushButton>(*w, "Generuj")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Kontrolka<QPushButton>(*w, "Generuj"), Qt::Key_Return);
        QVERIFY(!Kontrolka<TPoleTekstowe>(*w, "HTML")->text().isEmpty());
        Kontrolka<QPushButton>(*w, "Kopiuj")->setFocus(Qt::TabFocusReason);
        // The clipboard is cleared first, so the compare proves Space ran Copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(Kontrolka<QPushButton>(*w, "Kopiuj"), Qt::Key_Space);
        QCOMPARE(QGuiApplication::clipboard()->text(), Kontrolka<TPoleTekstowe>(*w, "HTML")->text());
    }

    void polaTekstoweOdrzucajaZnakiSpozaWindows1250()
    {
        TGlowna *w = Otworz();
        Zastap(Kontrolka<TPoleTekstowe>(*w, "ETekst"), QStringLiteral("Zażółć"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("Zażółć"));
        QCOMPARE(NowePikniecia(), 0);
        // 'ж' has no Windows-1250 byte: the field refuses it with one beep and keeps its text.
        Wpisz(Kontrolka<TPoleTekstowe>(*w, "ETekst"), QStringLiteral("ж"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("Zażółć"));
        QCOMPARE(NowePikniecia(), 1);
        // '€' does have a byte in Windows-1250, so it goes in without a beep.
        Wpisz(Kontrolka<TPoleTekstowe>(*w, "ETekst"), QStringLiteral("€"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("Zażółć€"));
        QCOMPARE(NowePikniecia(), 0);
        // A paste with one character outside the code page is refused whole.
        QGuiApplication::clipboard()->setText(QStringLiteral("ab中"));
        QTest::keyClick(Kontrolka<TPoleTekstowe>(*w, "ETekst"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("Zażółć€"));
        QCOMPARE(NowePikniecia(), 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("ąę"));
        QTest::keyClick(Kontrolka<TPoleTekstowe>(*w, "ETekst"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("Zażółć€ąę"));
        QCOMPARE(NowePikniecia(), 0);
        // Tekst() gives the field's content as Windows-1250 bytes, one byte per character.
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->Tekst(), std::string("Za\xbf\xf3\xb3\xe6\x80\xb9\xea"));
    }

    void wklejenieKonczySieNaPierwszymKoncuLinii()
    {
        TGlowna *w = Otworz();
        Zastap(Kontrolka<TPoleTekstowe>(*w, "EAdres"), QStringLiteral("<>"));
        // The caret stands between '<' and '>' before the paste.
        Kontrolka<TPoleTekstowe>(*w, "EAdres")->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("jan@example.com\r\nTemat=obcy\n"));
        QTest::keyClick(Kontrolka<TPoleTekstowe>(*w, "EAdres"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "EAdres")->text(), QStringLiteral("<jan@example.com>"));
        // Only the 15 characters before the first line end are inserted, and the caret lands after
        // them: 1 + 15 = 16.
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "EAdres")->cursorPosition(), 16);
        QCOMPARE(NowePikniecia(), 0);
    }

    // ---- the step field ----

    void poleKrokuWpisywaneZnaki_data()
    {
        QTest::addColumn<QString>("znak");
        QTest::addColumn<bool>("piszczy");
        // Letters, space, punctuation and accented letters beep and are dropped; '-', '+' and the
        // separator pass the field's filter but are not typed, so they leave "5" silently.
        QTest::newRow("a") << QStringLiteral("a") << true;
        QTest::newRow("Z") << QStringLiteral("Z") << true;
        QTest::newRow("space") << QStringLiteral(" ") << true;
        QTest::newRow("!") << QStringLiteral("!") << true;
        QTest::newRow("/") << QStringLiteral("/") << true;
        QTest::newRow("ą") << QStringLiteral("ą") << true;
        QTest::newRow("é") << QStringLiteral("é") << true;
        QTest::newRow("-") << QStringLiteral("-") << false;
        QTest::newRow("+") << QStringLiteral("+") << false;
        // The separator comes from the current locale, as the field's filter compares with the
        // locale's.
        QTest::newRow("decimal separator") << QLocale().decimalPoint() << false;
    }
    void poleKrokuWpisywaneZnaki()
    {
        QFETCH(QString, znak);
        QFETCH(bool, piszczy);
        TGlowna *w = Otworz();
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), QStringLiteral("5"));
        // The mark is moved after WpiszKrok, so only the typed character's beeps are counted.
        NowePikniecia();
        Wpisz(Kontrolka<TPoleKroku>(*w, "KodujCo"), znak);
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->text(), QStringLiteral("5"));
        QCOMPARE(NowePikniecia(), piszczy ? 1 : 0);
    }

    void poleKrokuKlawisze()
    {
        TGlowna *w = Otworz();
        TPoleKroku *k = Kontrolka<TPoleKroku>(*w, "KodujCo");
        WpiszKrok(k, QStringLiteral("7"));
        NowePikniecia();
        // Enter beeps; Backspace, Escape and the Ctrl letters do nothing, silently.
        QTest::keyClick(k, Qt::Key_Return);
        QCOMPARE(NowePikniecia(), 1);
        // Keypad Enter beeps once, as Return does, and neither changes the text.
        QTest::keyClick(k, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(NowePikniecia(), 1);
        QCOMPARE(k->text(), QStringLiteral("7"));
        // Backspace is swallowed, so the caret at the end deletes nothing.
        QTest::keyClick(k, Qt::Key_Backspace);
        QCOMPARE(k->text(), QStringLiteral("7"));
        QTest::keyClick(k, Qt::Key_Escape);
        QGuiApplication::clipboard()->setText(QStringLiteral("3"));
        // The Ctrl letters are ignored one by one: the text stays "7" and the clipboard keeps "3",
        // so neither Ctrl+C nor Ctrl+X copied.
        for (Qt::Key litera : {Qt::Key_V, Qt::Key_C, Qt::Key_X, Qt::Key_Z, Qt::Key_A})
            QTest::keyClick(k, litera, Qt::ControlModifier);
        QCOMPARE(k->text(), QStringLiteral("7"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3"));
        QCOMPARE(NowePikniecia(), 0);
        QVERIFY(w->isVisible());
        QVERIFY(MessageBox::records().isEmpty());

        // Digits go in up to two characters; a third is not accepted.
        Wpisz(k, QStringLiteral("89"));
        // After "7", the 8 fills the field to "78" and the 9 finds it full; no beep is counted for
        // the refusal.
        QCOMPARE(k->text(), QStringLiteral("78"));
        QCOMPARE(NowePikniecia(), 0);
        // The Delete key and the caret keys work as in any text field.
        QTest::keyClick(k, Qt::Key_Home);
        QTest::keyClick(k, Qt::Key_Delete);
        QCOMPARE(k->text(), QStringLiteral("8"));
        QTest::keyClick(k, Qt::Key_End);
        Wpisz(k, QStringLiteral("0"));
        QCOMPARE(k->text(), QStringLiteral("80"));
        // Shift+Insert pastes (any text of up to two characters).
        QTest::keyClick(k, Qt::Key_Home);
        QTest::keyClick(k, Qt::Key_End, Qt::ShiftModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
        QTest::keyClick(k, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(k->text(), QStringLiteral("-5"));
        // While the field has the focus, the pasted "-5" stands and reads as -5.
        QCOMPARE(k->Odczyt(), -5);
        // Leaving the field clamps it.
        QTest::keyClick(k, Qt::Key_Tab);
        // Leaving clamps -5 up to 0.
        QCOMPARE(k->text(), QStringLiteral("0"));
    }

    void poleKrokuStrzalki()
    {
        TGlowna *w = Otworz();
        TPoleKroku *k = Kontrolka<TPoleKroku>(*w, "KodujCo");
        WpiszKrok(k, QStringLiteral("10"));
        // Up at 10 stays 10 and Down at 0 stays 0; Up on an empty field, which reads 0, gives 1;
        // Down from 99 gives 10, as the result is clamped; Up from "05" gives 6.
        QTest::keyClick(k, Qt::Key_Up);
        QCOMPARE(k->text(), QStringLiteral("10"));
        QTest::keyClick(k, Qt::Key_Down);
        QCOMPARE(k->text(), QStringLiteral("9"));
        WpiszKrok(k, QStringLiteral("0"));
        QTest::keyClick(k, Qt::Key_Down);
        QCOMPARE(k->text(), QStringLiteral("0"));
        WpiszKrok(k, QString());
        QTest::keyClick(k, Qt::Key_Up);
        QCOMPARE(k->text(), QStringLiteral("1"));
        WpiszKrok(k, QStringLiteral("99"));
        QTest::keyClick(k, Qt::Key_Down);
        QCOMPARE(k->text(), QStringLiteral("10"));
        WpiszKrok(k, QStringLiteral("05"));
        QTest::keyClick(k, Qt::Key_Up);
        QCOMPARE(k->text(), QStringLiteral("6"));

        // The arrow buttons step once per click and put the focus into the field.
        Kontrolka<QPushButton>(*w, "Generuj")->setFocus(Qt::TabFocusReason);
        // The arrow buttons take no focus themselves, yet a click moves the focus into the field.
        QCOMPARE(k->StrzalkaWGore()->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(k->StrzalkaWGore(), Qt::LeftButton);
        QCOMPARE(k->text(), QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), k);
        QTest::mouseClick(k->StrzalkaWDol(), Qt::LeftButton);
        QTest::mouseClick(k->StrzalkaWDol(), Qt::LeftButton);
        QCOMPARE(k->text(), QStringLiteral("5"));
        // Ustaw(10) puts the field at its top, so Up leaves 10 in place.
        k->Ustaw(10);
        QTest::mouseClick(k->StrzalkaWGore(), Qt::LeftButton);
        QCOMPARE(k->text(), QStringLiteral("10"));
        // Released away from the button, it does not step.
        QTest::mousePress(k->StrzalkaWDol(), Qt::LeftButton);
        QTest::mouseRelease(k->StrzalkaWDol(), Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
        QCOMPARE(k->text(), QStringLiteral("10"));
        // Held down, it keeps stepping.
        QTest::mousePress(k->StrzalkaWDol(), Qt::LeftButton);
        // A held button repeats: the wait ends once at least two steps have been taken from 10.
        QTRY_VERIFY_WITH_TIMEOUT(k->Odczyt() <= 8, CzasNaOkno);
        QTest::mouseRelease(k->StrzalkaWDol(), Qt::LeftButton);
    }

    void poleKrokuKlawiszeZModyfikatorami_data()
    {
        QTest::addColumn<QTestEventList>("klawisze");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("piski");
        // Each row is one key click with its modifiers, the text expected after it from "5", and
        // the beeps counted.
        auto wiersz = [](const char *nazwa, Qt::Key klawisz, Qt::KeyboardModifiers modyfikatory, const char *tekst,
                         int piski) {
            QTestEventList klawisze;
            klawisze.addKeyClick(klawisz, modyfikatory);
            QTest::newRow(nazwa) << klawisze << QString::fromLatin1(tekst) << piski;
        };
        // Shift or Ctrl with an arrow steps as the arrow alone.
        wiersz("Shift+Up", Qt::Key_Up, Qt::ShiftModifier, "6", 0);
        wiersz("Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, "6", 0);
        wiersz("Shift+Down", Qt::Key_Down, Qt::ShiftModifier, "4", 0);
        wiersz("Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, "4", 0);
        wiersz("Ctrl+Shift+Up", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, "6", 0);
        // Ctrl+Enter types a line feed: a control character, discarded
        // silently; Enter alone types CR, which beeps.
        wiersz("Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, "5", 0);
        wiersz("Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "5", 0);
        wiersz("Enter", Qt::Key_Return, Qt::NoModifier, "5", 1);
        wiersz("Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, "5", 1);
    }
    void poleKrokuKlawiszeZModyfikatorami()
    {
        QFETCH(QTestEventList, klawisze);
        QFETCH(QString, tekst);
        QFETCH(int, piski);
        TGlowna *w = Otworz();
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), QStringLiteral("5"));
        NowePikniecia();
        klawisze.simulate(Kontrolka<TPoleKroku>(*w, "KodujCo"));
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->text(), tekst);
        QCOMPARE(NowePikniecia(), piski);
        QVERIFY(MessageBox::records().isEmpty());
    }

    void poleKrokuPrzycinaPrzyUtracieFokusu_data()
    {
        QTest::addColumn<QString>("wpisany");
        QTest::addColumn<QString>("potem");
        // 99 and 11 clamp to 10; "05" stays as typed, since 5 is already in range; empty stays
        // empty.
        QTest::newRow("99") << QStringLiteral("99") << QStringLiteral("10");
        QTest::newRow("11") << QStringLiteral("11") << QStringLiteral("10");
        QTest::newRow("05 stays") << QStringLiteral("05") << QStringLiteral("05");
        QTest::newRow("empty stays") << QString() << QString();
        QTest::newRow("10") << QStringLiteral("10") << QStringLiteral("10");
    }
    void poleKrokuPrzycinaPrzyUtracieFokusu()
    {
        QFETCH(QString, wpisany);
        QFETCH(QString, potem);
        TGlowna *w = Otworz();
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), wpisany);
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->text(), wpisany);
        // A click on ETemat takes the focus out of the step field, which is what clamps it.
        QTest::mouseClick(Kontrolka<TPoleTekstowe>(*w, "ETemat"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Kontrolka<TPoleTekstowe>(*w, "ETemat"));
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->text(), potem);
    }

    // ---- the close sequence ----

    void zamknijUsuwaStronePotemZapisuje()
    {
        TGlowna *w = Otworz();
        PrzechwytAdresow przechwyt;
        // Generate with the defaults then Test writes the page; every input is then changed before
        // Zamknij.
        Kliknij(Kontrolka<QPushButton>(*w, "Generuj"));
        Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
        QVERIFY(QFile::exists(folder->Plik(QStringLiteral("test.htm"))));
        Zastap(Kontrolka<TPoleTekstowe>(*w, "ETekst"), QStringLiteral("Zażółć"));
        Zastap(Kontrolka<TPoleTekstowe>(*w, "EAdres"), QStringLiteral("ja@example.com"));
        Zastap(Kontrolka<TPoleTekstowe>(*w, "ETemat"), QString());
        Kliknij(Kontrolka<QCheckBox>(*w, "SzyfrujTresc"));
        Kliknij(Kontrolka<QCheckBox>(*w, "Java"));
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), QStringLiteral("7"));
        Kliknij(Kontrolka<QPushButton>(*w, "Zamknij"));
        QVERIFY(!w->isVisible());
        QVERIFY(!QFile::exists(folder->Plik(QStringLiteral("test.htm"))));
        const QByteArray ini = CzytajBajty(folder->Plik(QStringLiteral("Zaveron.ini")));
        // Nine lines in a fixed order over two sections, with the text in Windows-1250 bytes and
        // the step as typed.
        QCOMPARE(LinieIni(ini), (QStringList{QStringLiteral("[Dane]"), QStringLiteral("Tekst=Za\xbf\xf3\xb3\xe6"),
                                             QStringLiteral("Adres=ja@example.com"), QStringLiteral("Temat="),
                                             QStringLiteral("[Opcje]"), QStringLiteral("KonwertujDoISO=0"),
                                             QStringLiteral("SzyfrujTresc=1"), QStringLiteral("UzywajJavaScriptu=1"),
                                             QStringLiteral("SzyfrujCoZnak=7")}));
        QVERIFY(MessageBox::records().isEmpty());
        // The next start shows what was saved.
        TGlowna *drugie = Otworz();
        // A second window over the same folder reads back what the close saved.
        QCOMPARE(Kontrolka<TPoleTekstowe>(*drugie, "ETekst")->text(), QStringLiteral("Zażółć"));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*drugie, "ETemat")->text(), QString());
        QVERIFY(Kontrolka<QCheckBox>(*drugie, "Java")->isChecked());
        QCOMPARE(Kontrolka<TPoleKroku>(*drugie, "KodujCo")->text(), QStringLiteral("7"));
    }

    void zamknijUsuwaTylkoStroneZapisanaWTymUruchomieniu_data()
    {
        QTest::addColumn<bool>("testuj");
        QTest::addColumn<int>("podmiana");
        QTest::addColumn<bool>("usunieta");
        // Rows: whether Test ran, how the private folder is changed afterwards, and whether the
        // page must be gone; only a page written by this run in an unchanged folder is removed.
        QTest::newRow("written by Testuj") << true << int(BezZmian) << true;
        QTest::newRow("left by an earlier run") << false << int(BezZmian) << false;
        QTest::newRow("folder a link into the site") << false << int(DowiazanieDoWitryny) << false;
        // The page is the one written, so only the folder's check keeps it.
        QTest::newRow("after Testuj, folder a link") << true << int(DowiazanieDoWitryny) << false;
        QTest::newRow("after Testuj, folder writable by all") << true << int(ZapisywalnyDlaWszystkich) << false;
        QTest::newRow("after Testuj, folder writable by others") << true << int(ZapisywalnyDlaInnych) << false;
        QTest::newRow("after Testuj, another user's folder") << true << int(CudzyFolder) << false;
        QTest::newRow("after Testuj, another file of the name") << true << int(InnyPlikStrony) << false;
    }
    void zamknijUsuwaTylkoStroneZapisanaWTymUruchomieniu()
    {
        QFETCH(bool, testuj);
        QFETCH(int, podmiana);
        QFETCH(bool, usunieta);
        if (podmiana == CudzyFolder && ::geteuid() != 0)
            QSKIP("needs root to give the folder to another user");
        // The settings stay in the test folder here; only the page goes into the private folder.
        TGlowna *w = OtworzWeWspolnym(false);
        if (testuj) {
            PrzechwytAdresow przechwyt;
            Generuj(w, QStringLiteral("t"), QStringLiteral("a"), QString());
            Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
            QCOMPARE(przechwyt.adresy.size(), 1);
        }
        // Without Test, the folder is made here holding "strona witryny" as a page an earlier run
        // left.
        QVERIFY(PodmienPrywatny(static_cast<Podmiana>(podmiana), QStringLiteral("test.htm"), B("strona witryny")));
        // The file the name leads to now, through a link too.
        const QString plik = QFileInfo(Prywatny() + QStringLiteral("/test.htm")).canonicalFilePath();
        const QByteArray tresc = CzytajBajty(plik);
        QVERIFY(!tresc.isEmpty());

        QVERIFY(w->close());
        QVERIFY(MessageBox::records().isEmpty()); // neither an unsafe folder nor a page left is an error
        QCOMPARE(QFileInfo::exists(plik), !usunieta);
        if (!usunieta)
            QCOMPARE(CzytajBajty(plik), tresc);
        // The settings are saved in every row, whatever happened to the page.
        QVERIFY(QFileInfo::exists(folder->Plik(QStringLiteral("Zaveron.ini"))));
    }

    void ustawieniaCzytaneTylkoZWlasnegoFolderu_data()
    {
        // Only a folder owned by this user, with no link and no write access for others, is read
        // from.
        QTest::addColumn<int>("podmiana");
        QTest::addColumn<bool>("wlasny");
        QTest::newRow("own folder") << int(BezZmian) << true;
        QTest::newRow("a link to another folder") << int(DowiazanieDoWitryny) << false;
        QTest::newRow("writable by all") << int(ZapisywalnyDlaWszystkich) << false;
        QTest::newRow("writable by others") << int(ZapisywalnyDlaInnych) << false;
        QTest::newRow("another user's") << int(CudzyFolder) << false;
    }
    void ustawieniaCzytaneTylkoZWlasnegoFolderu()
    {
        // A user with no home folder keeps the settings in the shared
        // temporary folder too, where another user may plant a Zaveron.ini.
        QFETCH(int, podmiana);
        QFETCH(bool, wlasny);
        if (podmiana == CudzyFolder && ::geteuid() != 0)
            QSKIP("needs root to give the folder to another user");
        const QByteArray zastany = B("[Dane]\r\nTekst=zastany\r\n");
        QVERIFY(PodmienPrywatny(static_cast<Podmiana>(podmiana), QStringLiteral("Zaveron.ini"), zastany));
        const QString ini = QFileInfo(Prywatny() + QStringLiteral("/Zaveron.ini")).canonicalFilePath();
        // Here the settings and the page both live in the private folder.
        TGlowna *w = OtworzWeWspolnym(true);
        // A refused folder yields the defaults, and no box says so at start.
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(),
                 wlasny ? QStringLiteral("zastany") : QStringLiteral("Napisz do mnie"));
        QVERIFY(MessageBox::records().isEmpty());

        Zastap(Kontrolka<TPoleTekstowe>(*w, "ETekst"), QStringLiteral("nowy"));
        if (wlasny) {
            QVERIFY(w->close());
            // In its own folder, the close writes the new text over the ini in place.
            QVERIFY(CzytajBajty(ini).startsWith("[Dane]\r\nTekst=nowy\r\n"));
            return;
        }
        // The save refuses the folder as the test page's write does, and
        // says so; the window stays open with what the user typed.
        QVERIFY(!w->close());
        QCOMPARE(MessageBox::records().size(), 1);
        QCOMPARE(MessageBox::records().first().text,
                 QStringLiteral("Unsafe folder ") + Prywatny() + QStringLiteral("/."));
        QVERIFY(w->isVisible());
        // The planted file stays byte for byte as it was.
        QCOMPARE(CzytajBajty(ini), zastany);
    }

    void zamknijZapisujeKrokTakJakCzytaGoPole_data()
    {
        QTest::addColumn<bool>("przyciskiem");
        QTest::addColumn<QString>("wpisany");
        QTest::addColumn<QString>("zapisany");
        QTest::addColumn<QString>("poStarcie");
        // The close box leaves the focus in the step field, so 99 is saved as read and shows as 10
        // only at the next start; Zamknij takes the focus first, so the field clamps to 10 before
        // the save; empty saves 0 either way.
        QTest::newRow("close box, 99") << false << QStringLiteral("99") << QStringLiteral("99") << QStringLiteral("10");
        QTest::newRow("Zamknij, 99") << true << QStringLiteral("99") << QStringLiteral("10") << QStringLiteral("10");
        QTest::newRow("close box, empty") << false << QString() << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("Zamknij, empty") << true << QString() << QStringLiteral("0") << QStringLiteral("0");
    }
    void zamknijZapisujeKrokTakJakCzytaGoPole()
    {
        QFETCH(bool, przyciskiem);
        QFETCH(QString, wpisany);
        QFETCH(QString, zapisany);
        QFETCH(QString, poStarcie);
        TGlowna *w = Otworz();
        WpiszKrok(Kontrolka<TPoleKroku>(*w, "KodujCo"), wpisany);
        QCOMPARE(QApplication::focusWidget(), Kontrolka<TPoleKroku>(*w, "KodujCo"));
        if (przyciskiem)
            Kliknij(Kontrolka<QPushButton>(*w, "Zamknij"));
        else
            QVERIFY(w->close()); // the title bar's close box: the focus stays put
        QVERIFY(!w->isVisible());
        const QStringList linie = LinieIni(CzytajBajty(folder->Plik(QStringLiteral("Zaveron.ini"))));
        // Index 8 is the ninth line, SzyfrujCoZnak.
        QCOMPARE(linie.value(8), QStringLiteral("SzyfrujCoZnak=") + zapisany);
        TGlowna *drugie = Otworz();
        QCOMPARE(Kontrolka<TPoleKroku>(*drugie, "KodujCo")->text(), poStarcie);
    }

    void zamknijBezStronyTestowejTezZapisuje()
    {
        TGlowna *w = Otworz();
        QVERIFY(w->close());
        // With no page written, the close still writes all nine lines.
        QCOMPARE(LinieIni(CzytajBajty(folder->Plik(QStringLiteral("Zaveron.ini")))).size(), 9);
    }

    // ---- the application's error box ----

    void pudelkoBleduTakJakWidziJeUzytkownik()
    {
        // A command's error (Test with a folder where the page goes) in the
        // real box.
        TGlowna *w = Otworz();
        const QString strona = folder->Plik(QStringLiteral("test.htm"));
        QVERIFY(QDir().mkpath(strona));
        Generuj(w, QStringLiteral("t"), QStringLiteral("a"), QString());
        // Test mode is off so the real box appears; OdczytajNastepnePudelko is set up before the
        // click shows it, and test mode returns right after so later boxes are recorded again.
        MessageBox::setTestMode(false);
        WidzianePudelko pudelko;
        OdczytajNastepnePudelko(this, pudelko);
        Kliknij(Kontrolka<QPushButton>(*w, "Testuj"));
        MessageBox::setTestMode(true);
        QCOMPARE(pudelko.tytul, QStringLiteral("Zaveron"));
        QCOMPARE(pudelko.tekst, QStringLiteral("Cannot create file ") + strona + QStringLiteral("."));
        QCOMPARE(pudelko.wlasciciel, w);
        QCOMPARE(pudelko.ikona, QMessageBox::Critical);
        // The box has a single button.
        QCOMPARE(pudelko.przyciski, 1);
        QVERIFY(w->isVisible());
    }

    void pudelkoInformacjiTakJakWidziJeUzytkownik()
    {
        TGlowna *w = Otworz();
        MessageBox::setTestMode(false);
        WidzianePudelko pudelko;
        OdczytajNastepnePudelko(this, pudelko);
        Kliknij(Kontrolka<QPushButton>(*w, "Kopiuj"));
        MessageBox::setTestMode(true);
        QCOMPARE(pudelko.tytul, QStringLiteral("Informacja"));
        QCOMPARE(pudelko.tekst, Informacja);
        QCOMPARE(pudelko.ikona, QMessageBox::Information);
        QCOMPARE(pudelko.wlasciciel, w);
        QCOMPARE(pudelko.przyciski, 1);
    }

    void ustawionaOdpowiedzOdpowiadaJednemuPudelku()
    {
        MessageBox::setTestMode(false);
        // With test mode off, the preset answer closes the next box at once and information
        // returns it; the box is still recorded.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QCOMPARE(MessageBox::information(nullptr, QStringLiteral("t"), QStringLiteral("x")), QMessageBox::Ok);
        MessageBox::setTestMode(true);
        QCOMPARE(MessageBox::records().size(), 1);
        QCOMPARE(MessageBox::records().first().text, QStringLiteral("x"));
    }
};

// QTEST_MAIN builds the application and runs every private slot as a test, with init and cleanup
// around each.
QTEST_MAIN(GlownaTest)
#include "GlownaTest.moc"
