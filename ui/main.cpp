// The start of the window program.
#include "coding/Program.h"
#include "ui/Glowny.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication aplikacja(argc, argv);
    // 1. The application's title.
    QApplication::setApplicationName(QString::fromLatin1(TytulAplikacji));
    QGuiApplication::setDesktopFileName(QStringLiteral("zaveron"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Zaveron.png")));

    // 2.-3. The main window (FormCreate fills it from the settings file),
    // then the About box, hidden.
    TGlowna Glowna;

    // 4. Shown centred on the desktop; the event loop runs until it closes.
    Glowna.WysrodkujNaPulpicie();
    Glowna.show();
    return aplikacja.exec();
}
