#pragma once

#include <QFont>
#include <QGroupBox>
#include <QWidget>

class QStyle;

// The font of both windows: "MS Sans Serif" at the given pixel height, or
// where it is missing a sans-serif family of the same pixel size with
// similar widths (Arial's metrics), so that every caption fits its box.
QFont CzcionkaProgramu(int pikseli = 11);

// The style of the check boxes: the application's style with a 13-pixel box
// and a 3-pixel gap before the caption, as the check boxes of the layout
// were drawn, so that their captions fit the widths of the layout.
QStyle *StylPolWyboru();

// The system's button-face colour (clBtnFace).
QColor KolorPrzycisku(const QWidget *w);

// A group box (TGroupBox) drawn as the layout has it: an etched frame whose
// top edge runs through the middle of the caption, the caption at x = 8 on
// the window's background, so that controls from y = 16 stand inside it.
class TGrupa : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override;
};

// A panel (TPanel): a rectangle with an outer and an inner bevel of one
// pixel each, and no text.
class TPanel : public QWidget
{
    Q_OBJECT
public:
    enum Bevel
    {
        Brak,
        Podniesiony,
        Obnizony
    };

    TPanel(Bevel zewnetrzny, Bevel wewnetrzny, QWidget *parent = nullptr);
    Bevel BevelOuter() const { return FZewnetrzny; }
    Bevel BevelInner() const { return FWewnetrzny; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Bevel FZewnetrzny;
    Bevel FWewnetrzny;
};

// A separator line (TBevel, shape bsTopLine, style bsRaised): a light line
// along the top edge of its area with a dark line under it.
class TLinia : public QWidget
{
    Q_OBJECT
public:
    explicit TLinia(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};
