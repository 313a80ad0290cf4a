#pragma once

// The scanner's state machine, one class whose states live in several
// files, each a group of the HTML tokenizer's states (named as the
// standard names them): Skaner.cpp the data state, SkanerZnacznika.cpp
// the tag states, SkanerDeklaracji.cpp the markup declaration, comment,
// DOCTYPE and CDATA states, SkanerSurowego.cpp RCDATA, RAWTEXT and the
// script data states; BudowaDrzewa.cpp stands in for the tree builder.

#include "pages/html/DrzewoZastepcze.h"
#include "pages/html/LicznikLinii.h"
#include "pages/html/Skaner.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace SkanerWewnetrzny {

// Classes of bytes in a tag, one table look-up in place of several
// comparisons per byte in its hot loops.
enum KlasaZnaku : unsigned char
{
    ZnakBialy = 1,
    ZnakKoncaNazwy = 2, // a blank, "/" or ">"
    ZnakRownosci = 4,
    ZnakZamkniecia = 8, // ">"
};

constexpr std::array<unsigned char, 256> KlasyZnakow = [] {
    std::array<unsigned char, 256> klasy{};
    for (const char bialy : BialeZnakiHtml)
        klasy[static_cast<unsigned char>(bialy)] = ZnakBialy | ZnakKoncaNazwy;
    klasy['/'] = ZnakKoncaNazwy;
    klasy['>'] = ZnakKoncaNazwy | ZnakZamkniecia;
    klasy['='] = ZnakRownosci;
    return klasy;
}();

constexpr bool Klasy(char znak, unsigned char klasy) { return KlasyZnakow[static_cast<unsigned char>(znak)] & klasy; }

constexpr bool Litera(char znak) { return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z'); }

struct Znacznik
{
    std::size_t NazwaOd = 0, NazwaDo = 0;
    // The name in lowercase when it is short enough to be one the scan
    // looks for, else empty: every name compared is a constant this short.
    static constexpr std::size_t NajdluzszaNazwa = 16;
    char Male[NajdluzszaNazwa]; // only the first DlugoscMalej are written
    std::size_t DlugoscMalej = 0;
    std::string_view MalaNazwa() const { return {Male, DlugoscMalej}; }
    bool Koncowy = false;
    bool SamoZamkniety = false;
    std::size_t Koniec = 0; // after its ">"
    // The first href, action and encoding; whether color, face or size stand.
    std::size_t HrefOd = 0, HrefDo = 0;
    char HrefCudzyslow = 0;
    bool Href = false;
    std::size_t AkcjaOd = 0, AkcjaDo = 0;
    char AkcjaCudzyslow = 0;
    bool Akcja = false;
    std::size_t KodowanieOd = 0, KodowanieDo = 0;
    bool Kodowanie = false;
    bool AtrybutCzcionki = false;
    std::size_t TypOd = 0, TypDo = 0; // the first type
    bool Typ = false;
    bool Pomin = false; // data-zaveron="pomin"
    // Every attribute's value, in the tag's order. Kept by the scanner from
    // tag to tag, so that a page of many tags does not allocate for each.
    std::vector<AtrybutZnacznika> *Wartosci = nullptr;
};

class Skaner final
{
public:
    Skaner(std::string_view strona, ObserwatorSkanu &obserwator)
        : s(strona), n(strona.size()), FObserwator(obserwator), FRamki(strona)
    {
    }

    void Skanuj();

private:
    void Tekst(std::size_t od, std::size_t do_);

    void Koniec();

    void ZamknijOdsylacz();

    bool NazwaTo(std::size_t od, std::size_t do_, std::string_view mala) const;

    // Reads a tag from its name (at p) to its ">", as the tokenizer's tag,
    // attribute and self-closing states do, and reports each attribute's
    // value. False when the page ends inside it: the tokenizer then drops
    // the tag.
    bool CzytajZnacznik(std::size_t p, bool koncowy, Znacznik &z);

    // Keeps what the scan needs of an attribute; the first of a name wins.
    void Atrybut(Znacznik &z, std::size_t nazwaOd, std::size_t nazwaDo, std::size_t od, std::size_t do_,
                 char cudzyslow) const;

    bool WTresciHtml() const { return FRamki.Pusty() || FRamki.WyspaNaWierzchu(); }

    static bool Nazwa(const Znacznik &z, std::string_view mala) { return z.MalaNazwa() == mala; }

    // Where the scan goes on after a tag that starts at lt.
    std::size_t PoZnaczniku(std::size_t lt, Znacznik &z);

    void KoniecPominiecia();

    std::string Male(const Znacznik &z) const;

    // Reports the attributes whose values start before `przed` and not yet
    // reported, in the order of the tag: all but the mailto URL that the
    // tag's link reports itself.
    void ZglosAtrybuty(const Znacznik &z, std::size_t przed);

    // Where the scan goes on after a start tag; the attributes before its
    // mailto URL are reported before that.
    std::size_t PoStartowym(std::size_t lt, Znacznik &z);

    // A start tag inside svg or math content: an element of that content.
    void Otworz(const Znacznik &z, Przestrzen nazw);

    void OtworzOdsylacz(std::size_t lt, const Znacznik &z);

    void InnyUrl(std::size_t lt, std::size_t od, std::size_t do_, char cudzyslow);

    void ZnacznikKoncowy(std::size_t lt, const Znacznik &z);

    // Where "<!" at lt leads: a comment, a DOCTYPE, CDATA in svg or math, or a bogus comment.
    std::size_t PoDeklaracji(std::size_t lt);

    std::size_t KoniecZwyklegoKomentarza(std::size_t p) const;

    // After "<!--": "-->", "--!>" and more dashes before ">" end it, and so
    // do "<!-->" and "<!--->".
    std::size_t KoniecKomentarza(std::size_t p) const;

    // Whether "</name" followed by a blank, "/" or ">" stands at p.
    bool KoncowyZNazwa(std::size_t p, std::string_view nazwa) const;

    // The end tag of a raw text element, which ends its text.
    std::size_t PoKoncowym(std::size_t lt);

    // Raw text and RCDATA: up to the end tag of the same name.
    std::size_t KoniecSurowego(std::size_t p, std::string_view nazwa);

    // The letters at p; true when they spell "script" and end as a tag name does.
    bool SlowoScript(std::size_t &p) const;

    // Script data with its escaped and double-escaped states: "<!--" before
    // "<script" hides the next "</script>". Where the text ends goes to
    // FKoniecTresci.
    std::size_t KoniecSkryptu(std::size_t p);

    std::string_view s;
    std::size_t n;
    ObserwatorSkanu &FObserwator;
    StosObcy FRamki;
    bool FOdsylacz = false; // an "a" stands open
    bool FMailto = false;   // and it is a mailto link
    std::size_t FGlebokoscOdsylacza = 0;
    LicznikLinii FLinie{s};
    std::size_t FKoniecTresci = 0;                               // of the last script
    bool FCdata = false;                                         // the last "<!" was CDATA
    std::size_t FZgloszone = 0;                                  // attributes of the tag reported
    std::size_t FUrlOd = 0;                                      // where the tag's mailto URL, reported as such, starts
    std::vector<AtrybutZnacznika> FWartosci, FWartosciKoncowego; // of the tag read, of a raw text's end tag
    // An element marked to be left alone stands open: its name and how many
    // of that name are open inside it.
    bool FPomijanie = false;
    std::string FPominNazwa;
    std::size_t FPominGlebokosc = 0;
};

} // namespace SkanerWewnetrzny
