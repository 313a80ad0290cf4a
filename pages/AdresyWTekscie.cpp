#include "pages/AdresyWTekscie.h"

namespace {

// Letters beyond ASCII, roughly: what is neither a control, a blank, a
// punctuation mark nor a symbol of the blocks where those gather.
bool LiteraNieAscii(char32_t znak)
{
    return znak >= 0xC0 && znak != 0xD7 && znak != 0xF7 && !(znak >= 0x2000 && znak <= 0x2BFF) &&
           !(znak >= 0x3000 && znak <= 0x303F) && !(znak >= 0xFE30 && znak <= 0xFE4F) &&
           !(znak >= 0xFF00 && znak <= 0xFF20) && znak != 0xFEFF && znak < 0xFFF0;
}

bool Litera(char32_t znak)
{
    return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z') || LiteraNieAscii(znak);
}

bool LiteraLubCyfra(char32_t znak) { return Litera(znak) || (znak >= '0' && znak <= '9'); }

bool ZnakNazwy(char32_t znak)
{
    return LiteraLubCyfra(znak) || znak == '.' || znak == '_' || znak == '%' || znak == '+' || znak == '-';
}

bool ZnakDomeny(char32_t znak) { return LiteraLubCyfra(znak) || znak == '.' || znak == '-'; }

} // namespace

bool ZnakAdresu(char32_t znak) { return ZnakNazwy(znak) || ZnakDomeny(znak) || znak == '@'; }

std::optional<SzukaczAdresow::Adres> SzukaczAdresow::Dodaj(char32_t znak, std::size_t od, std::size_t do_)
{
    std::optional<Adres> adres;
    if (FDomena) {
        if (ZnakDomeny(znak)) {
            // The domain is the longest beginning of the run that ends in
            // "." and two or more letters, with something before the ".".
            if (znak == '.') {
                FPoKropce = od != FDomenaOd;
                FLitery = 0;
            } else if (FPoKropce && Litera(znak)) {
                if (++FLitery >= 2)
                    FKoniecDomeny = do_;
            } else {
                FPoKropce = false;
            }
            FKoniec = do_;
            return std::nullopt;
        }
        adres = KoniecDomeny();
    }
    if (znak == '@') {
        if (FNazwa) {
            FDomena = true;
            FAdresOd = FNazwaOd;
            FDomenaOd = FKoniec = do_;
            FPoKropce = false;
            FLitery = 0;
            FKoniecDomeny.reset();
        }
        FNazwa = false;
    } else if (!ZnakNazwy(znak)) {
        FNazwa = false;
    } else if (!FNazwa) {
        FNazwa = true;
        FNazwaOd = od;
    }
    return adres;
}

std::optional<SzukaczAdresow::Adres> SzukaczAdresow::Zakoncz()
{
    std::optional<Adres> adres;
    if (FDomena)
        adres = KoniecDomeny();
    FNazwa = false;
    return adres;
}

// The run of domain characters ends: the address, if it has a domain. The
// run's characters after it (after the "@" when there is none) are the
// name of the next "@", if it follows.
std::optional<SzukaczAdresow::Adres> SzukaczAdresow::KoniecDomeny()
{
    FDomena = false;
    const std::size_t nazwaOd = FKoniecDomeny.value_or(FDomenaOd);
    FNazwa = nazwaOd != FKoniec;
    FNazwaOd = nazwaOd;
    if (!FKoniecDomeny)
        return std::nullopt;
    return Adres{FAdresOd, *FKoniecDomeny};
}

std::vector<std::pair<std::size_t, std::size_t>> AdresyWZnakach(std::u32string_view znaki)
{
    std::vector<std::pair<std::size_t, std::size_t>> adresy;
    SzukaczAdresow szukacz;
    for (std::size_t i = 0; i < znaki.size(); ++i)
        if (const std::optional<SzukaczAdresow::Adres> adres = szukacz.Dodaj(znaki[i], i, i + 1))
            adresy.push_back(*adres);
    if (const std::optional<SzukaczAdresow::Adres> adres = szukacz.Zakoncz())
        adresy.push_back(*adres);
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
