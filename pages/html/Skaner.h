#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The href of an HTML "a" or "area" element, or the action of a "form",
// whose value, as a browser reads it, is a mailto URL.
struct OdsylaczMailto
{
    std::size_t Znacznik = 0;                 // the "<" of its start tag
    unsigned Linia = 0;                       // the start tag's line, from 1 (LF, CR LF or CR end a line)
    std::size_t WartoscOd = 0, WartoscDo = 0; // the href value's bytes, without quotes
    char Cudzyslow = 0;                       // '"', '\'' or 0 for an unquoted value
};

// An attribute of a tag: its name's bytes and its value's, without quotes.
struct AtrybutZnacznika
{
    std::size_t NazwaOd = 0, NazwaDo = 0;
    std::size_t WartoscOd = 0, WartoscDo = 0;
    char Cudzyslow = 0; // '"', '\'' or 0 for an unquoted value
};

// Text where no character reference works, by what holds it.
enum class RodzajSurowego
{
    Skrypt,
    JsonLd, // a script of type application/ld+json
    Styl,
    Komentarz, // also a DOCTYPE and a bogus comment, "<!" and "<?" to ">"
    Inny,      // xmp, iframe, noembed, noframes, plaintext
};

// What the scan reports, in the order of the page.
class ObserwatorSkanu
{
public:
    virtual ~ObserwatorSkanu() = default;
    // The start tag of a mailto link.
    virtual void Odsylacz(const OdsylaczMailto &odsylacz) = 0;
    // Bytes od..do of text inside the last mailto link: characters and their
    // references only, never a tag, comment or other markup. Text of script,
    // style and the other elements whose content is not markup is not text
    // here, nor is that of title and textarea.
    virtual void Tekst(std::size_t od, std::size_t do_) = 0;
    // The last mailto link ends (its end tag, the next link, the page's end).
    virtual void KoniecOdsylacza() = 0;
    // The href of an "area" or the action of a "form" that is a mailto URL:
    // no text of its own, and the last mailto link goes on.
    virtual void InnyUrl(const OdsylaczMailto &) {}
    // Bytes od..do of text outside mailto links, as Tekst reads text, and
    // the text of title and textarea, where references work too.
    virtual void TekstPoza(std::size_t, std::size_t) {}
    // The part of those that stands outside any link in HTML content (no
    // svg or math element open): where an element may take an address's
    // place. Given to TekstPoza unless taken here.
    virtual void TekstWTresci(std::size_t od, std::size_t do_) { TekstPoza(od, do_); }
    // An attribute with a value, of any tag the tokenizer emits (start or
    // end tag, in HTML, svg or math content), but for the mailto URL that
    // Odsylacz or InnyUrl reports: the parser reads references in all.
    virtual void Atrybut(const AtrybutZnacznika &) {}
    // Bytes od..do of a comment (all of it) or of the text of a script,
    // style or other raw text element.
    virtual void Surowy(std::size_t, std::size_t, RodzajSurowego) {}
    // The value (bytes od..do, without quotes) of any attribute of a tag
    // that has one, its name at nazwaOd..nazwaDo, as the tag is read: before
    // whatever else is reported of the tag, also of one the tokenizer then
    // drops because the page ends inside it.
    virtual void WartoscAtrybutu(std::size_t /*nazwaOd*/, std::size_t /*nazwaDo*/, std::size_t /*od*/,
                                 std::size_t /*do_*/)
    {
    }
    // The bytes of a tag, from its "<" to after its ">" (to the page's end
    // for one the tokenizer drops, whose values are then none), reported
    // as it is read: no reference works in its names and the rest of its
    // markup, only in its attributes' values (wartosci).
    virtual void BajtyZnacznika(std::size_t /*od*/, std::size_t /*do_*/,
                                const std::vector<AtrybutZnacznika> & /*wartosci*/)
    {
    }
    // Bytes od..do of the text of a CDATA section in svg or math content:
    // text, but no character reference works there.
    virtual void Cdata(std::size_t, std::size_t) {}
    // An element marked data-zaveron="pomin" starts (true) or ends (false):
    // what the scan reports in between is to be left alone.
    virtual void Pominiecie(bool) {}
    // A tag at this place whose effect the tree builder decides with its
    // stack of HTML elements, which the scan does not keep: an end tag in
    // svg or math content that closes no open element of theirs, any end
    // tag or CDATA inside an integration point. The scan takes the likely
    // reading; the places tell where it may differ from a browser's.
    virtual void Niepewne(std::size_t) {}
};

// One pass over the page's bytes that follows the states of the HTML
// tokenizer which decide what is markup, and the few decisions of the tree
// builder that change them (raw text elements, svg and math content).
// Memory: a stack of the open svg and math elements; time: linear.
void Skanuj(std::string_view strona, ObserwatorSkanu &obserwator);

// Whether an href value (bytes of the page) is a mailto URL: "mailto:" in
// any case after the blanks and control characters that URLs drop, read
// with its character references. The place just after its ":", or 0.
std::size_t KoniecMailto(std::string_view strona, std::size_t od, std::size_t do_);
