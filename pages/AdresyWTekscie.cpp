#include "pages/AdresyWTekscie.h"

#include <array>

namespace {

// Letters beyond ASCII, roughly: what is neither a control, a blank, a
// punctuation mark nor a symbol of the blocks where those gather.
bool LiteraNieAscii(char32_t znak)
{
    return znak >= 0xC0 && znak != 0xD7 && znak != 0xF7 && !(znak >= 0x2000 && znak <= 0x2BFF) &&
           !(znak >= 0x3000 && znak <= 0x303F) && !(znak >= 0xFE30 && znak <= 0xFE4F) &&
           !(znak >= 0xFF00 && znak <= 0xFF20) && znak != 0xFEFF && znak < 0xFFF0;
}

// What an ASCII character can be in an address, one look-up for the
// characters nearly every text is made of.
enum KlasaZnaku : unsigned char
{
    KlasaLitery = 1,
    KlasaNazwy = 2,
    KlasaDomeny = 4,
};

constexpr auto KlasyAscii = [] {
    std::array<unsigned char, 128> klasy{};
    for (char32_t znak = 0; znak < 128; ++znak) {
        const bool litera = (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z');
        const bool literaLubCyfra = litera || (znak >= '0' && znak <= '9');
        klasy[znak] =
            (litera ? KlasaLitery : 0) |
            (literaLubCyfra || znak == '.' || znak == '_' || znak == '%' || znak == '+' || znak == '-' ? KlasaNazwy
                                                                                                       : 0) |
            (literaLubCyfra || znak == '.' || znak == '-' ? KlasaDomeny : 0);
    }
    return klasy;
}();

// Beyond ASCII, every letter is of the name and the domain too.
bool Klasa(char32_t znak, unsigned char klasa) { return znak < 128 ? KlasyAscii[znak] & klasa : LiteraNieAscii(znak); }

bool Litera(char32_t znak) { return Klasa(znak, KlasaLitery); }
bool ZnakNazwy(char32_t znak) { return Klasa(znak, KlasaNazwy); }
bool ZnakDomeny(char32_t znak) { return Klasa(znak, KlasaDomeny); }

} // namespace

bool ZnakAdresu(char32_t znak) { return ZnakNazwy(znak) || ZnakDomeny(znak) || znak == '@'; }

bool SzukaczAdresow::Dodaj(char32_t znak, std::size_t od, std::size_t do_)
{
    bool znaleziony = false;
    if (FDomena) {
        if (ZnakDomeny(znak)) {
            // The domain is the longest beginning of the run that ends in
            // "." and two or more letters, with something before the ".".
            if (znak == '.') {
                FPoKropce = od != FDomenaOd;
                FLitery = 0;
            } else if (FPoKropce && Litera(znak)) {
                if (++FLitery >= 2) {
                    FJestDomena = true;
                    FKoniecDomeny = do_;
                }
            } else {
                FPoKropce = false;
            }
            FKoniec = do_;
            return false;
        }
        znaleziony = KoniecDomeny();
    }
    if (znak == '@') {
        if (FNazwa) {
            FDomena = true;
            FAdresOd = FNazwaOd;
            FDomenaOd = FKoniec = do_;
            FPoKropce = false;
            FLitery = 0;
            FJestDomena = false;
        }
        FNazwa = false;
    } else if (!ZnakNazwy(znak)) {
        FNazwa = false;
    } else if (!FNazwa) {
        FNazwa = true;
        FNazwaOd = od;
    }
    return znaleziony;
}

bool SzukaczAdresow::Zakoncz()
{
    const bool znaleziony = FDomena && KoniecDomeny();
    FNazwa = false;
    return znaleziony;
}

// The run of domain characters ends: the address, if it has a domain. The
// run's characters after it (after the "@" when there is none) are the
// name of the next "@", if it follows.
bool SzukaczAdresow::KoniecDomeny()
{
    FDomena = false;
    const std::size_t nazwaOd = FJestDomena ? FKoniecDomeny : FDomenaOd;
    FNazwa = nazwaOd != FKoniec;
    FNazwaOd = nazwaOd;
    if (FJestDomena)
        FZnaleziony = {FAdresOd, FKoniecDomeny};
    return FJestDomena;
}

std::vector<std::pair<std::size_t, std::size_t>> AdresyWZnakach(std::u32string_view znaki)
{
    std::vector<std::pair<std::size_t, std::size_t>> adresy;
    SzukaczAdresow szukacz;
    for (std::size_t i = 0; i < znaki.size(); ++i)
        if (szukacz.Dodaj(znaki[i], i, i + 1))
            adresy.push_back(szukacz.Znaleziony());
    if (szukacz.Zakoncz())
        adresy.push_back(szukacz.Znaleziony());
    return adresy;
}

bool NapisyJson::WNapisie(std::size_t pozycja)
{
    for (; FPozycja < pozycja; ++FPozycja) {
        const char c = FStrona[FPozycja];
        if (FUcieczka)
            FUcieczka = false;
        else if (FNapis && c == '\\')
            FUcieczka = true;
        else if (c == '"')
            FNapis = !FNapis;
    }
    const char c = FStrona[pozycja];
    return FNapis && !FUcieczka && c != '\\' && c != '"';
}

bool NapisyJson::WNapisie(std::size_t od, std::size_t do_)
{
    bool caly = true;
    for (std::size_t i = od; i < do_; ++i)
        caly = WNapisie(i) && caly;
    return caly;
}
