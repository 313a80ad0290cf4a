/*
 * Makes a label act as a link. It opens `Cel` through the desktop services on a left click that
 * starts and ends over it, or on Enter, Return or Space while focused, and it paints a focus frame
 * while it has the focus. `FWcisniety` carries the press from `mousePressEvent` to
 * `mouseReleaseEvent`. Hovering switches the text colour between `ActiveColor` and blue when
 * `DetectMouse` is on, and emits the enter and leave signals either way.
 */
#include "ui/qt/RUrllabel.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QUrl>

TRUrllabel::TRUrllabel(QWidget *parent) : QLabel(parent)
{
    QFont czcionka = font();
    czcionka.setUnderline(true);
    setFont(czcionka);
    setCursor(Qt::PointingHandCursor);
    // Reachable with Tab, opened with Enter or Space, as a link should be.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    UstawKolor(clBlue());
}

QColor TRUrllabel::Kolor() const { return palette().color(QPalette::WindowText); }

// Both `WindowText` and `Text` are set, so `Kolor`, which reads `WindowText`, reports the colour
// just given.
void TRUrllabel::UstawKolor(const QColor &kolor)
{
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, kolor);
    paleta.setColor(QPalette::Text, kolor);
    setPalette(paleta);
}

QString TRUrllabel::Cel() const
{
    switch (FUrlType) {
    case Http: return QStringLiteral("http://") + FURL;
    // E.g. URL x with subject y gives `mailto:x?Subject=y`.
    case Mail: return QStringLiteral("mailto:") + FURL + QStringLiteral("?Subject=") + FMailSubject;
    case Ftp: return QStringLiteral("ftp://") + FURL;
    case Custom: return FCustomUrlType + FURL;
    }
    // Reached only for a value outside the enum.
    return FURL;
}

void TRUrllabel::Otworz()
{
    // The shell's result is not examined.
    QDesktopServices::openUrl(QUrl(Cel(), QUrl::TolerantMode));
}

void TRUrllabel::enterEvent(QEnterEvent *zdarzenie)
{
    QLabel::enterEvent(zdarzenie);
    if (FDetectMouse)
        UstawKolor(FActiveColor);
    emit OnMouseEnter();
}

void TRUrllabel::leaveEvent(QEvent *zdarzenie)
{
    QLabel::leaveEvent(zdarzenie);
    // Leaving always restores blue, not whatever colour was set before the pointer entered.
    if (FDetectMouse)
        UstawKolor(clBlue());
    emit OnMouseLeave();
}

void TRUrllabel::mousePressEvent(QMouseEvent *zdarzenie)
{
    if (zdarzenie->button() == Qt::LeftButton)
        FWcisniety = true;
    zdarzenie->accept();
}

void TRUrllabel::mouseReleaseEvent(QMouseEvent *zdarzenie)
{
    if (zdarzenie->button() != Qt::LeftButton)
        return;
    // A press on the label released outside it opens nothing; the flag is cleared either way, so a
    // later release alone cannot open.
    const bool nadEtykieta = rect().contains(zdarzenie->position().toPoint());
    const bool bylWcisniety = FWcisniety;
    FWcisniety = false;
    zdarzenie->accept();
    if (bylWcisniety && nadEtykieta)
        Otworz();
}

void TRUrllabel::mouseDoubleClickEvent(QMouseEvent *zdarzenie)
{
    // The second press of a double click opens nothing: a double click
    // opens the link once.
    FWcisniety = false;
    zdarzenie->accept();
}

void TRUrllabel::keyPressEvent(QKeyEvent *zdarzenie)
{
    const int klawisz = zdarzenie->key();
    // With any modifier but the keypad flag, the key goes on to `QLabel` untouched.
    if (zdarzenie->modifiers() == Qt::NoModifier || zdarzenie->modifiers() == Qt::KeypadModifier) {
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter || klawisz == Qt::Key_Space) {
            Otworz();
            zdarzenie->accept();
            return;
        }
    }
    QLabel::keyPressEvent(zdarzenie);
}

void TRUrllabel::paintEvent(QPaintEvent *zdarzenie)
{
    QLabel::paintEvent(zdarzenie);
    if (!hasFocus())
        return;
    // The keyboard's place, as on the buttons.
    QPainter malarz(this);
    QStyleOptionFocusRect opcje;
    opcje.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opcje, &malarz, this);
}
