#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <string>

class QWidget;

// A fresh folder for one window, removed at the end; its path ends in '/',
// as the program's folder does.
class FolderTestowy
{
public:
    FolderTestowy();
    std::string Sciezka() const;
    QString Plik(const QString &nazwa) const;

private:
    QTemporaryDir m_folder;
};

QByteArray CzytajBajty(const QString &sciezka);
void ZapiszBajty(const QString &sciezka, const QByteArray &bajty);

// Catches what the program hands to the shell ("open") for the schemes
// file, http, mailto, instead of starting a browser or a viewer.
class PrzechwytAdresow : public QObject
{
    Q_OBJECT
public:
    PrzechwytAdresow();
    ~PrzechwytAdresow() override;
    QList<QUrl> adresy;

public slots:
    void otworz(const QUrl &adres);
};

// The Windows-1250 bytes written as a C string literal would give them.
inline QByteArray B(const char *bajty)
{
    return QByteArray(bajty);
}
