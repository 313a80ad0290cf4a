#include "pages/xml/SkanerXml.h"

#include <vector>

namespace {

bool Odstep(char znak) { return znak == ' ' || znak == '\t' || znak == '\r' || znak == '\n'; }

// A byte that may start a name: an ASCII letter, "_", ":" or any byte
// beyond ASCII (names beyond ASCII are not checked further).
bool PoczatekNazwy(char znak)
{
    const auto bajt = static_cast<unsigned char>(znak);
    return (bajt >= 'a' && bajt <= 'z') || (bajt >= 'A' && bajt <= 'Z') || bajt == '_' || bajt == ':' || bajt >= 0x80;
}

class Skaner final
{
public:
    Skaner(std::string_view dokument, const std::function<void(CzescXml, std::size_t, std::size_t)> &oddaj)
        : FDok(dokument), FOddaj(oddaj)
    {
    }

    void Skanuj()
    {
        while (FPozycja < FDok.size()) {
            if (FDok[FPozycja] != '<') {
                const std::size_t koniec = std::min(FDok.find('<', FPozycja), FDok.size());
                Oddaj(CzescXml::Tekst, koniec);
            } else if (!Konstrukcja()) {
                // Nothing ends it: the rest is left as it is.
                Oddaj(CzescXml::Niedomknieta, FDok.size());
            }
        }
    }

private:
    void Oddaj(CzescXml rodzaj, std::size_t do_)
    {
        if (do_ > FPozycja)
            FOddaj(rodzaj, FPozycja, do_);
        FPozycja = do_;
    }

    // A construct that ends with `koniec`, of the given kind; false when it does not end.
    bool DoKonca(std::string_view koniec, CzescXml rodzaj, std::size_t szukajOd)
    {
        const std::size_t miejsce = FDok.find(koniec, szukajOd);
        if (miejsce == std::string_view::npos)
            return false;
        Oddaj(rodzaj, miejsce + koniec.size());
        return true;
    }

    // The construct at the "<" at FPozycja; false when it does not end.
    bool Konstrukcja()
    {
        const std::string_view reszta = FDok.substr(FPozycja);
        if (reszta.starts_with("<!--"))
            return DoKonca("-->", CzescXml::Komentarz, FPozycja + 4);
        if (reszta.starts_with("<![CDATA["))
            return DoKonca("]]>", CzescXml::Cdata, FPozycja + 9);
        if (reszta.starts_with("<?"))
            return DoKonca("?>", CzescXml::Instrukcja, FPozycja + 2);
        if (reszta.starts_with("<!"))
            return Doctype();
        if (reszta.starts_with("</"))
            return DoKonca(">", CzescXml::Znacznik, FPozycja + 2);
        if (reszta.size() > 1 && PoczatekNazwy(reszta[1]))
            return Znacznik();
        // A "<" that starts nothing: the parser stops there, nothing else does.
        Oddaj(CzescXml::Znacznik, FPozycja + 1);
        return true;
    }

    // A declaration up to its ">": past quoted strings and the internal
    // subset in brackets, whose declarations, comments and PIs it holds.
    bool Doctype()
    {
        char cudzyslow = 0;
        int nawiasy = 0;
        for (std::size_t p = FPozycja + 2; p < FDok.size(); ++p) {
            const char znak = FDok[p];
            if (cudzyslow) {
                cudzyslow = znak == cudzyslow ? 0 : cudzyslow;
            } else if (nawiasy > 0 && FDok.compare(p, 4, "<!--") == 0) {
                const std::size_t koniec = FDok.find("-->", p + 4);
                if (koniec == std::string_view::npos)
                    return false;
                p = koniec + 2;
            } else if (znak == '"' || znak == '\'') {
                cudzyslow = znak;
            } else if (znak == '[') {
                ++nawiasy;
            } else if (znak == ']') {
                nawiasy -= nawiasy > 0;
            } else if (znak == '>' && nawiasy == 0) {
                Oddaj(CzescXml::Doctype, p + 1);
                return true;
            }
        }
        return false;
    }

    // A start or empty-element tag: its markup, and the values of its
    // attributes apart, when it reads as name="value"... up to ">".
    bool Znacznik()
    {
        FWartosci.clear();
        bool dobry = true;
        enum class Stan
        {
            Nazwa,   // the element's or an attribute's name
            Odstep,  // after a name: "=" or another name next
            Rownosc, // after "=": the value's quote next
        } stan = Stan::Nazwa;
        for (std::size_t p = FPozycja + 1; p < FDok.size(); ++p) {
            const char znak = FDok[p];
            if (znak == '>') {
                if (stan == Stan::Rownosc)
                    dobry = false;
                if (!dobry)
                    FWartosci.clear();
                std::size_t od = FPozycja;
                for (const auto &[wartoscOd, wartoscDo] : FWartosci) {
                    FOddaj(CzescXml::Znacznik, od, wartoscOd);
                    if (wartoscDo > wartoscOd)
                        FOddaj(CzescXml::Atrybut, wartoscOd, wartoscDo);
                    od = wartoscDo;
                }
                FPozycja = od;
                Oddaj(CzescXml::Znacznik, p + 1);
                return true;
            }
            if (znak == '"' || znak == '\'') {
                const std::size_t koniec = FDok.find(znak, p + 1);
                if (koniec == std::string_view::npos)
                    return false;
                dobry = dobry && stan == Stan::Rownosc;
                FWartosci.emplace_back(p + 1, koniec);
                p = koniec;
                stan = Stan::Odstep;
            } else if (znak == '=') {
                dobry = dobry && stan != Stan::Rownosc;
                stan = Stan::Rownosc;
            } else if (Odstep(znak)) {
                if (stan == Stan::Nazwa)
                    stan = Stan::Odstep;
            } else if (znak == '<') {
                dobry = false;
            } else if (stan == Stan::Rownosc) {
                // An unquoted value.
                dobry = false;
            } else {
                stan = Stan::Nazwa;
            }
        }
        return false;
    }

    std::string_view FDok;
    const std::function<void(CzescXml, std::size_t, std::size_t)> &FOddaj;
    std::size_t FPozycja = 0;
    std::vector<std::pair<std::size_t, std::size_t>> FWartosci; // of the tag being read
};

} // namespace

void SkanujXml(std::string_view dokument, const std::function<void(CzescXml, std::size_t, std::size_t)> &oddaj)
{
    Skaner(dokument, oddaj).Skanuj();
}
