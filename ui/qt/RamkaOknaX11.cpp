#include "ui/qt/RamkaOkna.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace {

template <class T> using Odpowiedz = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t *polaczenie, const char *nazwa)
{
    const Odpowiedz<xcb_intern_atom_reply_t> odpowiedz(
        xcb_intern_atom_reply(polaczenie, xcb_intern_atom(polaczenie, 0, std::strlen(nazwa), nazwa), nullptr),
        &std::free);
    return odpowiedz ? odpowiedz->atom : xcb_atom_t{XCB_ATOM_NONE};
}

Odpowiedz<xcb_get_property_reply_t> Wlasnosc(xcb_connection_t *polaczenie, xcb_window_t okno, xcb_atom_t nazwa,
                                             xcb_atom_t typ)
{
    return {xcb_get_property_reply(polaczenie, xcb_get_property(polaczenie, 0, okno, nazwa, typ, 0, 64), nullptr),
            &std::free};
}

// The name the running window manager gives itself (EWMH), or "".
std::string MenedzerOkien(xcb_connection_t *polaczenie, xcb_window_t korzen)
{
    const auto sprawdz = Wlasnosc(polaczenie, korzen, Atom(polaczenie, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (!sprawdz || xcb_get_property_value_length(sprawdz.get()) < 4)
        return {};
    const auto okno = *static_cast<const xcb_window_t *>(xcb_get_property_value(sprawdz.get()));
    const auto nazwa = Wlasnosc(polaczenie, okno, Atom(polaczenie, "_NET_WM_NAME"), Atom(polaczenie, "UTF8_STRING"));
    if (!nazwa)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(nazwa.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(nazwa.get()))};
}

// Puts the toolbar type before the type Qt gave the window, once its
// native window exists and before it is mapped (a window manager reads the
// type when it takes the window on).
void DodajTypPaskaNarzedzi(xcb_connection_t *polaczenie, xcb_window_t okno)
{
    const xcb_atom_t typ = Atom(polaczenie, "_NET_WM_WINDOW_TYPE");
    std::vector<xcb_atom_t> typy{Atom(polaczenie, "_NET_WM_WINDOW_TYPE_TOOLBAR")};
    if (const auto dotad = Wlasnosc(polaczenie, okno, typ, XCB_ATOM_ATOM)) {
        const auto *poczatek = static_cast<const xcb_atom_t *>(xcb_get_property_value(dotad.get()));
        typy.insert(typy.end(), poczatek, poczatek + xcb_get_property_value_length(dotad.get()) / 4);
    }
    xcb_change_property(polaczenie, XCB_PROP_MODE_REPLACE, okno, typ, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(typy.size()), typy.data());
    xcb_flush(polaczenie);
}

// Waits for the window's first showing: the show event comes after its
// native window is made and before it is mapped. Making the native window
// earlier would change how Qt places it.
class PrzedPokazaniem final : public QObject
{
public:
    PrzedPokazaniem(QWidget &okno, xcb_connection_t *polaczenie) : QObject(&okno), FPolaczenie(polaczenie)
    {
        okno.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Show) {
            DodajTypPaskaNarzedzi(FPolaczenie, static_cast<xcb_window_t>(static_cast<QWidget *>(obiekt)->winId()));
            obiekt->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    xcb_connection_t *FPolaczenie;
};

} // namespace

void ZostawSamoZamkniecie(QWidget &okno)
{
    // Other platforms (offscreen among them) may offer the X11 interface
    // without a connection of their own.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    xcb_connection_t *polaczenie = x11->connection();
    const xcb_screen_t *ekran = xcb_setup_roots_iterator(xcb_get_setup(polaczenie)).data;
    if (ekran && MenedzerOkien(polaczenie, ekran->root) == "Openbox")
        new PrzedPokazaniem(okno, polaczenie);
}
