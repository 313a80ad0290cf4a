/*
 * Sends both message-box kinds through one `show` function. That function either opens a real
 * modal `QMessageBox` or, in test mode or when an answer is queued, records the request and
 * returns a ready answer. The three file-scope variables are the shared state that the static
 * setters and readers touch directly.
 */
#include "ui/qt/MessageBox.h"

#include <optional>

namespace {
bool trybTestu = false;
// Holds a value only from `setNextAnswer` until the next `show`, which consumes it, so a queued
// answer applies to exactly one box.
std::optional<QMessageBox::StandardButton> nastepnaOdpowiedz;
QList<MessageBox::Record> zapis;
} // namespace

QMessageBox::StandardButton MessageBox::information(QWidget *parent, const QString &title, const QString &text)
{
    return show(Information, parent, title, text);
}

QMessageBox::StandardButton MessageBox::critical(QWidget *parent, const QString &title, const QString &text)
{
    return show(Critical, parent, title, text);
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton button) { nastepnaOdpowiedz = button; }

void MessageBox::setTestMode(bool on) { trybTestu = on; }

const QList<MessageBox::Record> &MessageBox::records() { return zapis; }

void MessageBox::clearRecords() { zapis.clear(); }

QMessageBox::StandardButton MessageBox::show(Icon icon, QWidget *parent, const QString &title, const QString &text)
{
    if (trybTestu || nastepnaOdpowiedz) {
        zapis.append(Record{icon, title, text, parent});
        // With no queued answer, test mode answers `Ok`.
        const auto odpowiedz = nastepnaOdpowiedz.value_or(QMessageBox::Ok);
        nastepnaOdpowiedz.reset();
        return odpowiedz;
    }
    QMessageBox okno(icon == Critical ? QMessageBox::Critical : QMessageBox::Information, title, text, QMessageBox::Ok,
                     parent);
    okno.setObjectName(QStringLiteral("MessageBox"));
    okno.setDefaultButton(QMessageBox::Ok);
    return static_cast<QMessageBox::StandardButton>(okno.exec());
}
