// The close sequence when the settings file or its folder cannot be
// written. Permission bits stop no write for root, so when run as root this
// suite runs in a child process as the unprivileged user "nobody", started
// before Qt is, as the core's tests do, and the refused write is real.
#include "ui/qt/Glowny.h"
#include "ui/qt/MessageBox.h"
#include "ui/qt/PoleTekstowe.h"

#include "Okna.h"
#include "ProcesPotomny.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string>

#include <sys/stat.h>

namespace {
bool bezUprawnien = true;

void Uprawnienia(const QString &sciezka, mode_t tryb) { ::chmod(QFile::encodeName(sciezka).constData(), tryb); }
} // namespace

class ZamykanieBezPrawTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FolderTestowy> folder;
    std::unique_ptr<TGlowna> okno;

    TGlowna *Otworz() { return OtworzGlowna(okno, *folder); }
    QString Ini() const { return folder->Plik(QStringLiteral("Zaveron.ini")); }
    QString Strona() const { return folder->Plik(QStringLiteral("test.htm")); }
    // The test page as Testuj writes it: the close removes only such a page.
    void Testuj(TGlowna *w)
    {
        PrzechwytAdresow przechwyt;
        QTest::mouseClick(Kontrolka<QPushButton>(*w, "Generuj"), Qt::LeftButton);
        QTest::mouseClick(Kontrolka<QPushButton>(*w, "Testuj"), Qt::LeftButton);
        QVERIFY(QFile::exists(Strona()));
    }

private slots:
    void initTestCase()
    {
        if (!bezUprawnien)
            QSKIP("cannot drop to an unprivileged user here");
        PrzygotujTestyOkien();
    }
    void init()
    {
        folder = std::make_unique<FolderTestowy>();
        MessageBox::clearRecords();
    }
    void cleanup()
    {
        Uprawnienia(folder->Plik(QString()), 0755);
        Uprawnienia(Ini(), 0644);
        okno.reset();
        folder.reset();
    }

    void plikUstawienBezPrawaZapisuZostawiaOknoOtwarte()
    {
        const QByteArray stary = "[Dane]\r\nTekst=stary\r\n";
        ZapiszBajty(Ini(), stary);
        Uprawnienia(Ini(), 0444);
        TGlowna *w = Otworz();
        Testuj(w);
        Kontrolka<TPoleTekstowe>(*w, "ETekst")->setText(QStringLiteral("nowy"));

        QTest::mouseClick(Kontrolka<QPushButton>(*w, "Zamknij"), Qt::LeftButton);
        // The error box with the path, the window still open, the test page
        // gone (it is removed first), the file as it was.
        QCOMPARE(MessageBox::records().size(), 1);
        const MessageBox::Record r = MessageBox::records().first();
        QCOMPARE(r.icon, MessageBox::Critical);
        QCOMPARE(r.title, QStringLiteral("Zaveron"));
        QCOMPARE(r.text, QStringLiteral("Unable to write to ") + Ini() + QStringLiteral("."));
        QVERIFY(w->isVisible());
        QVERIFY(!QFile::exists(Strona()));
        QCOMPARE(CzytajBajty(Ini()), stary);
        QCOMPARE(Kontrolka<TPoleTekstowe>(*w, "ETekst")->text(), QStringLiteral("nowy"));

        // The program goes on; every later close tries the whole save again.
        QVERIFY(!w->close());
        QCOMPARE(MessageBox::records().size(), 2);
        QCOMPARE(MessageBox::records().at(1).text, r.text);
        QVERIFY(w->isVisible());

        Uprawnienia(Ini(), 0644);
        QVERIFY(w->close());
        QVERIFY(!w->isVisible());
        QCOMPARE(MessageBox::records().size(), 2);
        QVERIFY(CzytajBajty(Ini()).contains("Tekst=nowy\r\n"));
    }

    void zapisywalnyPlikUstawienWFolderzeBezPrawaZapisuJestZapisany()
    {
        // The file is written in place, as the platform's profile service
        // does, so the window closes.
        ZapiszBajty(Ini(), "[Dane]\r\nTekst=stary\r\n");
        TGlowna *w = Otworz();
        Uprawnienia(folder->Plik(QString()), 0555);
        Kontrolka<TPoleTekstowe>(*w, "ETekst")->setText(QStringLiteral("nowy"));
        QVERIFY(w->close());
        QVERIFY(MessageBox::records().isEmpty());
        QVERIFY(CzytajBajty(Ini()).startsWith("[Dane]\r\nTekst=nowy\r\n"));
        QCOMPARE(QDir(folder->Plik(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Zaveron.ini")});
    }

    void folderBezPrawaZapisuZostawiaOknoOtwarte()
    {
        TGlowna *w = Otworz();
        Testuj(w);
        Uprawnienia(folder->Plik(QString()), 0555);
        QVERIFY(!w->close());
        QCOMPARE(MessageBox::records().size(), 1);
        QCOMPARE(MessageBox::records().first().text,
                 QStringLiteral("Unable to write to ") + Ini() + QStringLiteral("."));
        QVERIFY(w->isVisible());
        QVERIFY(!QFile::exists(Ini()));
        // A page that cannot be removed stays, and the save is still tried.
        QVERIFY(QFile::exists(Strona()));

        Uprawnienia(folder->Plik(QString()), 0755);
        QVERIFY(w->close());
        QVERIFY(!QFile::exists(Strona()));
        QVERIFY(QFile::exists(Ini()));
    }
};

int main(int argc, char *argv[])
{
    const auto uruchom = [&] {
        QApplication aplikacja(argc, argv);
        ZamykanieBezPrawTest test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    };
    const std::optional<std::string> wynik = JakoNieuprzywilejowany([&] { return std::to_string(uruchom()); });
    if (wynik)
        return std::stoi(*wynik);
    // The rights could not be dropped: the suite runs here to report its skip.
    bezUprawnien = false;
    return uruchom();
}

#include "ZamykanieBezPrawTest.moc"
