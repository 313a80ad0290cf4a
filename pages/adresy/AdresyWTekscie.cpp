#include "pages/adresy/AdresyWTekscie.h"

#include "pages/adresy/ZnakiAdresu.h"

bool ZnakAdresu(char32_t znak) { return ZnakNazwyAdresu(znak) || ZnakDomenyAdresu(znak) || znak == '@'; }

bool SzukaczAdresow::Dodaj(char32_t znak, std::size_t od, std::size_t do_)
{
    bool znaleziony = false;
    if (FDomena) {
        if (ZnakDomenyAdresu(znak)) {
            // The domain is the longest beginning of the run that ends in
            // "." and two or more letters, with something before the ".".
            if (znak == '.') {
                FPoKropce = od != FDomenaOd;
                FLitery = 0;
            } else if (FPoKropce && LiteraAdresu(znak)) {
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
    } else if (!ZnakNazwyAdresu(znak)) {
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
