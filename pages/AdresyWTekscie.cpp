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

// The length of the longest beginning of a run of domain characters that
// ends in "." and two or more letters, with something before the "."; 0
// when there is none.
std::size_t DlugoscDomeny(std::u32string_view ciag)
{
    for (std::size_t kropka = ciag.rfind(U'.'); kropka != std::u32string_view::npos && kropka > 0;
         kropka = ciag.rfind(U'.', kropka - 1)) {
        std::size_t koniec = kropka + 1;
        while (koniec < ciag.size() && Litera(ciag[koniec]))
            ++koniec;
        if (koniec - kropka - 1 >= 2)
            return koniec;
    }
    return 0;
}

} // namespace

bool ZnakAdresu(char32_t znak) { return ZnakNazwy(znak) || ZnakDomeny(znak) || znak == '@'; }

std::vector<std::pair<std::size_t, std::size_t>> AdresyWZnakach(std::u32string_view znaki)
{
    std::vector<std::pair<std::size_t, std::size_t>> adresy;
    std::size_t wolneOd = 0;
    for (std::size_t malpa = znaki.find(U'@'); malpa != std::u32string_view::npos;
         malpa = znaki.find(U'@', malpa + 1)) {
        std::size_t poczatek = malpa;
        while (poczatek > wolneOd && ZnakNazwy(znaki[poczatek - 1]))
            --poczatek;
        std::size_t koniecCiagu = malpa + 1;
        while (koniecCiagu < znaki.size() && ZnakDomeny(znaki[koniecCiagu]))
            ++koniecCiagu;
        const std::size_t domena = DlugoscDomeny(znaki.substr(malpa + 1, koniecCiagu - malpa - 1));
        if (poczatek == malpa || domena == 0)
            continue;
        wolneOd = malpa + 1 + domena;
        adresy.emplace_back(poczatek, wolneOd);
        // The domain's run is read once: the next "@" is past it or in it.
        malpa = wolneOd - 1;
    }
    return adresy;
}
