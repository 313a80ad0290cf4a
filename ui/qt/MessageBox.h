#pragma once

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>

// Every modal message box of the program goes through here (the
// KeePassXC way), so that tests answer the boxes instead of a person:
// in test mode, or for one box after setNextAnswer, a box is recorded
// and answered at once without being shown.
class MessageBox
{
public:
    enum Icon
    {
        Information,
        Critical
    };

    // A box as it was asked for.
    struct Record
    {
        Icon icon;
        QString title;
        QString text;
        QPointer<QWidget> parent;
    };

    // A box with the information icon and one OK button.
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text);
    // A box with the error icon and one OK button.
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text);

    // The next box is recorded and answered with this button.
    static void setNextAnswer(QMessageBox::StandardButton button);
    // Every box is recorded and answered (with OK unless setNextAnswer says
    // otherwise) while test mode is on.
    static void setTestMode(bool on);

    // The boxes recorded since the last clearRecords().
    static const QList<Record> &records();
    static void clearRecords();

private:
    static QMessageBox::StandardButton show(Icon icon, QWidget *parent, const QString &title, const QString &text);
};
