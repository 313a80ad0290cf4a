#pragma once

#include "pages/Edycje.h"
#include "pages/OchronaNaStronie.h"
#include "pages/PowodyZostawienia.h"
#include "pages/Przepisywanie.h"
#include "pages/adresy/AdresyWTekscie.h"
#include "pages/html/Skaner.h"
#include "pages/html/ZestawZnakow.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The script level of a page's rewrite (OchronaSkryptem.h): which mailto
// links and addresses of text become protected elements, what takes their
// content's place, which script element the page loads and where the
// script goes when it loads none. Told of the tags, links and texts in the
// order the scan reads them, it writes its changes into the page's edits;
// the reference rewrite does the rest.
class PoziomSkryptu final
{
public:
    PoziomSkryptu(std::string_view strona, ZestawZnakow zestaw, const OpcjePrzepisywania &opcje, std::uint32_t ziarno,
                  Edycje &edycje);

    // Each tag, before the values of its attributes: the elements a link
    // cannot stand in, the end of head, protected elements and the script.
    void Znacznik(std::size_t od, std::size_t do_, const std::vector<AtrybutZnacznika> &wartosci);
    // Whether the attribute is the integrity value of a script element
    // that loads the script, made anew for the script of this run
    // (`zmieniony`: whether its bytes changed).
    bool Integralnosc(const AtrybutZnacznika &atrybut, bool &zmieniony);
    // Whether text read now may hold a protected element: not in a button,
    // select, option or noscript, where a link would change what it means.
    bool WTresci() const { return !FWPrzycisku && !FWLiscie && !FWOpcji && FNoscript == 0; }

    // Each mailto link "a", as the scan reaches it, left alone or not.
    void NastepnyOdsylacz();
    // The link as a protected element: its href replaced, its content kept
    // when it holds no address, else the fallback text with the content
    // carried hidden. Nothing when it is one now; else why it keeps
    // references: bytes that are no characters, an address to leave
    // alone, an address in content with elements, or several hrefs.
    std::optional<PowodZostawienia> ChronOdsylacz(const OdsylaczMailto &odsylacz);
    // Whether the link being read is a protected element.
    bool Chroniony() const { return FChroniony; }
    // Whether the text od..do is that element's content, which it then writes.
    bool TrescChroniona(std::size_t od, std::size_t do_);
    // The link's end: whether it was a protected element.
    bool KoniecOdsylacza();

    // An address of text (whose bytes end at koniecTekstu) as a protected
    // element whose hidden text is the address as read; false when it is
    // left alone.
    bool ChronAdres(const SzukaczAdresow::Adres &adres, std::size_t koniecTekstu);

    // Protected elements the page holds, new or found.
    std::size_t Elementy() const { return FElementy; }
    // Loads the script in the rewritten page (`tresc`, none when no byte
    // changed), once, when it has a protected element and loads no script.
    void Zakoncz(std::optional<std::string> &tresc, int &zmienione) const;

private:
    bool Xhtml() const;
    void Element(std::size_t wWyniku);
    std::string TekstWZamian(const std::string &tekst, const std::vector<std::string> &adresy) const;
    bool Pominiety(const std::string &utf8) const;

    std::string_view FStrona;
    ZestawZnakow FZestaw;
    const OpcjePrzepisywania &FOpcje;
    std::uint32_t FZiarno;
    Edycje &FEdycje;
    std::vector<TrescOdsylacza> FTresciOdsylaczy;                      // of the page's mailto links, from the pre-pass
    std::size_t FNumerOdsylacza = 0;                                   // of the next
    std::string FTrescZastepcza;                                       // the fallback text as HTML
    bool FChroniony = false;                                           // the link being read is a protected element
    std::pair<std::size_t, std::size_t> FChronionaTresc;               // its content's bytes
    bool FZastapTresc = false;                                         // which the fallback text replaces
    std::string FZastepstwo;                                           // its words without the address, or that
    bool FJezyk = false;                                               // the html tag's lang read
    std::size_t FMiejsceZnacznika = 0;                                 // in the rewritten page, of the last tag
    const std::vector<AtrybutZnacznika> *FWartosciZnacznika = nullptr; // its attributes
    bool FWPrzycisku = false, FWLiscie = false, FWOpcji = false;
    int FNoscript = 0;
    std::size_t FElementy = 0;                                          // protected elements, new or found
    std::optional<std::size_t> FPierwszy;                               // where the first starts in the rewritten page
    std::optional<std::size_t> FGlowa;                                  // where the end tag of head, before any, does
    std::optional<std::size_t> FBaza;                                   // where the first base with an href does
    bool FSkryptJest = false;                                           // a script element loads the script
    std::size_t FIntegralnosc = std::string_view::npos;                 // the value of its integrity, if in this tag
    bool FCors = false;                                                 // and whether it has crossorigin
    std::string FSri;                                                   // the integrity value of the script
    std::unordered_map<std::string, std::uint32_t> FWystapieniaOchrony; // keys drawn for each href so far
};
