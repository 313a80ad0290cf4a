// A system-wide install, used by an ordinary user: the program lies in a
// bin/ folder that the user cannot write, beside share/zaveron/Info.txt.
// This test copies itself into such a tree (owned by root, or read-only),
// then runs that copy as the unprivileged user "nobody" with a home folder
// of its own; the copy opens the window with the places the program finds
// for itself, generates, tests, opens the help and closes.
#include "files/FolderProgramu.h"
#include "ui/qt/Glowny.h"
#include "ui/qt/MessageBox.h"

#include "Okna.h"
#include "ProcesPotomny.h"
#include "TymczasowyFolder.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const char *const WInstalacji = "--w-instalacji";

std::string Zmienna(const char *nazwa)
{
    const char *wartosc = std::getenv(nazwa);
    return wartosc ? wartosc : "";
}

std::string BezSeparatora(const std::string &folder) { return folder.substr(0, folder.size() - 1); }

QString Q(const std::string &tekst) { return QString::fromStdString(tekst); }
} // namespace

// The copy inside the installed tree.
class ZainstalowaneOkno : public QObject
{
    Q_OBJECT

private slots:
    void otwieraZapisujeIZamykaDlaZwyklegoUzytkownika()
    {
        PrzygotujTestyOkien();
        MessageBox::clearRecords();
        PrzechwytAdresow przechwyt;
        const std::string bin = FolderProgramu();
        const std::string prefiks = std::filesystem::path(bin).parent_path().parent_path().string() + "/";
        const std::string home = Zmienna("HOME");
        const std::string runtime = Zmienna("XDG_RUNTIME_DIR");

        TGlowna okno;
        QCOMPARE(Q(okno.Miejsca().Ustawienia), Q(home + "/.config/zaveron/"));
        QCOMPARE(Q(okno.Miejsca().StronaTestowa), Q(runtime + "/"));
        QCOMPARE(Q(okno.Miejsca().Pomoc), Q(prefiks + "share/zaveron/"));
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno, CzasNaOkno));

        QTest::mouseClick(Kontrolka<QPushButton>(okno, "Generuj"), Qt::LeftButton);
        QTest::mouseClick(Kontrolka<QPushButton>(okno, "Testuj"), Qt::LeftButton);
        QTest::mouseClick(Kontrolka<QPushButton>(okno, "Pomoc"), Qt::LeftButton);
        QCOMPARE(przechwyt.adresy.size(), 2);
        QCOMPARE(przechwyt.adresy.at(0), QUrl::fromLocalFile(Q(runtime + "/test.htm")));
        QCOMPARE(przechwyt.adresy.at(1), QUrl::fromLocalFile(Q(prefiks + "share/zaveron/Info.txt")));
        QVERIFY(QFile::exists(Q(runtime + "/test.htm")));

        QVERIFY(okno.close());
        QVERIFY(MessageBox::records().isEmpty());
        QVERIFY(!QFile::exists(Q(runtime + "/test.htm")));
        QVERIFY(CzytajBajty(Q(home + "/.config/zaveron/Zaveron.ini")).startsWith("[Dane]\r\n"));
    }
};

// The driver: lays out the tree and runs the copy as another user.
class InstalacjaSystemowa : public QObject
{
    Q_OBJECT

private slots:
    void instalacjaSystemowaOtwieraZapisujeIZamyka()
    {
        TymczasowyFolder prefiks;
        TymczasowyFolder home;
        TymczasowyFolder runtime;
        const std::string bin = prefiks / "bin/";
        const std::string program = bin + "zaveron";
        std::filesystem::create_directories(prefiks / "share/zaveron");
        std::filesystem::create_directory(bin);
        std::filesystem::copy_file("/proc/self/exe", program);
        std::filesystem::copy_file(FolderProgramu() + "Info.txt", prefiks / "share/zaveron/Info.txt");
        // Readable by all, writable by nobody but root.
        for (const std::string &folder : {prefiks.Sciezka(), bin, prefiks / "share", prefiks / "share/zaveron"})
            ::chmod(folder.c_str(), 0555);
        ::chmod(program.c_str(), 0755);
        const bool jakoRoot = ::geteuid() == 0;
        if (jakoRoot)
            for (const TymczasowyFolder *f : {&home, &runtime})
                QVERIFY(::chown(f->Sciezka().c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik) == 0);

        const std::string dziennik = runtime / "dziennik.txt";
        const std::optional<std::string> status = WProcesiePotomnym(
            [&] {
                ::setenv("HOME", BezSeparatora(home.Sciezka()).c_str(), 1);
                ::setenv("XDG_RUNTIME_DIR", BezSeparatora(runtime.Sciezka()).c_str(), 1);
                ::unsetenv("XDG_CONFIG_HOME");
                ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
                return std::to_string(std::system((program + " " + WInstalacji + " > " + dziennik + " 2>&1").c_str()));
            },
            jakoRoot);
        if (!status)
            QSKIP("cannot drop to an unprivileged user here");
        QVERIFY2(*status == "0", Czytaj(dziennik).c_str());

        // The settings are the user's; the installed tree is as it was.
        struct stat ini
        {
        };
        QCOMPARE(::stat((home / ".config/zaveron/Zaveron.ini").c_str(), &ini), 0);
        if (jakoRoot)
            QCOMPARE(ini.st_uid, NieuprzywilejowanyUzytkownik);
        QCOMPARE(std::distance(std::filesystem::directory_iterator(bin), std::filesystem::directory_iterator()), 1);
        for (const std::string &folder : {prefiks.Sciezka(), bin, prefiks / "share", prefiks / "share/zaveron"})
            ::chmod(folder.c_str(), 0755);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && std::string(argv[1]) == WInstalacji) {
        QApplication aplikacja(argc, argv);
        ZainstalowaneOkno test;
        return QTest::qExec(&test, 1, argv);
    }
    InstalacjaSystemowa test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "InstalacjaSystemowaTest.moc"
