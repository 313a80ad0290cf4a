// The tag name, attribute and self-closing start tag states.

#include "pages/html/SkanerStany.h"

#include <cstring>

namespace SkanerWewnetrzny {

// Reads a tag from its name (at p) to its ">", as the tokenizer's tag
// name, before attribute name, attribute name, after attribute name,
// before attribute value, attribute value (double-quoted, single-quoted,
// unquoted), after attribute value (quoted) and self-closing start tag
// states do, and reports each attribute's value. False when the page ends inside it: the tokenizer then drops
// the tag.
bool Skaner::CzytajZnacznik(std::size_t p, bool koncowy, Znacznik &z)
{
    z.Koncowy = koncowy;
    z.NazwaOd = p;
    while (p < n && !Klasy(s[p], ZnakKoncaNazwy)) {
        if (p - z.NazwaOd < Znacznik::NajdluzszaNazwa)
            z.Male[p - z.NazwaOd] = MalaLiteraAscii(s[p]);
        ++p;
    }
    z.NazwaDo = p;
    z.DlugoscMalej = p - z.NazwaOd <= Znacznik::NajdluzszaNazwa ? p - z.NazwaOd : 0;
    for (;;) {
        while (p < n && Klasy(s[p], ZnakBialy))
            ++p;
        if (p >= n)
            return false;
        if (s[p] == '>') {
            z.Koniec = p + 1;
            return true;
        }
        if (s[p] == '/') {
            if (p + 1 < n && s[p + 1] == '>') {
                z.SamoZamkniety = true;
                z.Koniec = p + 2;
                return true;
            }
            ++p;
            continue;
        }
        // An attribute's name: a first "=" belongs to it.
        const std::size_t nazwaOd = p++;
        while (p < n && !Klasy(s[p], ZnakKoncaNazwy | ZnakRownosci))
            ++p;
        const std::size_t nazwaDo = p;
        while (p < n && Klasy(s[p], ZnakBialy))
            ++p;
        std::size_t wartoscOd = p, wartoscDo = p;
        char cudzyslow = 0;
        if (p < n && s[p] == '=') {
            ++p;
            while (p < n && Klasy(s[p], ZnakBialy))
                ++p;
            if (p >= n)
                return false;
            if (s[p] == '"' || s[p] == '\'') {
                cudzyslow = s[p];
                const void *zamkniecie = std::memchr(s.data() + p + 1, cudzyslow, n - p - 1);
                if (!zamkniecie)
                    return false;
                wartoscOd = p + 1;
                wartoscDo = static_cast<const char *>(zamkniecie) - s.data();
                p = wartoscDo + 1;
            } else {
                wartoscOd = p;
                while (p < n && !Klasy(s[p], ZnakBialy | ZnakZamkniecia))
                    ++p;
                wartoscDo = p;
            }
            FObserwator.WartoscAtrybutu(nazwaOd, nazwaDo, wartoscOd, wartoscDo);
        }
        Atrybut(z, nazwaOd, nazwaDo, wartoscOd, wartoscDo, cudzyslow);
        if (wartoscOd != wartoscDo)
            z.Wartosci->push_back({nazwaOd, nazwaDo, wartoscOd, wartoscDo, cudzyslow});
    }
}

// Keeps what the scan needs of an attribute; the first of a name wins.
void Skaner::Atrybut(Znacznik &z, std::size_t nazwaOd, std::size_t nazwaDo, std::size_t od, std::size_t do_,
                     char cudzyslow) const
{
    if (!z.Href && NazwaTo(nazwaOd, nazwaDo, "href"sv)) {
        z.Href = true;
        z.HrefOd = od, z.HrefDo = do_, z.HrefCudzyslow = cudzyslow;
    } else if (!z.Akcja && NazwaTo(nazwaOd, nazwaDo, "action"sv)) {
        z.Akcja = true;
        z.AkcjaOd = od, z.AkcjaDo = do_, z.AkcjaCudzyslow = cudzyslow;
    } else if (!z.Kodowanie && NazwaTo(nazwaOd, nazwaDo, "encoding"sv)) {
        z.Kodowanie = true;
        z.KodowanieOd = od, z.KodowanieDo = do_;
    } else if (NazwaTo(nazwaOd, nazwaDo, "color"sv) || NazwaTo(nazwaOd, nazwaDo, "face"sv) ||
               NazwaTo(nazwaOd, nazwaDo, "size"sv)) {
        z.AtrybutCzcionki = true;
    } else if (!z.Typ && NazwaTo(nazwaOd, nazwaDo, "type"sv)) {
        z.Typ = true;
        z.TypOd = od, z.TypDo = do_;
    } else if (NazwaTo(nazwaOd, nazwaDo, "data-zaveron"sv) && NazwaTo(od, do_, "pomin"sv)) {
        z.Pomin = true;
    }
}

} // namespace SkanerWewnetrzny
