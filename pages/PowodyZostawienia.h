#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Why an address is left as it was, where no reference can hide it.
enum class PowodZostawienia : std::uint8_t
{
    Skrypt,
    JsonLdPozaNapisem,
    Styl,
    Komentarz,
    SurowyTekst,
    Cdata,
    Znacznik,
    NiedomknietyZnacznik,
    ProcentPozaMailto,
    Procent,
    NieczytanyAdres,
    Instrukcja,
    Doctype,
    NiedomknietyXml,
    // At the script level, what keeps character references, which a
    // harvester that decodes them still reads.
    OdwolaniaAtrybut,
    OdwolaniaTekst,
    OdwolaniaJsonLd,
    OdwolaniaInnyUrl,
    OdwolaniaOdsylaczZElementami,
    OdwolaniaOdsylaczZPominietym,
    OdwolaniaKilkaHref,
    ProcentyPozaUrl,
};

inline constexpr std::size_t LiczbaPowodow = static_cast<std::size_t>(PowodZostawienia::ProcentyPozaUrl) + 1;

// The reason's phrase in the reports: Polish, the catalogue's message id,
// translated only by the front end that shows it.
const char *TekstPowodu(PowodZostawienia powod);

// Its name in reports that programs read, the same in every language.
std::string_view NazwaPowodu(PowodZostawienia powod);

// An address the rewrite leaves as it was, and why.
struct PozostawionyAdres
{
    unsigned Linia = 0;   // from 1, as LicznikLinii counts
    unsigned Kolumna = 0; // the byte of its first character in its line, from 1
    std::string Adres;    // in UTF-8 (or the page's bytes, where the address stands plain)
    PowodZostawienia Powod = PowodZostawienia::Skrypt;

    bool operator==(const PozostawionyAdres &) const = default;
};
