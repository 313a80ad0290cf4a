/*
 * Implements a numeric step field on top of the Windows-1250 text field. Two auto-repeating arrow
 * buttons cover the right margin and step the value by one. `Krok` reads the value with `Odczyt`
 * and writes it back through `Ustaw`, so the buttons and the Up and Down keys share one path.
 * `keyPressEvent` turns a key into the character it types, refuses disallowed ones with a beep,
 * lets `OnKeyPress` change or drop it, then lets the field take it. Leaving for another control
 * rewrites the text through `KrokPoWyjsciu`.
 */
#include "ui/qt/PoleKroku.h"

#include "ui/Polecenia.h"
#include "ui/qt/Dzwiek.h"
#include "ui/qt/Tekst1250.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

namespace {
// Used both as the text's right margin in the constructor and as the button width in
// `resizeEvent`, so the text never runs under the arrows.
constexpr int SzerokoscStrzalek = 15;

// The character that a key types, as the platform's character message
// gives it; a null QChar for a key that types nothing.
QChar ZnakKlawisza(const QKeyEvent *k)
{
    // Shift and the keypad flag are ignored, so Shift+Backspace maps as Backspace does; Ctrl, Alt
    // and Meta decide the cases below.
    const auto modyfikatory = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (k->key()) {
    case Qt::Key_Backspace: return modyfikatory & Qt::ControlModifier ? QChar(127) : QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter: return modyfikatory & Qt::ControlModifier ? QChar(10) : QChar(13); // Ctrl+Enter: a line feed
    case Qt::Key_Escape: return QChar(27);
    default: break;
    }
    // Ctrl alone with a letter gives its control code: Ctrl+C is `Qt::Key_C - Qt::Key_A + 1 = 3`;
    // Ctrl with any other key types nothing.
    if (modyfikatory == Qt::ControlModifier) {
        if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z)
            return QChar(k->key() - Qt::Key_A + 1);
        return {};
    }
    if (modyfikatory & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString tekst = k->text();
    // A code below 32 or equal to 127 is one that only the cases above may produce, so text
    // carrying it is dropped here.
    if (tekst.isEmpty() || tekst.at(0).unicode() < 32 || tekst.at(0).unicode() == 127)
        return {};
    return tekst.at(0);
}

} // namespace

TPoleKroku::TPoleKroku(QWidget *parent) : TPoleTekstowe(parent)
{
    // A refused paste is silent here; only refused typing beeps.
    disconnect(this, &QLineEdit::inputRejected, nullptr, nullptr);
    // Entering the field by the keyboard keeps the caret where it was instead of selecting the
    // digits.
    UstawAutoSelect(false);
    setMaxLength(2);
    setTextMargins(0, 0, SzerokoscStrzalek, 0);

    // Builds one arrow button: a press first pulls focus into the field, since the button takes
    // none, then each click, repeated while held, steps by `o`.
    auto strzalka = [this](Qt::ArrowType kierunek, const char *nazwa, int o) {
        auto *przycisk = new QToolButton(this);
        przycisk->setObjectName(QString::fromLatin1(nazwa));
        przycisk->setArrowType(kierunek);
        przycisk->setFocusPolicy(Qt::NoFocus);
        przycisk->setAutoRepeat(true);
        przycisk->setCursor(Qt::ArrowCursor);
        connect(przycisk, &QToolButton::pressed, this, [this] {
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
        });
        connect(przycisk, &QToolButton::clicked, this, [this, o] { Krok(o); });
        return przycisk;
    };
    FWGore = strzalka(Qt::UpArrow, "WGore", +1);
    FWDol = strzalka(Qt::DownArrow, "WDol", -1);
    FWGore->setAccessibleName(QStringLiteral("Zwiększ"));
    FWDol->setAccessibleName(QStringLiteral("Zmniejsz"));
}

std::int32_t TPoleKroku::Odczyt() const { return OdczytajKrok(Tekst()); }

void TPoleKroku::Ustaw(std::int64_t wartosc) { UstawTekst(TekstKroku(wartosc)); }

// Widened to 64 bits before adding, so stepping from the `int32` limit cannot overflow; e.g.
// `Odczyt` 10 with `o` = +1 passes 11 to `Ustaw`.
void TPoleKroku::Krok(int o) { Ustaw(static_cast<std::int64_t>(Odczyt()) + o); }

void TPoleKroku::keyPressEvent(QKeyEvent *zdarzenie)
{
    // Shift or Ctrl with an arrow steps as the arrow alone does.
    const auto modyfikatory = zdarzenie->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::ControlModifier);
    if (modyfikatory == Qt::NoModifier && (zdarzenie->key() == Qt::Key_Up || zdarzenie->key() == Qt::Key_Down)) {
        Krok(zdarzenie->key() == Qt::Key_Up ? +1 : -1);
        zdarzenie->accept();
        return;
    }
    // Keys that type nothing (Delete, the caret keys, Shift+Insert) reach the text field
    // unfiltered.
    QChar znak = ZnakKlawisza(zdarzenie);
    if (znak.isNull()) {
        TPoleTekstowe::keyPressEvent(zdarzenie);
        return;
    }
    zdarzenie->accept();
    const QString separator = QLocale().decimalPoint();
    // The separator is passed only when the locale gives it as one character; otherwise 0 is
    // passed.
    if (!ZnakPolaKroku(znak.unicode(), separator.size() == 1 ? separator.at(0).unicode() : 0)) {
        Dzwiek::Piknij();
        return;
    }
    // Kept to tell whether `OnKeyPress` changed the character.
    const QChar wpisany = znak;
    if (OnKeyPress)
        OnKeyPress(znak);
    if (znak.isNull())
        return;
    // An unchanged printable character takes the line edit's own key handling; a replaced one is
    // inserted directly. A backspace, typed or substituted, calls `backspace()`, and any other
    // control character is dropped here.
    if (znak == wpisany && znak.unicode() >= 32) {
        TPoleTekstowe::keyPressEvent(zdarzenie);
    } else if (znak.unicode() == 8) {
        backspace();
    } else if (znak.unicode() >= 32) {
        insert(QString(znak));
    }
}

void TPoleKroku::focusOutEvent(QFocusEvent *zdarzenie)
{
    // Leaving the field for another control clamps it; the window losing
    // the activation or a popup (the context menu) does not.
    const auto powod = zdarzenie->reason();
    // `KrokPoWyjsciu` yields nothing when the text needs no change, so the field is rewritten only
    // when it does.
    if (powod != Qt::ActiveWindowFocusReason && powod != Qt::PopupFocusReason) {
        if (const auto tekst = KrokPoWyjsciu(Tekst()))
            UstawTekst(*tekst);
    }
    TPoleTekstowe::focusOutEvent(zdarzenie);
}

void TPoleKroku::resizeEvent(QResizeEvent *zdarzenie)
{
    TPoleTekstowe::resizeEvent(zdarzenie);
    const int ramka = 1;
    // The height inside a one-pixel frame is split in two and the lower button takes the rest: for
    // height 21 the buttons get 9 and 10 pixels.
    const int wysokosc = (height() - 2 * ramka) / 2;
    FWGore->setGeometry(width() - ramka - SzerokoscStrzalek, ramka, SzerokoscStrzalek, wysokosc);
    FWDol->setGeometry(width() - ramka - SzerokoscStrzalek, ramka + wysokosc, SzerokoscStrzalek,
                       height() - 2 * ramka - wysokosc);
}
