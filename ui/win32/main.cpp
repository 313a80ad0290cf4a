// The start of the window program on Windows.
#include "ui/win32/Glowny.h"
#include "ui/win32/Pudelka.h"

#include <exception>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int pokaz)
{
    // 1. The application's title is the main window's caption and its
    // taskbar entry.
    PrzygotujOknaWin32();
    try {
        // 2.-3. The main window (FormCreate fills it from the settings
        // file), then the About box, hidden.
        TGlowna Glowna;
        // 4. Shown centred on the desktop; the event loop runs until it closes.
        Glowna.Pokaz(pokaz);
        MSG m;
        while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
            if (!::IsDialogMessageW(Glowna.Uchwyt(), &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
        return static_cast<int>(m.wParam);
    } catch (const std::exception &blad) {
        Pudelka::Pokaz(nullptr, BladAplikacji(blad.what()));
        return 1;
    }
}
