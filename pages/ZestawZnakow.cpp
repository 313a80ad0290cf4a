#include "pages/ZestawZnakow.h"

#include "coding/Cp1250.h"
#include "coding/Iso88592.h"
#include "coding/TekstAscii.h"

#include <algorithm>
#include <string_view>

namespace {

struct Etykieta
{
    std::string_view Nazwa;
    ZestawZnakow Zestaw;
};

// The labels that browsers take for these sets.
constexpr Etykieta Etykiety[] = {
    {"unicode-1-1-utf-8", ZestawZnakow::Utf8},
    {"unicode11utf8", ZestawZnakow::Utf8},
    {"unicode20utf8", ZestawZnakow::Utf8},
    {"utf-8", ZestawZnakow::Utf8},
    {"utf8", ZestawZnakow::Utf8},
    {"x-unicode20utf8", ZestawZnakow::Utf8},
    {"cp1250", ZestawZnakow::Windows1250},
    {"windows-1250", ZestawZnakow::Windows1250},
    {"x-cp1250", ZestawZnakow::Windows1250},
    {"csisolatin2", ZestawZnakow::Iso88592},
    {"iso-8859-2", ZestawZnakow::Iso88592},
    {"iso-ir-101", ZestawZnakow::Iso88592},
    {"iso8859-2", ZestawZnakow::Iso88592},
    {"iso88592", ZestawZnakow::Iso88592},
    {"iso_8859-2", ZestawZnakow::Iso88592},
    {"iso_8859-2:1987", ZestawZnakow::Iso88592},
    {"l2", ZestawZnakow::Iso88592},
    {"latin2", ZestawZnakow::Iso88592},
};

// The blanks of HTML.
constexpr std::string_view BialeZnaki = " \t\n\f\r";

bool BialyZnak(char znak) { return BialeZnaki.find(znak) != std::string_view::npos; }

} // namespace

std::optional<ZestawZnakow> ZestawZEtykiety(std::string_view etykieta)
{
    std::string nazwa(BezOdstepow(etykieta, BialeZnaki));
    std::transform(nazwa.begin(), nazwa.end(), nazwa.begin(), MalaLiteraAscii);
    for (const Etykieta &znana : Etykiety)
        if (znana.Nazwa == nazwa)
            return znana.Zestaw;
    return std::nullopt;
}

std::optional<std::string> EtykietaZTresciMeta(std::string_view tresc)
{
    // As browsers do: "charset" in any case, blanks, "=", blanks, then a
    // quoted value or one up to a blank or ";".
    std::string male(tresc);
    std::transform(male.begin(), male.end(), male.begin(), MalaLiteraAscii);
    for (std::size_t i = male.find("charset"); i != std::string::npos; i = male.find("charset", i)) {
        i += 7;
        std::size_t p = i;
        while (p < tresc.size() && BialyZnak(tresc[p]))
            ++p;
        if (p >= tresc.size() || tresc[p] != '=')
            continue;
        ++p;
        while (p < tresc.size() && BialyZnak(tresc[p]))
            ++p;
        if (p >= tresc.size())
            return std::nullopt;
        if (tresc[p] == '"' || tresc[p] == '\'') {
            const std::size_t koniec = tresc.find(tresc[p], p + 1);
            if (koniec == std::string_view::npos)
                return std::nullopt;
            return std::string(tresc.substr(p + 1, koniec - p - 1));
        }
        std::size_t koniec = p;
        while (koniec < tresc.size() && !BialyZnak(tresc[koniec]) && tresc[koniec] != ';')
            ++koniec;
        return std::string(tresc.substr(p, koniec - p));
    }
    return std::nullopt;
}

TekstUtf8 NaUtf8(std::string_view strona, ZestawZnakow zestaw)
{
    TekstUtf8 wynik;
    wynik.Tekst.reserve(strona.size() + strona.size() / 8);
    wynik.Pozycje.reserve(wynik.Tekst.capacity() + 1);
    for (std::size_t i = 0; i < strona.size(); ++i) {
        const auto bajt = static_cast<unsigned char>(strona[i]);
        if (zestaw == ZestawZnakow::Utf8 || bajt < 0x80)
            wynik.Tekst += strona[i];
        else
            DopiszUtf8(wynik.Tekst, zestaw == ZestawZnakow::Iso88592 ? Iso88592NaUnicode(bajt) : Cp1250NaUnicode(bajt));
        wynik.Pozycje.resize(wynik.Tekst.size(), static_cast<std::uint32_t>(i));
    }
    wynik.Pozycje.push_back(static_cast<std::uint32_t>(strona.size()));
    return wynik;
}

std::optional<std::string> ZCp1250(std::string_view tekst, ZestawZnakow zestaw)
{
    switch (zestaw) {
    case ZestawZnakow::Windows1250: return std::string(tekst);
    case ZestawZnakow::Utf8: return Cp1250NaUtf8(tekst);
    case ZestawZnakow::Iso88592: break;
    }
    std::string wynik;
    wynik.reserve(tekst.size());
    for (char znak : tekst) {
        const auto bajt = UnicodeNaIso88592(Cp1250NaUnicode(static_cast<unsigned char>(znak)));
        if (!bajt)
            return std::nullopt;
        wynik += static_cast<char>(*bajt);
    }
    return wynik;
}
