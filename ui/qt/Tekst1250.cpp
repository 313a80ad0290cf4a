/*
 * Converts between Qt's Unicode strings and the program's Windows-1250 bytes through
 * `Cp1250NaUtf8` and `UnicodeNaCp1250`. It also decodes file paths and core messages for Qt.
 */
#include "ui/qt/Tekst1250.h"

#include "coding/Cp1250.h"

#include <QFile>
#include <QStringDecoder>

QString Z1250(std::string_view bajty)
{
    const std::string utf8 = Cp1250NaUtf8(bajty);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Na1250(const QString &tekst)
{
    std::string wynik;
    wynik.reserve(static_cast<std::size_t>(tekst.size()));
    // `toUcs4` joins surrogate pairs, so each character yields exactly one byte.
    for (char32_t znak : tekst.toUcs4()) {
        const auto bajt = UnicodeNaCp1250(znak);
        wynik.push_back(bajt ? static_cast<char>(*bajt) : '?');
    }
    return wynik;
}

bool MiesciSieW1250(const QString &tekst)
{
    for (char32_t znak : tekst.toUcs4())
        if (!UnicodeNaCp1250(znak))
            return false;
    return true;
}

QString ZeSciezki(const std::string &sciezka) { return QFile::decodeName(QByteArray::fromStdString(sciezka)); }

QString ZKomunikatu(std::string_view komunikat)
{
    const QByteArray bajty(komunikat.data(), static_cast<qsizetype>(komunikat.size()));
    // Decodes the whole message at once; any invalid sequence sets `hasError`, and the bytes are
    // then read as Windows-1250 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString tekst = utf8(bajty);
    if (!utf8.hasError())
        return tekst;
    return Z1250(komunikat);
}
