// One start of a window for the start-up benchmark (run.py runs it).
//
//   zaveron_bench_startup --okno   the program's start: the main window as
//                                  ui/main.cpp makes it
//   zaveron_bench_startup --goly   a bare Qt window of the same size
//   zaveron_bench_startup --napis  the bare window with one label in the
//                                  program's font: what any text costs (the
//                                  font database's start), for reference
//
// Prints the CLOCK_MONOTONIC time in nanoseconds at which the window's first
// paint has completed, then ends at once (no close sequence, nothing saved).
#include "coding/Program.h"
#include "ui/qt/Glowny.h"
#include "ui/qt/Wyglad.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
class TPierwszeMalowanie : public QObject
{
public:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Paint && !FZgloszone) {
            FZgloszone = true;
            // The rest of the frame (the children) is painted and flushed
            // before the event loop comes back to this.
            QTimer::singleShot(0, [] {
                timespec teraz{};
                clock_gettime(CLOCK_MONOTONIC, &teraz);
                std::printf("%lld\n", static_cast<long long>(teraz.tv_sec) * 1000000000LL + teraz.tv_nsec);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    bool FZgloszone = false;
};
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 || (std::strcmp(argv[1], "--okno") != 0 && std::strcmp(argv[1], "--goly") != 0 &&
                      std::strcmp(argv[1], "--napis") != 0)) {
        std::fprintf(stderr, "usage: %s --okno|--goly|--napis (see bench/startup/run.py)\n", argv[0]);
        return 2;
    }
    QApplication aplikacja(argc, argv);
    TPierwszeMalowanie pomiar;
    if (std::strcmp(argv[1], "--okno") == 0) {
        // As ui/main.cpp does.
        QApplication::setApplicationName(QString::fromLatin1(TytulAplikacji));
        QGuiApplication::setDesktopFileName(QStringLiteral("zaveron"));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/Zaveron.png")));
        auto *Glowna = new TGlowna;
        Glowna->installEventFilter(&pomiar);
        Glowna->WysrodkujNaPulpicie();
        Glowna->show();
    } else {
        auto *okno = new QWidget;
        okno->resize(441, 248);
        if (std::strcmp(argv[1], "--napis") == 0) {
            okno->setFont(CzcionkaProgramu(11));
            auto *napis = new QLabel(QStringLiteral("Treść odyłacza"), okno);
            napis->move(16, 24);
        }
        okno->installEventFilter(&pomiar);
        okno->show();
    }
    return aplikacja.exec();
}
