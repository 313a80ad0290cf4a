#pragma once

#include "ui/qt/PoleTekstowe.h"

#include <cstdint>
#include <functional>

class QToolButton;

// The spin field (TSpinEdit) of the step: a single-line numeric field with
// an up and a down arrow button at its right end.
//
// Typed characters pass two filters: first the spin field's own (digits,
// "+", "-", the locale's decimal separator and control characters but CR
// go on; everything else is refused with the beep), then OnKeyPress, which
// may replace the character by nothing (a null QChar) to discard it. A
// control character that survives both does what it does in a text field.
// Keys that type nothing (Delete, the caret keys, Shift+Insert, ...) work
// as in any text field.
class TPoleKroku : public TPoleTekstowe
{
    Q_OBJECT
public:
    explicit TPoleKroku(QWidget *parent = nullptr);

    std::int32_t MinValue() const { return 0; }
    std::int32_t MaxValue() const { return 10; }

    // Reading: the text by the number rule; 0 when it spells no number.
    std::int32_t Odczyt() const;
    // Setting: clamped to MinValue..MaxValue, written in decimal.
    void Ustaw(std::int64_t wartosc);

    // The arrow buttons (they take no focus).
    QToolButton *StrzalkaWGore() const { return FWGore; }
    QToolButton *StrzalkaWDol() const { return FWDol; }

    // Called with each typed character before the field takes it; setting
    // the character to 0 discards it.
    std::function<void(QChar &)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    void focusOutEvent(QFocusEvent *zdarzenie) override;
    void resizeEvent(QResizeEvent *zdarzenie) override;

private:
    QToolButton *FWGore;
    QToolButton *FWDol;

    void Krok(int o);
};
