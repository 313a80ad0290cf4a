#pragma once

#include <QLineEdit>
#include <QValidator>

#include <string>
#include <string_view>

// Accepts a text only when Windows-1250 can hold every character of it.
class TWalidator1250 : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &tekst, int &pozycja) const override;
};

// A single-line text field (TEdit) whose text is always Windows-1250: a
// character that the code page cannot hold is refused, typed or pasted,
// with the beep. AutoSelect: when on, entering the field by the keyboard
// selects all of its text; when off, it selects nothing.
class TPoleTekstowe : public QLineEdit
{
    Q_OBJECT
public:
    explicit TPoleTekstowe(QWidget *parent = nullptr);

    bool AutoSelect() const { return FAutoSelect; }
    void UstawAutoSelect(bool wlaczony) { FAutoSelect = wlaczony; }

    // The text as Windows-1250 bytes, and the text set from such bytes.
    std::string Tekst() const;
    void UstawTekst(std::string_view bajty);

protected:
    void focusInEvent(QFocusEvent *zdarzenie) override;

private:
    bool FAutoSelect = true;
};
