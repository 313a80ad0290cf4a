#include "ui/qt/PoleTekstowe.h"

#include "ui/qt/Dzwiek.h"
#include "ui/qt/Tekst1250.h"

#include <QFocusEvent>
#include <QRegularExpression>

#include <limits>

QValidator::State TWalidator1250::validate(QString &tekst, int &pozycja) const
{
    // A field the user types into takes a pasted text up to its first line
    // break: a break would end the value in the settings file. The field
    // held none before, so the break lies in what was just inserted, which
    // ends at the cursor. (The read-only code field shows the JavaScript
    // form's CR.)
    const auto *pole = qobject_cast<const QLineEdit *>(parent());
    const qsizetype przerwa = tekst.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (pole && !pole->isReadOnly() && przerwa >= 0 && przerwa < pozycja) {
        tekst.remove(przerwa, pozycja - przerwa);
        pozycja = static_cast<int>(przerwa);
    }
    return MiesciSieW1250(tekst) ? Acceptable : Invalid;
}

TPoleTekstowe::TPoleTekstowe(QWidget *parent) : QLineEdit(parent)
{
    // No length limit of the program's own (the line edit's default is 32767).
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new TWalidator1250(this));
    // The validator undoes a refused edit; the field beeps for it.
    connect(this, &QLineEdit::inputRejected, this, [] { Dzwiek::Piknij(); });
}

std::string TPoleTekstowe::Tekst() const { return Na1250(text()); }

void TPoleTekstowe::UstawTekst(std::string_view bajty) { setText(Z1250(bajty)); }

void TPoleTekstowe::focusInEvent(QFocusEvent *zdarzenie)
{
    const bool zKlawiatury = zdarzenie->reason() == Qt::TabFocusReason ||
                             zdarzenie->reason() == Qt::BacktabFocusReason ||
                             zdarzenie->reason() == Qt::ShortcutFocusReason;
    const bool zaznaczonoWczesniej = hasSelectedText();
    const int kursor = cursorPosition();
    QLineEdit::focusInEvent(zdarzenie);
    if (zKlawiatury && FAutoSelect && !hasSelectedText())
        selectAll();
    if (zKlawiatury && !FAutoSelect && !zaznaczonoWczesniej) {
        deselect();
        setCursorPosition(kursor);
    }
}
