/*
 * An underlined label that opens a link, built from its URL type and text, through the desktop's
 * URL handler. When mouse detection is on, its text colour switches to the active colour as the
 * mouse enters and back to blue as it leaves. Only a left press followed by a left release inside
 * the label opens the link; the pressed flag ties the two events together.
 */
#include "ui/RUrllabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TRUrllabel::TRUrllabel(QWidget *parent) : QLabel(parent)
{
    QFont czcionka = font();
    czcionka.setUnderline(true);
    setFont(czcionka);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    UstawKolor(clBlue());
}

QColor TRUrllabel::Kolor() const { return palette().color(QPalette::WindowText); }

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
    case Mail: return QStringLiteral("mailto:") + FURL + QStringLiteral("?Subject=") + FMailSubject;
    case Ftp: return QStringLiteral("ftp://") + FURL;
    case Custom: return FCustomUrlType + FURL;
    }
    // Reached only for a type outside the enumeration: the bare URL.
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
    // Releasing outside the label after pressing on it opens nothing, and the flag is cleared
    // either way, so a later release cannot reuse the press.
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
