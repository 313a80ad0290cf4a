/*
 * Supplies the windows' shared look: the program font and one shared check-box style. It also
 * provides three hand-painted widgets (group box, bevelled panel, separator line) drawn with the
 * palette's `Light` and `Dark` colours rather than by the style.
 */
#include "ui/qt/Wyglad.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

QFont CzcionkaProgramu(int pikseli)
{
    QFont czcionka;
    czcionka.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                          QStringLiteral("Helvetica"), QStringLiteral("Nimbus Sans")});
    czcionka.setStyleHint(QFont::SansSerif);
    czcionka.setPixelSize(pikseli);
    return czcionka;
}

namespace {
class TStylPolWyboru : public QProxyStyle
{
public:
    // Builds a fresh instance of the application's current style by its name for the proxy to
    // wrap.
    TStylPolWyboru() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *opcja, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing: return 3;
        default: return QProxyStyle::pixelMetric(metric, opcja, widget);
        }
    }
};
} // namespace

QStyle *StylPolWyboru()
{
    // Created on first call and parented to the application; the `QPointer` turns null if that
    // style is destroyed, and the next call makes a new one.
    static QPointer<QStyle> styl;
    if (!styl) {
        styl = new TStylPolWyboru;
        styl->setParent(qApp);
    }
    return styl;
}

QColor KolorPrzycisku(const QWidget *w) { return w->palette().color(QPalette::Button); }

void TGrupa::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics miary(font());
    // The frame starts half a text line down so the caption straddles its top edge: a 14-pixel
    // line height puts the frame at y = 7.
    const int gora = miary.height() / 2;
    const QColor jasny = palette().color(QPalette::Light);
    const QColor ciemny = palette().color(QPalette::Dark);
    p.setPen(ciemny);
    // A dark rectangle and a light one offset by one pixel give the etched line; each outline is
    // one pixel wider than the given width, so the pair ends on the widget's last column.
    p.drawRect(0, gora, width() - 2, height() - gora - 2);
    p.setPen(jasny);
    p.drawRect(1, gora + 1, width() - 2, height() - gora - 2);
    if (!title().isEmpty()) {
        // Four pixels wider than the text and filled with the window colour, so the frame line
        // behind the caption is painted over.
        const QRect napis(8, 0, miary.horizontalAdvance(title()) + 4, miary.height());
        p.fillRect(napis, palette().color(QPalette::Window));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(napis, Qt::AlignCenter, title());
    }
}

TPanel::TPanel(Bevel zewnetrzny, Bevel wewnetrzny, QWidget *parent)
    : QWidget(parent), FZewnetrzny(zewnetrzny), FWewnetrzny(wewnetrzny)
{
    setFocusPolicy(Qt::NoFocus);
}

namespace {
// A raised or sunken edge: the top and left edges in one colour, the
// bottom and right edges in the other, one pixel wide; the rectangle
// shrinks by one.
void Ramka3D(QPainter &p, QRect &r, const QColor &gora, const QColor &dol)
{
    p.setPen(gora);
    p.drawLine(r.left(), r.bottom(), r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.setPen(dol);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
    r.adjust(1, 1, -1, -1);
}
} // namespace

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    const QColor jasny = palette().color(QPalette::Light);
    const QColor ciemny = palette().color(QPalette::Dark);
    // Outer bevel first, so the inner one lands one pixel inside it; `Brak` draws nothing and
    // leaves the rectangle unshrunk.
    for (Bevel bevel : {FZewnetrzny, FWewnetrzny}) {
        if (bevel == Podniesiony)
            Ramka3D(p, r, jasny, ciemny);
        else if (bevel == Obnizony)
            Ramka3D(p, r, ciemny, jasny);
    }
}

TLinia::TLinia(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TLinia::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(palette().color(QPalette::Dark));
    // The dark line sits one pixel under the light one, giving the raised separator two pixels in
    // all.
    p.drawLine(0, 1, width() - 1, 1);
}
