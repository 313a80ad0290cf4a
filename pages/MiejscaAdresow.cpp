#include "pages/MiejscaAdresow.h"

#include "coding/TekstAscii.h"
#include "pages/Skaner.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view Biale = " \t\n\r\f";

bool Bialy(char znak) { return Biale.find(znak) != std::string_view::npos; }

bool LiteraAscii(char znak) { return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z'); }

std::string Male(std::string_view tekst)
{
    std::string male(tekst);
    std::transform(male.begin(), male.end(), male.begin(), MalaLiteraAscii);
    return male;
}

class Opisywanie final
{
public:
    Opisywanie(std::string_view strona, const std::vector<std::size_t> &miejsca)
        : FStrona(strona), FMiejsca(miejsca), FOpisy(miejsca.size())
    {
    }

    std::vector<OpisMiejsca> Wykonaj()
    {
        const std::string_view s = FStrona;
        std::size_t pos = 0;
        while (pos < s.size() && FNastepne < FMiejsca.size()) {
            const std::size_t znacznik = s.find('<', pos);
            if (znacznik == std::string_view::npos)
                break;
            Opisz(znacznik, MiejsceAdresu::Tekst, true);
            const std::string_view dalej = s.substr(znacznik + 1);
            if (dalej.substr(0, 3) == "!--") {
                pos = Do(s.find("-->", znacznik + 4), 3);
                Opisz(pos, MiejsceAdresu::Komentarz, false);
            } else if (!dalej.empty() && (dalej[0] == '!' || dalej[0] == '?')) {
                pos = Do(s.find('>', znacznik + 1), 1);
                Opisz(pos, MiejsceAdresu::Komentarz, false);
            } else if (dalej.size() > 1 && dalej[0] == '/' && LiteraAscii(dalej[1])) {
                pos = Do(s.find('>', znacznik + 1), 1);
                Opisz(pos, MiejsceAdresu::Atrybut, false);
            } else if (!dalej.empty() && LiteraAscii(dalej[0])) {
                pos = ZnacznikStartowy(znacznik);
            } else {
                pos = znacznik + 1;
            }
        }
        Opisz(s.size() + 1, MiejsceAdresu::Tekst, true);
        return std::move(FOpisy);
    }

private:
    // Every waiting offset before `do_` lies in a place described so.
    void Opisz(std::size_t do_, MiejsceAdresu gdzie, bool doPrzepisania)
    {
        for (; FNastepne < FMiejsca.size() && FMiejsca[FNastepne] < do_; ++FNastepne)
            FOpisy[FNastepne] = {gdzie, doPrzepisania};
    }

    std::size_t Do(std::size_t znalezione, std::size_t dlugosc) const
    {
        return znalezione == std::string_view::npos ? FStrona.size() : znalezione + dlugosc;
    }

    std::size_t PominBiale(std::size_t pos) const
    {
        while (pos < FStrona.size() && Bialy(FStrona[pos]))
            ++pos;
        return pos;
    }

    // The start tag at `znacznik` with its attributes, then the raw text of
    // script and style; returns the place after them.
    std::size_t ZnacznikStartowy(std::size_t znacznik)
    {
        const std::string_view s = FStrona;
        std::size_t pos = znacznik + 1;
        while (pos < s.size() && !Bialy(s[pos]) && s[pos] != '/' && s[pos] != '>')
            ++pos;
        const std::string element = Male(s.substr(znacznik + 1, pos - znacznik - 1));
        bool jsonLd = false;
        while (pos < s.size()) {
            while (pos < s.size() && (Bialy(s[pos]) || s[pos] == '/'))
                ++pos;
            if (pos >= s.size())
                break;
            if (s[pos] == '>') {
                ++pos;
                break;
            }
            const std::size_t nazwaOd = pos++;
            while (pos < s.size() && !Bialy(s[pos]) && s[pos] != '/' && s[pos] != '>' && s[pos] != '=')
                ++pos;
            const std::string nazwa = Male(s.substr(nazwaOd, pos - nazwaOd));
            pos = PominBiale(pos);
            if (pos >= s.size() || s[pos] != '=')
                continue;
            pos = PominBiale(pos + 1);
            std::size_t od = pos, do_ = pos;
            if (pos < s.size() && (s[pos] == '"' || s[pos] == '\'')) {
                od = pos + 1;
                do_ = Do(s.find(s[pos], od), 0);
                pos = std::min(do_ + 1, s.size());
            } else {
                while (do_ < s.size() && !Bialy(s[do_]) && s[do_] != '>')
                    ++do_;
                pos = do_;
            }
            Opisz(od, MiejsceAdresu::Atrybut, false);
            Wartosc(element, nazwa, od, do_);
            if (element == "script" && nazwa == "type")
                jsonLd = RowneBezWielkosci(BezOdstepow(s.substr(od, do_ - od), Biale), "application/ld+json");
        }
        Opisz(pos, MiejsceAdresu::Atrybut, false);
        if (element == "script" || element == "style") {
            const std::size_t koniec = KoniecTekstu(element, pos);
            Opisz(koniec, element == "script" ? MiejsceAdresu::Skrypt : MiejsceAdresu::Styl, jsonLd);
            return koniec;
        }
        return pos;
    }

    void Wartosc(const std::string &element, const std::string &nazwa, std::size_t od, std::size_t do_)
    {
        if (nazwa == "href" || nazwa == "action" || nazwa == "formaction") {
            const bool mailto =
                ((element == "a" || element == "area") && nazwa == "href") || (element == "form" && nazwa == "action");
            Opisz(do_, MiejsceAdresu::Href, mailto && KoniecMailto(FStrona, od, do_) != 0);
            return;
        }
        const bool czytane = nazwa == "title" || nazwa == "alt" || nazwa == "aria-label" ||
                             nazwa.rfind("data-", 0) == 0 || (element == "meta" && nazwa == "content");
        Opisz(do_, MiejsceAdresu::Atrybut, czytane);
    }

    // The "<" of the end tag that closes the raw text element, or the end.
    std::size_t KoniecTekstu(const std::string &element, std::size_t od) const
    {
        for (std::size_t pos = FStrona.find("</", od); pos != std::string_view::npos;
             pos = FStrona.find("</", pos + 2)) {
            const std::size_t za = pos + 2 + element.size();
            if (RowneBezWielkosci(FStrona.substr(pos + 2, element.size()), element) &&
                (za >= FStrona.size() || Bialy(FStrona[za]) || FStrona[za] == '/' || FStrona[za] == '>'))
                return pos;
        }
        return FStrona.size();
    }

    std::string_view FStrona;
    const std::vector<std::size_t> &FMiejsca;
    std::vector<OpisMiejsca> FOpisy;
    std::size_t FNastepne = 0;
};

} // namespace

std::vector<OpisMiejsca> OpiszMiejsca(std::string_view strona, const std::vector<std::size_t> &miejsca)
{
    return Opisywanie(strona, miejsca).Wykonaj();
}

const char *NazwaMiejsca(MiejsceAdresu miejsce)
{
    switch (miejsce) {
    case MiejsceAdresu::Href: return "href";
    case MiejsceAdresu::Tekst: return "text";
    case MiejsceAdresu::Atrybut: return "attribute";
    case MiejsceAdresu::Skrypt: return "script";
    case MiejsceAdresu::Styl: return "style";
    case MiejsceAdresu::Komentarz: return "comment";
    }
    return "text";
}
