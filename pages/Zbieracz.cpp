#include "pages/Zbieracz.h"

#include <algorithm>

namespace {

bool Litera(char znak) { return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z'); }

bool LiteraLubCyfra(char znak) { return Litera(znak) || (znak >= '0' && znak <= '9'); }

bool ZnakNazwy(char znak)
{
    return LiteraLubCyfra(znak) || znak == '.' || znak == '_' || znak == '%' || znak == '+' || znak == '-';
}

bool ZnakDomeny(char znak) { return LiteraLubCyfra(znak) || znak == '.' || znak == '-'; }

// The length of the longest beginning of a run of domain characters that
// ends in "." and two or more letters, with something before the "."; 0 when
// there is none.
std::size_t DlugoscDomeny(std::string_view ciag)
{
    for (std::size_t kropka = ciag.rfind('.'); kropka != std::string_view::npos && kropka > 0;
         kropka = ciag.rfind('.', kropka - 1)) {
        std::size_t koniec = kropka + 1;
        while (koniec < ciag.size() && Litera(ciag[koniec]))
            ++koniec;
        if (koniec - kropka - 1 >= 2)
            return koniec;
    }
    return 0;
}

} // namespace

std::vector<ZnalezionyAdres> ZnajdzAdresy(std::string_view tresc)
{
    std::vector<ZnalezionyAdres> adresy;
    std::size_t wolneOd = 0; // matches do not overlap
    unsigned linia = 1;
    std::size_t policzoneDo = 0;
    for (std::size_t malpa = tresc.find('@'); malpa != std::string_view::npos; malpa = tresc.find('@', malpa + 1)) {
        std::size_t poczatek = malpa;
        while (poczatek > wolneOd && ZnakNazwy(tresc[poczatek - 1]))
            --poczatek;
        std::size_t koniecCiagu = malpa + 1;
        while (koniecCiagu < tresc.size() && ZnakDomeny(tresc[koniecCiagu]))
            ++koniecCiagu;
        const std::size_t domena = DlugoscDomeny(tresc.substr(malpa + 1, koniecCiagu - malpa - 1));
        if (poczatek == malpa || domena == 0)
            continue;
        wolneOd = malpa + 1 + domena;
        linia += static_cast<unsigned>(std::count(tresc.begin() + policzoneDo, tresc.begin() + poczatek, '\n'));
        policzoneDo = poczatek;
        adresy.push_back({linia, std::string(tresc.substr(poczatek, wolneOd - poczatek))});
    }
    return adresy;
}
