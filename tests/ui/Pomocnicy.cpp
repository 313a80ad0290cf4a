/*
 * Helpers for the Qt window tests: a temporary folder removed with its helper, whole-file byte
 * reads and writes that give up silently, and an object that catches the desktop's file, http and
 * mailto URLs while it lives.
 */
#include "Pomocnicy.h"

#include <QDesktopServices>
#include <QFile>

FolderTestowy::FolderTestowy()
{
    m_folder.setAutoRemove(true);
}

std::string FolderTestowy::Sciezka() const
{
    // QFile::encodeName gives the path in the local file-name encoding, as the std::string paths
    // of the program expect.
    return QFile::encodeName(m_folder.path()).toStdString() + "/";
}

QString FolderTestowy::Plik(const QString &nazwa) const
{
    return m_folder.path() + QLatin1Char('/') + nazwa;
}

QByteArray CzytajBajty(const QString &sciezka)
{
    QFile plik(sciezka);
    // A missing or unreadable file reads as empty bytes, so the result alone cannot tell the two
    // apart.
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    return plik.readAll();
}

void ZapiszBajty(const QString &sciezka, const QByteArray &bajty)
{
    QFile plik(sciezka);
    if (plik.open(QIODevice::WriteOnly | QIODevice::Truncate))
        plik.write(bajty);
}

PrzechwytAdresow::PrzechwytAdresow()
{
    // The handler slot is named by its string, so otworz must stay a slot; the destructor unsets
    // the same three schemes.
    for (const char *schemat : {"file", "http", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(schemat), this, "otworz");
}

PrzechwytAdresow::~PrzechwytAdresow()
{
    for (const char *schemat : {"file", "http", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(schemat));
}

void PrzechwytAdresow::otworz(const QUrl &adres)
{
    adresy.append(adres);
}
