#include "pages/PowodyZostawienia.h"

namespace {

constexpr const PowodZostawienia *Wszystkie[] = {
    &Powody::Skrypt,    &Powody::JsonLdPozaNapisem,    &Powody::Styl,
    &Powody::Komentarz, &Powody::SurowyTekst,          &Powody::Cdata,
    &Powody::Znacznik,  &Powody::NiedomknietyZnacznik, &Powody::ProcentPozaMailto,
    &Powody::Procent,   &Powody::NieczytanyAdres,      &Powody::Instrukcja,
    &Powody::Doctype,   &Powody::NiedomknietyXml,
};

} // namespace

std::string_view NazwaPowodu(std::string_view tekst)
{
    for (const PowodZostawienia *powod : Wszystkie)
        if (tekst == powod->Tekst)
            return powod->Nazwa;
    return tekst;
}
