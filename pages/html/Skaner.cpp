// The data state: text up to each "<", and what the tag open state makes of it.

#include "pages/html/SkanerStany.h"
#include "pages/html/ZnakiStrony.h"

#include <cstring>

namespace SkanerWewnetrzny {

// The data state. "<" goes to the tag open state: a letter to the tag
// name state, "!" to the markup declaration open state, "/" to the end
// tag open state, "?" to the bogus comment state, anything else back here
// as text.
void Skaner::Skanuj()
{
    std::size_t tekstOd = 0;
    std::size_t p = 0;
    while (p < n) {
        const void *znalezione = std::memchr(s.data() + p, '<', n - p);
        if (!znalezione)
            break;
        const std::size_t lt = static_cast<const char *>(znalezione) - s.data();
        const bool koncowy = lt + 1 < n && s[lt + 1] == '/';
        if (lt + 1 + koncowy >= n)
            break; // "<" or "</" at the end is text
        const char c = s[lt + 1];
        const char d = s[lt + 1 + koncowy];
        if (!koncowy && !Litera(c) && c != '!' && c != '?') {
            p = lt + 1; // "<" as text
            continue;
        }
        Tekst(tekstOd, lt);
        std::size_t dalej;
        if (Litera(d)) {
            Znacznik znacznik;
            FWartosci.clear();
            znacznik.Wartosci = &FWartosci;
            if (!CzytajZnacznik(lt + 1 + koncowy, koncowy, znacznik)) {
                FObserwator.BajtyZnacznika(lt, n, {});
                return Koniec();
            }
            FObserwator.BajtyZnacznika(lt, znacznik.Koniec, FWartosci);
            dalej = PoZnaczniku(lt, znacznik);
        } else if (c == '!') {
            dalej = PoDeklaracji(lt);
            if (!FCdata)
                FObserwator.Surowy(lt, dalej, RodzajSurowego::Komentarz);
        } else if (koncowy && d == '>') {
            dalej = lt + 3; // "</>" is nothing
        } else {
            dalej = KoniecZwyklegoKomentarza(lt + 2);
            FObserwator.Surowy(lt, dalej, RodzajSurowego::Komentarz);
        }
        tekstOd = p = dalej;
    }
    Tekst(tekstOd, n);
    Koniec();
}

void Skaner::Tekst(std::size_t od, std::size_t do_)
{
    if (od >= do_)
        return;
    if (FMailto)
        FObserwator.Tekst(od, do_);
    else if (!FOdsylacz && FRamki.Pusty())
        FObserwator.TekstWTresci(od, do_);
    else
        FObserwator.TekstPoza(od, do_);
}

void Skaner::Koniec()
{
    ZamknijOdsylacz();
    if (FPomijanie)
        KoniecPominiecia();
}

void Skaner::ZamknijOdsylacz()
{
    if (FMailto)
        FObserwator.KoniecOdsylacza();
    FMailto = false;
    FOdsylacz = false;
}

bool Skaner::NazwaTo(std::size_t od, std::size_t do_, std::string_view mala) const
{
    return RowneBezWielkosci(s.substr(od, do_ - od), mala);
}

} // namespace SkanerWewnetrzny

void Skanuj(std::string_view strona, ObserwatorSkanu &obserwator)
{
    SkanerWewnetrzny::Skaner(strona, obserwator).Skanuj();
}

std::size_t KoniecMailto(std::string_view strona, std::size_t od, std::size_t do_)
{
    constexpr std::string_view Mailto = "mailto:";
    CzytnikZnakow czytnik(strona, od, do_, ZestawZnakow::Utf8, true);
    ZnakStrony znak;
    std::size_t zgodne = 0;
    while (czytnik.Nastepny(znak)) {
        // URLs drop leading blanks and controls, and tabs and line breaks anywhere.
        if ((zgodne == 0 && znak.Punkt <= 0x20) || znak.Punkt == '\t' || znak.Punkt == '\n' || znak.Punkt == '\r')
            continue;
        if (znak.Drugi != 0 || znak.Punkt >= 0x80 || MalaLiteraAscii(static_cast<char>(znak.Punkt)) != Mailto[zgodne])
            return 0;
        if (++zgodne == Mailto.size())
            return znak.Do;
    }
    return 0;
}
