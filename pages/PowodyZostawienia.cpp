/*
 * Gives each PowodZostawienia reason two texts from one table: the Polish phrase for reports and a
 * fixed name for reports that programs read. The table is read by indexing it with the reason's
 * numeric value. Two compile-time checks make that indexing correct: the table must have exactly
 * one row per reason, and row i must hold reason i.
 */
#include "pages/PowodyZostawienia.h"

#include "coding/Tlumaczenie.h"

#include <iterator>

namespace {

struct OpisPowodu
{
    PowodZostawienia Powod;
    // The Polish phrase, wrapped in DoTlumaczenia so that it serves as the catalogue's message id.
    // TekstPowodu returns it.
    const char *Tekst;
    // A fixed name made of ASCII words and hyphens that stays the same in every language.
    // NazwaPowodu returns it.
    const char *Nazwa;
};

// One row for each reason, in the enum's order.
constexpr OpisPowodu Opisy[] = {
    {PowodZostawienia::Skrypt, DoTlumaczenia("skrypt"), "script"},
    {PowodZostawienia::JsonLdPozaNapisem, DoTlumaczenia("JSON-LD poza napisem"), "json-ld-outside-string"},
    {PowodZostawienia::Styl, DoTlumaczenia("styl"), "style"},
    {PowodZostawienia::Komentarz, DoTlumaczenia("komentarz"), "comment"},
    {PowodZostawienia::SurowyTekst, DoTlumaczenia("surowy tekst"), "raw-text"},
    {PowodZostawienia::Cdata, DoTlumaczenia("sekcja CDATA"), "cdata"},
    {PowodZostawienia::Znacznik, DoTlumaczenia("znacznik"), "tag"},
    {PowodZostawienia::NiedomknietyZnacznik, DoTlumaczenia("niedomknięty znacznik"), "unclosed-tag"},
    {PowodZostawienia::ProcentPozaMailto, DoTlumaczenia("%40 zamiast @ poza adresami odsyłacza mailto"),
     "percent-40-outside-mailto"},
    {PowodZostawienia::Procent, DoTlumaczenia("%40 zamiast @"), "percent-40"},
    {PowodZostawienia::NieczytanyAdres, DoTlumaczenia("znaki, których nie czyta jako adresu"), "unreadable-address"},
    {PowodZostawienia::Instrukcja, DoTlumaczenia("instrukcja przetwarzania"), "processing-instruction"},
    {PowodZostawienia::Doctype, DoTlumaczenia("deklaracja DOCTYPE"), "doctype"},
    {PowodZostawienia::NiedomknietyXml, DoTlumaczenia("niedomknięta konstrukcja XML"), "unclosed-xml"},
    {PowodZostawienia::OdwolaniaAtrybut, DoTlumaczenia("tylko odwołania znakowe: atrybut"),
     "references-only-attribute"},
    {PowodZostawienia::OdwolaniaTekst,
     DoTlumaczenia("tylko odwołania znakowe: tekst, w którym nie może stanąć odsyłacz"), "references-only-text"},
    {PowodZostawienia::OdwolaniaJsonLd, DoTlumaczenia("tylko odwołania znakowe: napis JSON-LD"),
     "references-only-json-ld"},
    {PowodZostawienia::OdwolaniaInnyUrl, DoTlumaczenia("tylko odwołania znakowe: adres URL elementu area lub form"),
     "references-only-area-form-url"},
    {PowodZostawienia::OdwolaniaOdsylaczZElementami,
     DoTlumaczenia("tylko odwołania znakowe: odsyłacz, którego treść z adresem ma elementy"),
     "references-only-link-with-elements"},
    {PowodZostawienia::OdwolaniaOdsylaczZPominietym,
     DoTlumaczenia("tylko odwołania znakowe: odsyłacz z pomijanym adresem"),
     "references-only-link-with-skipped-address"},
    {PowodZostawienia::OdwolaniaKilkaHref, DoTlumaczenia("tylko odwołania znakowe: odsyłacz z kilkoma atrybutami href"),
     "references-only-several-hrefs"},
    {PowodZostawienia::ProcentyPozaUrl, DoTlumaczenia("kody procentowe poza adresem URL"),
     "percent-escapes-outside-url"},
};

// LiczbaPowodow is the last enumerator plus one, so adding a reason without adding a row stops the
// build here.
static_assert(std::size(Opisy) == LiczbaPowodow, "a row for each reason");

// Evaluated at compile time, this checks that row i holds reason i. For example, if the rows for
// Styl (2) and Komentarz (3) were swapped, then at i = 2 it would find 3 and return false.
constexpr bool WKolejnosci()
{
    for (std::size_t i = 0; i < std::size(Opisy); ++i)
        if (static_cast<std::size_t>(Opisy[i].Powod) != i)
            return false;
    return true;
}
static_assert(WKolejnosci(), "the rows in the enum's order");

} // namespace

// Because of both checks, the reason's value is its row. The precondition is that powod is one of
// the enumerators.
const char *TekstPowodu(PowodZostawienia powod) { return Opisy[static_cast<std::size_t>(powod)].Tekst; }

// The view refers to a string literal, so it stays valid for the whole run of the program.
std::string_view NazwaPowodu(PowodZostawienia powod) { return Opisy[static_cast<std::size_t>(powod)].Nazwa; }
