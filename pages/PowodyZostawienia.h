#pragma once

#include "coding/Tlumaczenie.h"

#include <string_view>

// Why an address is left as it was: the phrase of the reports (Polish, the
// catalogue's message id, translated where it is shown) and a name that is
// the same in every language, for reports that programs read.
struct PowodZostawienia
{
    const char *Tekst;
    const char *Nazwa;
};

namespace Powody {
inline constexpr PowodZostawienia Skrypt{DoTlumaczenia("skrypt"), "script"};
inline constexpr PowodZostawienia JsonLdPozaNapisem{DoTlumaczenia("JSON-LD poza napisem"), "json-ld-outside-string"};
inline constexpr PowodZostawienia Styl{DoTlumaczenia("styl"), "style"};
inline constexpr PowodZostawienia Komentarz{DoTlumaczenia("komentarz"), "comment"};
inline constexpr PowodZostawienia SurowyTekst{DoTlumaczenia("surowy tekst"), "raw-text"};
inline constexpr PowodZostawienia Cdata{DoTlumaczenia("sekcja CDATA"), "cdata"};
inline constexpr PowodZostawienia Znacznik{DoTlumaczenia("znacznik"), "tag"};
inline constexpr PowodZostawienia NiedomknietyZnacznik{DoTlumaczenia("niedomknięty znacznik"), "unclosed-tag"};
inline constexpr PowodZostawienia ProcentPozaMailto{DoTlumaczenia("%40 zamiast @ poza adresami odsyłacza mailto"),
                                                    "percent-40-outside-mailto"};
inline constexpr PowodZostawienia Procent{DoTlumaczenia("%40 zamiast @"), "percent-40"};
inline constexpr PowodZostawienia NieczytanyAdres{DoTlumaczenia("znaki, których nie czyta jako adresu"),
                                                  "unreadable-address"};
inline constexpr PowodZostawienia Instrukcja{DoTlumaczenia("instrukcja przetwarzania"), "processing-instruction"};
inline constexpr PowodZostawienia Doctype{DoTlumaczenia("deklaracja DOCTYPE"), "doctype"};
inline constexpr PowodZostawienia NiedomknietyXml{DoTlumaczenia("niedomknięta konstrukcja XML"), "unclosed-xml"};
} // namespace Powody

// The name of the reason whose phrase is `tekst`; the phrase itself for
// one of no name.
std::string_view NazwaPowodu(std::string_view tekst);
