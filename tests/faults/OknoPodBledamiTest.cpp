// The window when its files cannot be written (a read-only test page, a
// full disk): the error box that the user sees, the old file kept, and the
// program still at work afterwards. Each case runs in a child process of
// its own (ProcesOkna.h).

#include "ui/qt/Glowny.h"
#include "ui/qt/MessageBox.h"
#include "ui/qt/PoleTekstowe.h"

#include "MalyDysk.h"
#include "Okna.h"
#include "ProcesOkna.h"
#include "TymczasowyFolder.h"
#include "Uprawnienia.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QtTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// One line per fact, so that the parent can compare them one by one.
std::string Wiersze(const QStringList &wiersze) { return wiersze.join(QChar('\n')).toStdString(); }

// Splits the child's text back into the lines that Wiersze joined; an empty text still gives one
// empty line, so the size checks count it as a line.
QStringList Podziel(const std::string &tekst) { return QString::fromStdString(tekst).split(QChar('\n')); }

// Describes each message box recorded since the last call, in order, as "error: title: text" for a
// Critical icon and "information: ..." for any other, joined by " / ". With no box it returns an
// empty string, which the megabyte test expects as an empty line.
QString Skrzynki()
{
    QStringList opisy;
    for (const MessageBox::Record &skrzynka : MessageBox::records())
        opisy << (skrzynka.icon == MessageBox::Critical ? "error: " : "information: ") + skrzynka.title + ": " +
                     skrzynka.text;
    // Clearing here means a later call, and DzialaDalej's records().isEmpty() check, see only
    // boxes raised after this point; DzialaDalej must therefore come after Skrzynki.
    MessageBox::clearRecords();
    return opisy.join(" / ");
}

// The program is still at work: Generate and Copy run as ever.
QString DzialaDalej(TGlowna &okno)
{
    // Generate has to run before Copy, so that the HTML field holds code for the clipboard
    // comparison below.
    QTest::mouseClick(Kontrolka<QPushButton>(okno, "Generuj"), Qt::LeftButton);
    QTest::mouseClick(Kontrolka<QPushButton>(okno, "Kopiuj"), Qt::LeftButton);
    // All four facts must hold: the window is visible, the HTML is not empty, the clipboard
    // matches it, and the two clicks raised no new box.
    const bool dziala = okno.isVisible() && !Kontrolka<TPoleTekstowe>(okno, "HTML")->text().isEmpty() &&
                        QApplication::clipboard()->text() == Kontrolka<TPoleTekstowe>(okno, "HTML")->text() &&
                        MessageBox::records().isEmpty();
    return dziala ? "still at work" : "stopped working";
}

} // namespace

// The page is made 0444 inside a 0755 folder, so that a child running without root cannot write
// it.
TEST(OknoPodBledami, StronaTestowaTylkoDoOdczytuPokazujeBladINieOtwieraStrony)
{
    TymczasowyFolder folder;
    const std::string strona = folder / "test.htm";
    const std::string stara = "<html>\r\n\r\n<p>stara</p>\r\n\r\n</html>\r\n";
    Zapisz(strona, stara);
    ::chmod(strona.c_str(), 0444);
    DajNieuprzywilejowanemu(strona);
    ::chmod(folder.Sciezka().c_str(), 0755);
    DajNieuprzywilejowanemu(folder.Sciezka());

    // The first argument asks for an unprivileged child. The probe comes first: if the page can
    // still be written, the child reports "NOT REFUSED" with the probe's text, and the error
    // checks below are not run.
    const auto wynik = WProcesieOkna(true, [&]() -> std::string {
        if (const std::string sonda = SondaPlikuBezZapisu(strona); !sonda.empty())
            return "NOT REFUSED: " + sonda;
        MessageBox::setTestMode(true);
        // The count of powloka.adresy is reported as the number of pages opened; after a failed
        // write the test expects 0.
        PrzechwytAdresow powloka;
        TGlowna okno(folder.Sciezka());
        okno.show();
        QTest::mouseClick(Kontrolka<QPushButton>(okno, "Generuj"), Qt::LeftButton);
        // Testuj writes the test page, so this is where the refused write and the error box must
        // appear.
        QTest::mouseClick(Kontrolka<QPushButton>(okno, "Testuj"), Qt::LeftButton);
        const QString skrzynki = Skrzynki();
        return Wiersze({skrzynki, QString::number(powloka.adresy.size()) + " pages opened", DzialaDalej(okno)});
    });
    // WProcesieOkna gives no value when the rights cannot be dropped; as root the write would then
    // succeed, so the test is skipped.
    if (!wynik)
        GTEST_SKIP() << "cannot run as the unprivileged user here, so the write would not really fail";
    ASSERT_FALSE(wynik->starts_with("NOT REFUSED")) << *wynik;
    const QStringList wiersze = Podziel(*wynik);
    ASSERT_EQ(wiersze.size(), 3) << *wynik;
    EXPECT_EQ(wiersze[0].toStdString(), "error: Zaveron: Cannot create file " + strona + ".");
    EXPECT_EQ(wiersze[1].toStdString(), "0 pages opened");
    EXPECT_EQ(wiersze[2].toStdString(), "still at work");
    // Checked in the parent once the child has ended: the old page must be byte for byte as
    // written above.
    EXPECT_EQ(Czytaj(strona), stara);
}

// The settings file and the window are made before the disk is filled, so that the start-up and
// the old file see a disk with room.
TEST(OknoPodBledami, PelnyDyskPrzyTesciePrzyZamykaniuPokazujeBladIZostawiaUstawienia)
{
    const std::string stare = "[Dane]\r\nTekst=stary\r\n; kept as it is\r\n";
    const auto wynik = NaMalymDysku([&](const std::string &folder) -> std::string {
        Zapisz(folder + "Zaveron.ini", stare);
        // NaMalymDysku runs the step in a bare child, so the QApplication is made here, unlike in
        // WProcesieOkna.
        UtworzAplikacje();
        MessageBox::setTestMode(true);
        PrzechwytAdresow powloka;
        TGlowna okno(folder);
        okno.show();
        // ZapelnijDysk returns empty only when a further write really fails; otherwise the child
        // reports "NOT FULL".
        if (const std::string pelny = ZapelnijDysk(folder); !pelny.empty())
            return "NOT FULL: " + pelny;
        // 3000 characters make the settings larger than the old file, so saving them needs space
        // the full disk lacks.
        Kontrolka<TPoleTekstowe>(okno, "ETekst")->setText(QString(3000, QChar('t')));
        QTest::mouseClick(Kontrolka<QPushButton>(okno, "Generuj"), Qt::LeftButton);
        QTest::mouseClick(Kontrolka<QPushButton>(okno, "Testuj"), Qt::LeftButton);
        const QString przyTescie = Skrzynki();
        // close() returning false, and "open" below, is the expected result when the save on
        // closing fails.
        const bool zamkniete = okno.close();
        const QString przyZamykaniu = Skrzynki();
        // The child's folder comes back as the first line, because only it knows the path; the
        // parent builds the expected "Unable to write to" message from it.
        return Wiersze({folder.c_str(), przyTescie, QString::number(powloka.adresy.size()) + " pages opened",
                        przyZamykaniu, zamkniete ? "closed" : "open",
                        Czytaj(folder + "Zaveron.ini") == stare ? "settings kept" : "settings changed",
                        DzialaDalej(okno)});
    });
    if (const auto *bez = std::get_if<BezMalegoDysku>(&wynik))
        GTEST_SKIP() << "no small tmpfs can be mounted here, so the disk cannot be made full: " << bez->Powod;
    const std::string &tekst = std::get<std::string>(wynik);
    ASSERT_FALSE(tekst.starts_with("NOT FULL")) << tekst;
    const QStringList wiersze = Podziel(tekst);
    ASSERT_EQ(wiersze.size(), 7) << tekst;
    const std::string folder = wiersze[0].toStdString();
    EXPECT_EQ(wiersze[1].toStdString(), "error: Zaveron: Stream write error.");
    EXPECT_EQ(wiersze[2].toStdString(), "0 pages opened");
    EXPECT_EQ(wiersze[3].toStdString(), "error: Zaveron: Unable to write to " + folder + "Zaveron.ini.");
    EXPECT_EQ(wiersze[4].toStdString(), "open");
    EXPECT_EQ(wiersze[5].toStdString(), "settings kept");
    EXPECT_EQ(wiersze[6].toStdString(), "still at work");
}

// A paste far beyond the line edit's usual 32767-character limit is kept
// whole, and so is the code made from it.
TEST(OknoPodBledami, MegabajtWklejonyDoKazdegoPolaPrzechodziPrzezGenerujKopiujIZapis)
{
    // A text of 1 MiB characters, each one byte in Windows-1250.
    const auto megabajt = [](const QString &wzor) {
        QString tekst;
        // The whole pattern is appended until there are at least 1048576 characters, and the
        // excess is cut off. For example, a 25-character pattern is added 41944 times, giving
        // 1048600 characters, of which 24 are cut.
        while (tekst.size() < 1024 * 1024)
            tekst += wzor;
        tekst.truncate(1024 * 1024);
        return tekst;
    };
    const QString tekst = megabajt(QStringLiteral("Zażółć gęślą jaźń \"<b>\" & 100% "));
    const QString adres = megabajt(QStringLiteral("jan.kowalski@example.com."));
    const QString temat = megabajt(QStringLiteral("Pytanie #5 o ofertę Q&A "));
    TymczasowyFolder folder;

    // No need to drop rights here, so the child always runs and a value is always expected.
    const auto wynik = WProcesieOkna(false, [&]() -> std::string {
        MessageBox::setTestMode(true);
        QStringList fakty;
        {
            TGlowna okno(folder.Sciezka());
            okno.show();
            for (const auto &[pole, wklejany] : {std::pair{Kontrolka<TPoleTekstowe>(okno, "ETekst"), tekst},
                                                 {Kontrolka<TPoleTekstowe>(okno, "EAdres"), adres},
                                                 {Kontrolka<TPoleTekstowe>(okno, "ETemat"), temat}}) {
                // Each field is selected and then pasted with Ctrl+V, so the pasted text replaces
                // whatever the field held.
                QApplication::clipboard()->setText(wklejany);
                pole->setFocus();
                pole->selectAll();
                QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
                fakty << QString("pasted %1 of %2 characters").arg(pole->text().size()).arg(wklejany.size());
            }
            QTest::mouseClick(Kontrolka<QPushButton>(okno, "Generuj"), Qt::LeftButton);
            // The plain form holds the link text as it is.
            fakty << (Kontrolka<TPoleTekstowe>(okno, "HTML")->text().contains(tekst)
                          ? "the code holds the whole link text"
                          : QString("the code holds %1 characters")
                                .arg(Kontrolka<TPoleTekstowe>(okno, "HTML")->text().size()));
            QTest::mouseClick(Kontrolka<QPushButton>(okno, "Kopiuj"), Qt::LeftButton);
            fakty << (QApplication::clipboard()->text() == Kontrolka<TPoleTekstowe>(okno, "HTML")->text()
                          ? "copied"
                          : "not copied");
            // Closing saves the settings; an empty box line after it means that save raised no
            // box.
            fakty << (okno.close() ? "closed" : "open");
            fakty << Skrzynki();
        }
        // A new window reads the saved settings back; only the first 2047 characters of each field
        // are expected to survive the save and the reading.
        TGlowna znowu(folder.Sciezka());
        fakty << (Kontrolka<TPoleTekstowe>(znowu, "ETekst")->text() == tekst.left(2047) ? "link text read back"
                                                                                        : "link text differs")
              << (Kontrolka<TPoleTekstowe>(znowu, "EAdres")->text() == adres.left(2047) ? "address read back"
                                                                                        : "address differs")
              << (Kontrolka<TPoleTekstowe>(znowu, "ETemat")->text() == temat.left(2047) ? "subject read back"
                                                                                        : "subject differs");
        return Wiersze(fakty);
    });
    // The child runs without dropping rights, so an empty result here can only mean it gave no
    // text.
    ASSERT_TRUE(wynik);
    EXPECT_EQ(*wynik, "pasted 1048576 of 1048576 characters\n"
                      "pasted 1048576 of 1048576 characters\n"
                      "pasted 1048576 of 1048576 characters\n"
                      "the code holds the whole link text\n"
                      "copied\n"
                      "closed\n"
                      "\n" // no message box
                      "link text read back\n"
                      "address read back\n"
                      "subject read back");
}
