// The layouts of both windows: every control at its place and size,
// the fonts, the window settings, and nothing clipped or overlapping.
#include "ui/qt/Wyglad.h"

#include "ui/qt/Glowny.h"
#include "ui/qt/Informacje.h"
#include "ui/qt/MessageBox.h"
#include "ui/qt/PoleKroku.h"
#include "ui/qt/PoleTekstowe.h"
#include "ui/qt/RUrllabel.h"

#include "Okna.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QtTest>

#include <limits>
#include <memory>

namespace {
// Expected geometry of one named control, relative to its named parent.
struct Miejsce
{
    const char *nazwa;
    const char *rodzic;
    // The y and the height are always checked. The x is skipped when wysrodkowany is set, and the
    // width is skipped when wedlugNapisu is set.
    QRect prostokat;
    bool wedlugNapisu;         // a label sized to its caption: its width follows the text
    bool wysrodkowany = false; // centred in its parent: its left follows the width
};

// Where each control of the main window stands.
const Miejsce MiejscaGlownej[] = {
    {"GDane", "Glowna", {8, 8, 209, 144}, false},       {"Ltekst", "GDane", {8, 16, 74, 13}, true},
    {"LAdres", "GDane", {8, 56, 57, 13}, true},         {"LTemat", "GDane", {8, 96, 51, 13}, true},
    {"ETekst", "GDane", {8, 32, 193, 21}, false},       {"EAdres", "GDane", {8, 72, 193, 21}, false},
    {"ETemat", "GDane", {8, 112, 193, 21}, false},      {"GKod", "Glowna", {8, 159, 425, 49}, false},
    {"HTML", "GKod", {8, 18, 409, 21}, false},          {"GOpcje", "Glowna", {224, 8, 209, 144}, false},
    {"LZakodujCo", "GOpcje", {16, 116, 125, 13}, true}, {"Linia", "GOpcje", {8, 100, 193, 9}, false},
    {"DoIso", "GOpcje", {16, 24, 169, 17}, false},      {"SzyfrujTresc", "GOpcje", {16, 48, 145, 17}, false},
    {"Java", "GOpcje", {16, 72, 121, 17}, false},       {"KodujCo", "GOpcje", {152, 112, 41, 22}, false},
    {"Generuj", "Glowna", {8, 216, 65, 25}, false},     {"Testuj", "Glowna", {80, 216, 65, 25}, false},
    {"Kopiuj", "Glowna", {152, 216, 65, 25}, false},    {"OProgramie", "Glowna", {224, 216, 65, 25}, false},
    {"Pomoc", "Glowna", {296, 216, 65, 25}, false},     {"Zamknij", "Glowna", {368, 216, 65, 25}, false},
};

// Where each control of the About box stands (the links are centred in their
// panel).
const Miejsce MiejscaInfo[] = {
    {"Wersja", "Info", {162, 14, 57, 13}, true},      {"Autor", "Info", {56, 32, 164, 13}, true},
    {"Nazwa", "Info", {56, 6, 91, 24}, true},         {"RamkaIkonki", "Info", {8, 8, 37, 37}, false},
    {"Ikonka", "RamkaIkonki", {2, 2, 32, 32}, false}, {"Ramka", "Info", {8, 56, 217, 49}, false},
    {"mail", "Ramka", {55, 8, 106, 13}, true, true},  {"strona", "Ramka", {27, 24, 163, 13}, true, true},
    {"OK", "Info", {82, 116, 65, 25}, false},
};

// The width a widget needs to show its caption whole, or 0.
int PotrzebnaSzerokosc(QWidget *w)
{
    // A label needs the advance of its text alone.
    if (auto *etykieta = qobject_cast<QLabel *>(w))
        return etykieta->fontMetrics().horizontalAdvance(etykieta->text());
    // A checkbox needs the left edge of its contents rect, which covers the indicator and the gap,
    // plus the advance of its text.
    if (auto *pole = qobject_cast<QCheckBox *>(w)) {
        QStyleOptionButton opcja;
        opcja.initFrom(pole);
        opcja.text = pole->text();
        const QRect tresc = pole->style()->subElementRect(QStyle::SE_CheckBoxContents, &opcja, pole);
        return pole->fontMetrics().horizontalAdvance(pole->text()) + tresc.left();
    }
    if (auto *przycisk = qobject_cast<QPushButton *>(w))
        return przycisk->fontMetrics().horizontalAdvance(przycisk->text()) + 2; // inside the frame
    if (auto *grupa = qobject_cast<QGroupBox *>(w))
        return 8 + grupa->fontMetrics().horizontalAdvance(grupa->title()) + 4 + 8;
    // Other widgets report 0, so the width check always passes for them.
    return 0;
}
} // namespace

// Compares both windows against the layout tables, font and style expectations. Init builds and
// shows a fresh main window for each test, and cleanup tears it down before its folder.
class WygladTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FolderTestowy> folder;
    std::unique_ptr<TGlowna> okno;

    // Walks the half-open range [od, do_), the form std::begin and std::end give.
    void SprawdzMiejsca(QWidget *korzen, const Miejsce *od, const Miejsce *do_)
    {
        for (const Miejsce *m = od; m != do_; ++m) {
            // findChild searches the whole tree, so each name must be unique under korzen.
            auto *w = korzen->findChild<QWidget *>(QString::fromLatin1(m->nazwa));
            QVERIFY2(w, m->nazwa);
            QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(m->rodzic));
            // A centred control's x follows its width, so only its centring is checked, in a
            // separate test.
            if (!m->wysrodkowany)
                QCOMPARE(w->x(), m->prostokat.x());
            QCOMPARE(w->y(), m->prostokat.y());
            QCOMPARE(w->height(), m->prostokat.height());
            // A label sized to its caption must be exactly as wide as its sizeHint, whatever font
            // is in use.
            if (m->wedlugNapisu)
                QCOMPARE(w->width(), w->sizeHint().width());
            else
                QCOMPARE(w->width(), m->prostokat.width());
        }
    }

    // Every caption fits its control, every control lies inside its parent
    // (group boxes: below the caption), and no two siblings overlap.
    void SprawdzNicNieUciete(QWidget *rodzic)
    {
        // Only direct children are taken here; the recursion below descends one level at a time.
        const QList<QWidget *> dzieci = rodzic->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : dzieci) {
            // Separate windows, such as the About box under the main window, and unnamed helper
            // widgets are skipped. The About box is checked in its own call.
            if (w->isWindow() || w->objectName().isEmpty())
                continue;
            const QByteArray nazwa = w->objectName().toLatin1();
            QVERIFY2(w->width() >= PotrzebnaSzerokosc(w), nazwa +
                                                              " clips its caption: " + QByteArray::number(w->width()) +
                                                              " < " + QByteArray::number(PotrzebnaSzerokosc(w)));
            // A label must be at least as tall as the smaller of the font height and 13. For
            // instance, a 16-pixel font still needs only 13.
            if (auto *etykieta = qobject_cast<QLabel *>(w); etykieta && !etykieta->text().isEmpty())
                QVERIFY2(w->height() >= qMin(etykieta->fontMetrics().height(), 13), nazwa);
            QVERIFY2(rodzic->rect().contains(w->geometry()), nazwa + " leaves its parent");
            // Inside a group box, a child must start below the caption, whose height is taken as
            // the font height.
            if (auto *grupa = qobject_cast<QGroupBox *>(rodzic))
                QVERIFY2(w->y() >= grupa->fontMetrics().height(), nazwa + " covers the caption");
            // Every pair of named siblings is tested, each pair once from each side.
            for (QWidget *inny : dzieci) {
                if (inny == w || inny->isWindow() || inny->objectName().isEmpty())
                    continue;
                QVERIFY2(!w->geometry().intersects(inny->geometry()),
                         nazwa + " overlaps " + inny->objectName().toLatin1());
            }
            SprawdzNicNieUciete(w);
        }
    }

private slots:
    void initTestCase() { PrzygotujTestyOkien(); }
    void init()
    {
        folder = std::make_unique<FolderTestowy>();
        // The window gets the test folder's path, and the tests wait until it is exposed so
        // geometry and fonts are settled.
        okno = std::make_unique<TGlowna>(folder->Sciezka());
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(okno.get(), CzasNaOkno));
    }
    void cleanup()
    {
        okno.reset();
        folder.reset();
    }

    void stalyRozmiarIWlasciwosciOknaGlownego()
    {
        TGlowna *w = okno.get();
        // Equal size, minimum and maximum make the main window fixed at 441×248.
        QCOMPARE(w->size(), QSize(441, 248));
        QCOMPARE(w->minimumSize(), QSize(441, 248));
        QCOMPARE(w->maximumSize(), QSize(441, 248));
        const Qt::WindowFlags flagi = w->windowFlags();
        // The window keeps its close button and system menu but has no minimise or maximise
        // buttons.
        QVERIFY(flagi & Qt::CustomizeWindowHint);
        QVERIFY(flagi & Qt::WindowCloseButtonHint);
        QVERIFY(flagi & Qt::WindowSystemMenuHint);
        QVERIFY(!(flagi & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flagi & Qt::WindowMaximizeButtonHint));
        QVERIFY(!w->windowIcon().isNull());
        // No default button.
        for (QPushButton *przycisk : w->findChildren<QPushButton *>())
            QVERIFY(!przycisk->isDefault());
        // The code field on the button face.
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->palette().color(QPalette::Base),
                 w->palette().color(QPalette::Button));
        // The code field is read-only and has AutoSelect set.
        QVERIFY(Kontrolka<TPoleTekstowe>(*w, "HTML")->isReadOnly());
        QVERIFY(Kontrolka<TPoleTekstowe>(*w, "HTML")->AutoSelect());
        for (TPoleTekstowe *pole : {Kontrolka<TPoleTekstowe>(*w, "ETekst"), Kontrolka<TPoleTekstowe>(*w, "EAdres"),
                                    Kontrolka<TPoleTekstowe>(*w, "ETemat")}) {
            QVERIFY(!pole->AutoSelect());
            // The maximum int is the line edit's "no limit" value.
            QCOMPARE(pole->maxLength(), std::numeric_limits<int>::max()); // no limit
        }
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "HTML")->maxLength(), std::numeric_limits<int>::max());
        // Two characters are enough for the range 0 to 10 checked below.
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->maxLength(), 2);
        QVERIFY(!Kontrolka<TPoleKroku>(*w, "KodujCo")->AutoSelect());
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->MinValue(), 0);
        QCOMPARE(Kontrolka<TPoleKroku>(*w, "KodujCo")->MaxValue(), 10);
        // The arrow buttons stand at the right end of the step field.
        for (QToolButton *strzalka : {Kontrolka<TPoleKroku>(*w, "KodujCo")->StrzalkaWGore(),
                                      Kontrolka<TPoleKroku>(*w, "KodujCo")->StrzalkaWDol()}) {
            // Both arrows must lie inside the field and in its right half.
            QVERIFY(Kontrolka<TPoleKroku>(*w, "KodujCo")->rect().contains(strzalka->geometry()));
            QVERIFY(strzalka->x() > Kontrolka<TPoleKroku>(*w, "KodujCo")->width() / 2);
        }
    }

    void kontrolkiOknaGlownegoStojaWedlugTabeli()
    {
        // Runs the whole main-window table, then checks the captions.
        SprawdzMiejsca(okno.get(), std::begin(MiejscaGlownej), std::end(MiejscaGlownej));
        QCOMPARE(Kontrolka<QGroupBox>(*okno, "GDane")->title(), QStringLiteral("Dane"));
        QCOMPARE(Kontrolka<QGroupBox>(*okno, "GOpcje")->title(), QStringLiteral("Opcje"));
        QCOMPARE(Kontrolka<QGroupBox>(*okno, "GKod")->title(), QStringLiteral("Wygenerowany kod HTML"));
        QCOMPARE(Kontrolka<QLabel>(*okno, "Ltekst")->text(), QStringLiteral("Treść odyłacza"));
        QCOMPARE(Kontrolka<QLabel>(*okno, "LAdres")->text(), QStringLiteral("Adres e-mail"));
        QCOMPARE(Kontrolka<QLabel>(*okno, "LTemat")->text(), QStringLiteral("Temat listu"));
        QCOMPARE(Kontrolka<QLabel>(*okno, "LZakodujCo")->text(), QStringLiteral("Szyfruj znaki w adresie co:"));
        QCOMPARE(Kontrolka<QCheckBox>(*okno, "DoIso")->text(), QStringLiteral("Konwertuj znaki na ISO-8859-2"));
        QCOMPARE(Kontrolka<QCheckBox>(*okno, "SzyfrujTresc")->text(), QStringLiteral("Zaszyfruj treść odsyłacza"));
        QCOMPARE(Kontrolka<QCheckBox>(*okno, "Java")->text(), QStringLiteral("Używaj Java Scriptu"));
        QCOMPARE(Kontrolka<QPushButton>(*okno, "OProgramie")->text(), QStringLiteral("O programie"));
        QCOMPARE(Kontrolka<QPushButton>(*okno, "Zamknij")->text(), QStringLiteral("Zamknij"));
    }

    void kontrolkiOknaInformacjiStojaWedlugTabeli()
    {
        TInfo *info = okno->Info();
        SprawdzMiejsca(info, std::begin(MiejscaInfo), std::end(MiejscaInfo));
        // The box's size is checked on its own, apart from the table.
        QCOMPARE(info->size(), QSize(230, 150));
        // OK is centred, and so are the links in their panel (x = 108 of 217).
        QVERIFY(qAbs(Kontrolka<QPushButton>(*info, "OK")->x() * 2 + Kontrolka<QPushButton>(*info, "OK")->width() -
                     230) <= 1);
        // The links' centre sits at 108. For instance, mail gives 55 + 106/2 = 108, and strona
        // gives 27 + 163/2 = 27 + 81 = 108.
        for (TRUrllabel *link : {Kontrolka<TRUrllabel>(*info, "mail"), Kontrolka<TRUrllabel>(*info, "strona")})
            QVERIFY(qAbs(link->x() + link->width() / 2 - 108) <= 1);
    }

    void czcionkaMsSansSerifWszedzie()
    {
        for (QWidget *w : {static_cast<QWidget *>(okno.get()), static_cast<QWidget *>(okno->Info())}) {
            const QFontInfo czcionka(w->font());
            // QFontInfo reports the resolved font, so this checks the size actually used, not only
            // the one requested.
            QCOMPARE(czcionka.pixelSize(), 11);
            QVERIFY(!czcionka.italic());
            QVERIFY(!czcionka.bold());
            // The first family in the requested family list must match.
            QCOMPARE(w->font().families().first(), QStringLiteral("MS Sans Serif"));
        }
        // Every control takes the window's font; Nazwa has its own, 19 pixels.
        for (QWidget *w : okno->findChildren<QWidget *>()) {
            // The About box and its children are skipped because Nazwa there uses 19 pixels.
            if (w == okno->Info() || okno->Info()->isAncestorOf(w))
                continue;
            QCOMPARE(QFontInfo(w->font()).pixelSize(), 11);
        }
        QCOMPARE(QFontInfo(Kontrolka<QLabel>(*okno->Info(), "Nazwa")->font()).pixelSize(), 19);
        // The link keeps the 11-pixel size despite its underline.
        QCOMPARE(QFontInfo(Kontrolka<TRUrllabel>(*okno->Info(), "mail")->font()).pixelSize(), 11);
    }

    void nicNieUcieteNicNieZachodzi()
    {
        // Both windows are checked, because the About box is skipped as a separate window during
        // the main window's walk.
        SprawdzNicNieUciete(okno.get());
        SprawdzNicNieUciete(okno->Info());
    }

    void ikonaIndeksowana32x32()
    {
        const QImage ikona(QStringLiteral(":/Zaveron.png"));
        QCOMPARE(ikona.size(), QSize(32, 32));
        // The icon must be 32×32 and indexed with 8 bits, so it has at most 256 colours.
        QCOMPARE(ikona.format(), QImage::Format_Indexed8);
        QVERIFY(ikona.colorCount() <= 256);
        QVERIFY(!okno->windowIcon().isNull());
        QVERIFY(!okno->Info()->windowIcon().isNull());
    }

    void ramkiPaneliILiniaWypukla()
    {
        auto *ramkaIkonki = Kontrolka<TPanel>(*okno->Info(), "RamkaIkonki");
        // The icon frame is raised outside and lowered inside; the link panel is the reverse.
        QCOMPARE(ramkaIkonki->BevelOuter(), TPanel::Podniesiony);
        QCOMPARE(ramkaIkonki->BevelInner(), TPanel::Obnizony);
        QCOMPARE(Kontrolka<TPanel>(*okno->Info(), "Ramka")->BevelOuter(), TPanel::Obnizony);
        QCOMPARE(Kontrolka<TPanel>(*okno->Info(), "Ramka")->BevelInner(), TPanel::Podniesiony);
        // The raised line: light along the top edge, dark under it.
        const QImage obraz = Kontrolka<TLinia>(*okno, "Linia")->grab().toImage();
        // Rows 0 and 1 are sampled in the middle column: light on top and dark below make the line
        // look raised.
        QCOMPARE(obraz.pixel(obraz.width() / 2, 0), okno->palette().color(QPalette::Light).rgb());
        QCOMPARE(obraz.pixel(obraz.width() / 2, 1), okno->palette().color(QPalette::Dark).rgb());
    }
};

QTEST_MAIN(WygladTest)
#include "WygladTest.moc"
