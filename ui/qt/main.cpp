// The start of the window program.
#include "coding/Program.h"
#include "ui/qt/Glowny.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool Ustawiona(const char *nazwa)
{
    const char *wartosc = std::getenv(nazwa);
    return wartosc && *wartosc;
}

// A display from the environment, or a platform named by Qt's own option.
bool JestEkran(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return Ustawiona("DISPLAY") || Ustawiona("WAYLAND_DISPLAY") || Ustawiona("QT_QPA_PLATFORM");
}
} // namespace

int main(int argc, char *argv[])
{
    // Without a display Qt would abort; say so and point at the command line.
    if (!JestEkran(argc, argv)) {
        std::fputs("zaveron: brak ekranu; użyj zaveron-cli\n", stderr);
        return 1;
    }
    QApplication aplikacja(argc, argv);
    // 1. The application's title.
    QApplication::setApplicationName(QString::fromLatin1(TytulAplikacji));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.Zaveron"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Zaveron.png")));

    // 2.-3. The main window (FormCreate fills it from the settings file),
    // then the About box, hidden.
    TGlowna Glowna;

    // 4. Shown centred on the desktop; the event loop runs until it closes.
    Glowna.WysrodkujNaPulpicie();
    Glowna.show();
    return aplikacja.exec();
}
