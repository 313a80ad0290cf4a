// The About box and its hyperlink labels, driven through the
// main window's button and the real widgets on the offscreen platform.
#include "coding/Program.h"
#include "ui/qt/Glowny.h"
#include "ui/qt/Informacje.h"
#include "ui/qt/MessageBox.h"
#include "ui/qt/PoleTekstowe.h"
#include "ui/qt/RUrllabel.h"
#include "ui/qt/Tekst1250.h"
#include "ui/qt/Wyglad.h"

#include "Okna.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Test case for the About box (TInfo) reached through the main window. Each test gets a fresh
// FolderTestowy in init. Cleanup drops the window before the folder, so the window never outlives
// the folder it was opened on.
class InfoTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FolderTestowy> folder;
    // Filled by Otworz through OtworzGlowna, which receives the unique_ptr itself. Tests keep only
    // raw pointers to it, so those pointers go stale after cleanup.
    std::unique_ptr<TGlowna> okno;

    // The default position (300, 200) is the one most tests rely on. Ownership stays in okno, and
    // the returned pointer only borrows it.
    TGlowna *Otworz(QPoint gdzie = QPoint(300, 200)) { return OtworzGlowna(okno, *folder, gdzie); }

    // Clicks "O programie" and runs the check while the box is shown
    // modally; the check must close the box. Returns false when the box did
    // not show or the check left it open.
    bool PrzyOtwartym(const std::function<void(TInfo *)> &sprawdz)
    {
        // The pointer is captured so the lambda can reach the box through the window. Info() is
        // called again at each step rather than cached once.
        TGlowna *w = okno.get();
        bool pokazane = false;
        bool zostawione = false;
        // The zero-delay timer is queued before the click. The click does not return while the box
        // runs its own event loop, so the timer fires inside that loop and runs the check with the
        // box on screen.
        QTimer::singleShot(0, this, [&] {
            // If the box never becomes visible within CzasNaOkno, the lambda gives up with
            // pokazane still false, and PrzyOtwartym reports failure.
            if (!QTest::qWaitFor([&] { return w->Info()->isVisible(); }, CzasNaOkno))
                return;
            // (qWaitForWindowActive would count the main window's activation.)
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == w->Info(); }, CzasNaOkno))
                qWarning("the About box did not become active");
            pokazane = true;
            sprawdz(w->Info());
            // A check that forgot to close the box would leave the click below stuck. The box is
            // therefore closed here, and the test is marked as failed through zostawione.
            if (w->Info()->isVisible()) {
                zostawione = true;
                w->Info()->OKClick();
            }
        });
        // The click blocks until the box has been closed, by the check or by the fallback above.
        QTest::mouseClick(Kontrolka<QPushButton>(*w, "OProgramie"), Qt::LeftButton);
        // True only when all three hold: the box showed, the check itself closed it, and it is
        // hidden afterwards.
        return pokazane && !zostawione && !w->Info()->isVisible();
    }

    // The point is in the widget's own coordinates, which is what the QTest mouse functions take
    // as a position.
    static QPoint Srodek(const QWidget *w) { return w->rect().center(); }

private slots:
    void initTestCase() { PrzygotujTestyOkien(); }
    // Each test gets a new folder, so settings written by one test cannot leak into the next.
    void init() { folder = std::make_unique<FolderTestowy>(); }
    void cleanup()
    {
        // The window goes first, so anything it writes on destruction still finds its folder.
        okno.reset();
        folder.reset();
    }

    // The box already exists, hidden, as soon as the main window is built. Its texts, links, icon
    // and title-bar flags are fixed from the start.
    void tworzoneUkryteZeStalymiTekstami()
    {
        TGlowna *w = Otworz();
        TInfo *info = w->Info();
        QVERIFY(info);
        QCOMPARE(info->objectName(), QStringLiteral("Info"));
        QVERIFY(!info->isVisible());
        QCOMPARE(info->windowTitle(), QStringLiteral("Informacje"));
        QCOMPARE(Kontrolka<QLabel>(*info, "Nazwa")->text(), QStringLiteral("Zaveron"));
        QCOMPARE(Kontrolka<QLabel>(*info, "Wersja")->text(), QStringLiteral("Wersja 1.00"));
        // The author line must equal NotaPrawAutorskich passed through Z1250, not a literal typed
        // into the test.
        QCOMPARE(Kontrolka<QLabel>(*info, "Autor")->text(), Z1250(NotaPrawAutorskich));
        QVERIFY(Kontrolka<QLabel>(*info, "Autor")->text().contains(QStringLiteral("example.com")));
        QCOMPARE(Kontrolka<TRUrllabel>(*info, "mail")->text(), QStringLiteral("autor@example.com"));
        // For both links the target stored in URL is the same string the label displays.
        QCOMPARE(Kontrolka<TRUrllabel>(*info, "mail")->URL(), Kontrolka<TRUrllabel>(*info, "mail")->text());
        QCOMPARE(Kontrolka<TRUrllabel>(*info, "mail")->UrlType(), TRUrllabel::Mail);
        QCOMPARE(Kontrolka<TRUrllabel>(*info, "strona")->text(), QStringLiteral("www.example.com/zaveron"));
        QCOMPARE(Kontrolka<TRUrllabel>(*info, "strona")->URL(), Kontrolka<TRUrllabel>(*info, "strona")->text());
        QCOMPARE(Kontrolka<TRUrllabel>(*info, "strona")->UrlType(), TRUrllabel::Http);
        QCOMPARE(Kontrolka<QPushButton>(*info, "OK")->text(), QStringLiteral("OK"));
        // OK is not the default button. Return still closes the box only because OK holds the
        // focus, which the modal test checks.
        QVERIFY(!Kontrolka<QPushButton>(*info, "OK")->isDefault());
        QCOMPARE(Kontrolka<QLabel>(*info, "Ikonka")->pixmap().size(), QSize(32, 32));
        // The resource image is converted to the pixmap's own format before comparing. Only pixel
        // values count, not the storage format.
        QCOMPARE(Kontrolka<QLabel>(*info, "Ikonka")->pixmap().toImage(),
                 QImage(QStringLiteral(":/Zaveron.png"))
                     .convertToFormat(Kontrolka<QLabel>(*info, "Ikonka")->pixmap().toImage().format()));
        // No title-bar buttons: no close box, no system menu.
        const Qt::WindowFlags flagi = info->windowFlags();
        QVERIFY(flagi & Qt::CustomizeWindowHint);
        QVERIFY(flagi & Qt::WindowTitleHint);
        QVERIFY(!(flagi & Qt::WindowCloseButtonHint));
        QVERIFY(!(flagi & Qt::WindowSystemMenuHint));
        QVERIFY(!(flagi & Qt::WindowMinMaxButtonsHint));
        // Equal minimum and maximum sizes make the box fixed at 230×150.
        QCOMPARE(info->minimumSize(), QSize(230, 150));
        QCOMPARE(info->maximumSize(), QSize(230, 150));
    }

    // On its first showing the box is modal, centred on the main window's frame, and focused on
    // OK. It also blocks input to the main window.
    void modalneWysrodkowaneNaGlownymZaPierwszymRazem()
    {
        TGlowna *w = Otworz(QPoint(300, 200));
        // This snapshot lets the test prove afterwards that the box changed nothing in the main
        // window.
        const QString tekst = Kontrolka<TPoleTekstowe>(*w, "ETekst")->text();
        QRect glowna;
        QPoint pozycja;
        QSize pudelko;
        bool modalne = false, fokus = false, zablokowane = false;
        QVERIFY(PrzyOtwartym([&](TInfo *info) {
            glowna = w->frameGeometry();
            pozycja = info->pos();
            pudelko = info->frameGeometry().size();
            // Both conditions are needed: Qt must report the box as the active modal widget, and
            // the box must flag itself modal.
            modalne = QApplication::activeModalWidget() == info && info->isModal();
            fokus = QApplication::focusWidget() == Kontrolka<QPushButton>(*info, "OK");
            // Clicks on the main window do nothing while the box is open.
            QTest::mouseClick(Kontrolka<QPushButton>(*w, "Generuj"), Qt::LeftButton);
            // Had these clicks reached the main window, HTML would hold generated code and DoIso
            // would be ticked. Both staying untouched is what zablokowane records.
            QTest::mouseClick(Kontrolka<QCheckBox>(*w, "DoIso"), Qt::LeftButton);
            zablokowane = Kontrolka<TPoleTekstowe>(*w, "HTML")->text().isEmpty() &&
                          !Kontrolka<QCheckBox>(*w, "DoIso")->isChecked();
            QTest::keyClick(Kontrolka<QPushButton>(*info, "OK"), Qt::Key_Return); // Enter closes: OK has the focus
        }));
        QVERIFY(modalne);
        QVERIFY(fokus);
        QVERIFY(zablokowane);
        // Centring uses integer halves of the width difference. For instance, a frame at left 300
        // with width 449 and a box width of 234 gives 300 + 215/2 = 300 + 107 = 407.
        const int x = glowna.left() + (glowna.width() - pudelko.width()) / 2;
        const int y = glowna.top() + (glowna.height() - pudelko.height()) / 2;
        QCOMPARE(pozycja, QPoint(x, y));
        // Afterwards the main window is active again and unchanged.
        QVERIFY(QTest::qWaitForWindowActive(w, CzasNaOkno));
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), tekst);
        QVERIFY(Kontrolka<TPoleTekstowe>(*w, "HTML")->text().isEmpty());
        // Krok() must still be 0 after the box is closed.
        QCOMPARE(w->Krok(), 0);
        // No message box was raised anywhere during the test.
        QVERIFY(MessageBox::records().isEmpty());
    }

    // When the centred position would fall off the screen's top-left, the box is clamped to (0,
    // 0).
    void przycinaneDoZeraPrzyLewymGornymRogu()
    {
        // A main window partly off screen makes the centred position negative.
        TGlowna *w = Otworz(QPoint(-150, -80));
        // The sentinel (-1, -1) keeps a check that never ran from passing as (0, 0).
        QPoint pozycja(-1, -1);
        QVERIFY(PrzyOtwartym([&](TInfo *info) {
            pozycja = info->pos();
            info->OKClick();
        }));
        const QRect glowna = w->frameGeometry();
        // The value 234 is taken here as the box's frame width. For instance, with the frame at
        // left -150, any frame width under 534 gives a negative centred x, so the clamp is really
        // exercised.
        QVERIFY(glowna.left() + (glowna.width() - 234) / 2 < 0); // would start left of 0
        // Both coordinates are clamped, not only the one that went negative.
        QCOMPARE(pozycja, QPoint(0, 0));
    }

    // After its first showing, the box keeps whatever position it was left at. It is reused, not
    // rebuilt.
    void zostajeTamGdzieJePozostawiono()
    {
        TGlowna *w = Otworz(QPoint(300, 200));
        TInfo *pierwszy = nullptr;
        QVERIFY(PrzyOtwartym([&](TInfo *info) {
            pierwszy = info;
            info->move(20, 30); // dragged by its title bar
            QTest::mouseClick(Kontrolka<QPushButton>(*info, "OK"), Qt::LeftButton);
        }));
        // Moving the main window would give a different centred position. Seeing (20, 30) again
        // shows that centring happens only the first time.
        w->move(500, 420);
        QPoint pozycja;
        TInfo *drugi = nullptr;
        QVERIFY(PrzyOtwartym([&](TInfo *info) {
            drugi = info;
            pozycja = info->pos();
            QTest::keyClick(Kontrolka<QPushButton>(*info, "OK"), Qt::Key_Space); // Space closes too
        }));
        // Both showings use the very same TInfo object.
        QCOMPARE(drugi, pierwszy);
        QCOMPARE(pozycja, QPoint(20, 30));
        // Only one TInfo was ever created under the main window.
        QCOMPARE(w->findChildren<TInfo *>().size(), 1);
    }

    // Escape leaves the box open, and Tab cycles through OK, the e-mail link and the web link. A
    // focused link opens on a key press without closing the box.
    void escapeNicNieRobiATabDochodziDoLinkow()
    {
        Otworz();
        // While this object lives, the URLs the links try to open are collected in
        // przechwyt.adresy. The test reads them instead of launching anything.
        PrzechwytAdresow przechwyt;
        bool poEscape = false;
        QList<QWidget *> fokus;
        QStringList cele;
        QVERIFY(PrzyOtwartym([&](TInfo *info) {
            QTest::keyClick(Kontrolka<QPushButton>(*info, "OK"), Qt::Key_Escape);
            // Whatever the key posted (a close, a deferred hide) runs before
            // the box is looked at.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // Read only after the posted events have run, so a delayed hide would also be caught.
            poEscape = info->isVisible();
            // Tab goes OK, the e-mail link, the web link, OK again; a focused
            // link opens on Enter or Space and the box stays open.
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                fokus << QApplication::focusWidget();
                if (fokus.last() != Kontrolka<QPushButton>(*info, "OK"))
                    QTest::keyClick(fokus.last(), i == 0 ? Qt::Key_Return : Qt::Key_Space);
            }
            for (const QUrl &adres : przechwyt.adresy)
                cele << adres.toString();
            // Return on OK closes the box, which PrzyOtwartym requires.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }));
        QVERIFY(poEscape);
        TInfo *info = okno->Info();
        QCOMPARE(fokus, (QList<QWidget *>{Kontrolka<TRUrllabel>(*info, "mail"), Kontrolka<TRUrllabel>(*info, "strona"),
                                          Kontrolka<QPushButton>(*info, "OK")}));
        // With MailSubject empty, the mail target still ends in "?Subject=".
        QCOMPARE(cele, (QStringList{QStringLiteral("mailto:autor@example.com?Subject="),
                                    QStringLiteral("http://www.example.com/zaveron")}));
    }

    // A screen reader gets each link's text as its name and its tooltip as its description.
    void linkiMajaNazwyDlaCzytnikowEkranu()
    {
        TGlowna *w = Otworz();
        const struct
        {
            QWidget *kontrolka;
            QString nazwa;
            QString opis;
        } oczekiwane[] = {
            {Kontrolka<TRUrllabel>(*w->Info(), "mail"), QStringLiteral("autor@example.com"),
             QStringLiteral("Napisz do mnie")},
            {Kontrolka<TRUrllabel>(*w->Info(), "strona"), QStringLiteral("www.example.com/zaveron"),
             QStringLiteral("Odwiedź moją stronę")},
            {Kontrolka<QPushButton>(*w->Info(), "OK"), QStringLiteral("OK"), QString()},
        };
        for (const auto &o : oczekiwane) {
            QAccessibleInterface *dostep = QAccessible::queryAccessibleInterface(o.kontrolka);
            QVERIFY(dostep);
            QCOMPARE(dostep->text(QAccessible::Name), o.nazwa);
            // OK has no description to compare, so only its name and focusability are checked.
            if (!o.opis.isEmpty())
                QCOMPARE(dostep->text(QAccessible::Description), o.opis);
            QVERIFY(dostep->state().focusable);
        }
    }

    // Clicking each link opens its target, and the box stays open and modal.
    void linkiOtwierajaSwojeCele()
    {
        Otworz();
        PrzechwytAdresow przechwyt;
        QStringList cele;
        bool otwarteDalej = false, modalneDalej = false;
        QVERIFY(PrzyOtwartym([&](TInfo *info) {
            // The click lands at the centre of the label, so the press and the release both fall
            // inside it.
            QTest::mouseClick(Kontrolka<TRUrllabel>(*info, "mail"), Qt::LeftButton, Qt::NoModifier,
                              Srodek(Kontrolka<TRUrllabel>(*info, "mail")));
            QTest::mouseClick(Kontrolka<TRUrllabel>(*info, "strona"), Qt::LeftButton, Qt::NoModifier,
                              Srodek(Kontrolka<TRUrllabel>(*info, "strona")));
            for (const QUrl &adres : przechwyt.adresy)
                cele << adres.toString();
            // Opening the links must not close the box or take its modality away.
            otwarteDalej = info->isVisible();
            modalneDalej = QApplication::activeModalWidget() == info;
            info->OKClick();
        }));
        QCOMPARE(cele, (QStringList{QStringLiteral("mailto:autor@example.com?Subject="),
                                    QStringLiteral("http://www.example.com/zaveron")}));
        QVERIFY(otwarteDalej);
        QVERIFY(modalneDalej);
    }

    // A link opens only when the left button is released over it.
    void linkOtwieraSieTylkoPoPuszczeniuNadNim()
    {
        Otworz();
        PrzechwytAdresow przechwyt;
        int poZjechaniu = -1, poPrawym = -1, poPodwojnym = -1;
        QVERIFY(PrzyOtwartym([&](TInfo *info) {
            QTest::mousePress(Kontrolka<TRUrllabel>(*info, "mail"), Qt::LeftButton, Qt::NoModifier,
                              Srodek(Kontrolka<TRUrllabel>(*info, "mail")));
            // The release at (-10, -10) in local coordinates lies outside the label, so the press
            // is dropped.
            QTest::mouseRelease(Kontrolka<TRUrllabel>(*info, "mail"), Qt::LeftButton, Qt::NoModifier, QPoint(-10, -10));
            poZjechaniu = static_cast<int>(przechwyt.adresy.size());
            // A right click opens nothing.
            QTest::mouseClick(Kontrolka<TRUrllabel>(*info, "mail"), Qt::RightButton, Qt::NoModifier,
                              Srodek(Kontrolka<TRUrllabel>(*info, "mail")));
            poPrawym = static_cast<int>(przechwyt.adresy.size());
            // The counter is still 0 before this line, so a count of 1 afterwards means the double
            // click opened the link exactly once.
            QTest::mouseDClick(Kontrolka<TRUrllabel>(*info, "strona"), Qt::LeftButton, Qt::NoModifier,
                               Srodek(Kontrolka<TRUrllabel>(*info, "strona")));
            poPodwojnym = static_cast<int>(przechwyt.adresy.size());
            info->OKClick();
        }));
        QCOMPARE(poZjechaniu, 0);
        QCOMPARE(poPrawym, 0);
        QCOMPARE(poPodwojnym, 1); // a double click opens the link once
    }

    // Hovering a link turns it purple, and leaving turns it blue. Moving straight from one link to
    // the other switches both, and the underline stays throughout.
    void linkiFioletowePoWejsciuNiebieskiePoWyjsciu()
    {
        Otworz();
        QColor przedWejsciem, poWejsciu, poWyjsciu, drugiPoWejsciu;
        bool podkreslone = true;
        QVERIFY(PrzyOtwartym([&](TInfo *info) {
            // The pointer starts over OK, so the next move is a real entry into the mail link.
            QTest::mouseMove(Kontrolka<QPushButton>(*info, "OK"));
            przedWejsciem = Kontrolka<TRUrllabel>(*info, "mail")->Kolor();
            QTest::mouseMove(Kontrolka<TRUrllabel>(*info, "mail"), Srodek(Kontrolka<TRUrllabel>(*info, "mail")));
            poWejsciu = Kontrolka<TRUrllabel>(*info, "mail")->Kolor();
            podkreslone = podkreslone && Kontrolka<TRUrllabel>(*info, "mail")->font().underline();
            QTest::mouseMove(Kontrolka<TRUrllabel>(*info, "strona"), Srodek(Kontrolka<TRUrllabel>(*info, "strona")));
            // Entering strona is also leaving mail, so mail must be blue again.
            poWyjsciu = Kontrolka<TRUrllabel>(*info, "mail")->Kolor();
            drugiPoWejsciu = Kontrolka<TRUrllabel>(*info, "strona")->Kolor();
            podkreslone = podkreslone && Kontrolka<TRUrllabel>(*info, "mail")->font().underline() &&
                          Kontrolka<TRUrllabel>(*info, "strona")->font().underline();
            QTest::mouseMove(Kontrolka<QPushButton>(*info, "OK"));
            info->OKClick();
        }));
        // The box's links use ActiveColor (128, 0, 128), not the red that a bare TRUrllabel
        // defaults to.
        QCOMPARE(przedWejsciem, QColor(0, 0, 255));
        QCOMPARE(poWejsciu, QColor(128, 0, 128));
        QCOMPARE(poWyjsciu, QColor(0, 0, 255));
        QCOMPARE(drugiPoWejsciu, QColor(128, 0, 128));
        QVERIFY(podkreslone);
    }

    void wlasciwosciLinkowWOknieInformacji()
    {
        TGlowna *w = Otworz();
        for (TRUrllabel *link :
             {Kontrolka<TRUrllabel>(*w->Info(), "mail"), Kontrolka<TRUrllabel>(*w->Info(), "strona")}) {
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
            // The focus policy is TabFocus, so the links take focus from the keyboard only.
            QCOMPARE(link->focusPolicy(), Qt::TabFocus); // reachable with Tab, not by a click
            QVERIFY(link->DetectMouse());
            QCOMPARE(link->ActiveColor(), QColor(128, 0, 128));
            QCOMPARE(link->Kolor(), QColor(0, 0, 255));
            QVERIFY(link->font().underline());
            // This empty MailSubject is why mail targets end in "?Subject=" with nothing after it.
            QCOMPARE(link->MailSubject(), QString());
            QCOMPARE(link->CustomUrlType(), QString());
            QVERIFY(!link->autoFillBackground()); // the panel shows through
        }
        QCOMPARE(Kontrolka<TRUrllabel>(*w->Info(), "mail")->toolTip(), QStringLiteral("Napisz do mnie"));
        QCOMPARE(Kontrolka<TRUrllabel>(*w->Info(), "strona")->toolTip(), QStringLiteral("Odwiedź moją stronę"));
        // Only OK and the links take the focus.
        for (QWidget *dziecko : w->Info()->findChildren<QWidget *>())
            if (dziecko != Kontrolka<QPushButton>(*w->Info(), "OK") &&
                dziecko != Kontrolka<TRUrllabel>(*w->Info(), "mail") &&
                dziecko != Kontrolka<TRUrllabel>(*w->Info(), "strona"))
                QCOMPARE(dziecko->focusPolicy(), Qt::NoFocus);
    }

    // ---- TRUrllabel on its own ----

    void etykietaUrlDomyslneICele()
    {
        // A bare TRUrllabel shows the defaults and how Cel builds a target from UrlType and URL.
        TRUrllabel link;
        QVERIFY(link.DetectMouse());
        QCOMPARE(link.UrlType(), TRUrllabel::Http);
        QCOMPARE(link.ActiveColor(), QColor(255, 0, 0));
        QCOMPARE(link.Kolor(), QColor(0, 0, 255));
        QVERIFY(link.font().underline());
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
        // The URL has a space, a non-ASCII letter, "?" and "&". The results below show that Cel
        // joins a prefix and the URL as is.
        link.setURL(QStringLiteral("a b/ż?x&y"));
        QCOMPARE(link.Cel(), QStringLiteral("http://a b/ż?x&y")); // nothing escaped
        link.setUrlType(TRUrllabel::Mail);
        link.setMailSubject(QStringLiteral("Temat"));
        // For Mail, "?Subject=" and the subject are appended even though the URL already contains
        // "?".
        QCOMPARE(link.Cel(), QStringLiteral("mailto:a b/ż?x&y?Subject=Temat"));
        link.setUrlType(TRUrllabel::Ftp);
        QCOMPARE(link.Cel(), QStringLiteral("ftp://a b/ż?x&y"));
        link.setUrlType(TRUrllabel::Custom);
        // For Custom, the prefix is CustomUrlType exactly as given, so it must bring its own
        // separator.
        link.setCustomUrlType(QStringLiteral("news:"));
        QCOMPARE(link.Cel(), QStringLiteral("news:a b/ż?x&y"));
        // The published properties, in their order.
        const QMetaObject *meta = link.metaObject();
        QStringList nazwy;
        // Starting at propertyOffset lists only the properties TRUrllabel declares itself, in
        // declaration order, and leaves out those inherited from QLabel.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            nazwy << QString::fromLatin1(meta->property(i).name());
        QCOMPARE(nazwy, (QStringList{QStringLiteral("DetectMouse"), QStringLiteral("UrlType"), QStringLiteral("URL"),
                                     QStringLiteral("CustomUrlType"), QStringLiteral("ActiveColor"),
                                     QStringLiteral("MailSubject")}));
        const QMetaEnum typy = QMetaEnum::fromType<TRUrllabel::TUrlType>();
        // There are four keys; only the first and the last are checked by index.
        QCOMPARE(typy.keyCount(), 4);
        QCOMPARE(QString::fromLatin1(typy.key(0)), QStringLiteral("Http"));
        QCOMPARE(QString::fromLatin1(typy.key(3)), QStringLiteral("Custom"));
    }

    // Enter and leave signals, and the colour swap, on a plain window outside the About box.
    void etykietaUrlWejscieIWyjscie()
    {
        QWidget okno;
        okno.resize(200, 100);
        // The label is parented to okno, which deletes it when the test returns.
        auto *link = new TRUrllabel(&okno);
        link->setText(QStringLiteral("link"));
        link->setGeometry(10, 10, 60, 13);
        // This label is a spot to rest the pointer that lies clear of the link.
        auto *obok = new QLabel(QStringLiteral("obok"), &okno);
        obok->setGeometry(100, 50, 60, 13);
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno, CzasNaOkno));
        QSignalSpy wejscia(link, &TRUrllabel::OnMouseEnter);
        QSignalSpy wyjscia(link, &TRUrllabel::OnMouseLeave);
        // The pointer starts on obok, so the next move is a single entry into the link.
        QTest::mouseMove(obok);
        QTest::mouseMove(link, QPoint(5, 5));
        QCOMPARE(link->Kolor(), QColor(255, 0, 0)); // ActiveColor, red by default
        QTest::mouseMove(obok);
        QCOMPARE(link->Kolor(), QColor(0, 0, 255));
        // One round trip gives exactly one entry and one leave.
        QCOMPARE(wejscia.size(), 1);
        QCOMPARE(wyjscia.size(), 1);
        // Without DetectMouse the colour stays.
        link->setDetectMouse(false);
        QTest::mouseMove(link, QPoint(5, 5));
        QCOMPARE(link->Kolor(), QColor(0, 0, 255));
        QTest::mouseMove(obok);
    }
};

QTEST_MAIN(InfoTest)
#include "InfoTest.moc"
