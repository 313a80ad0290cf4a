#pragma once

#include "coding/Losowanie.h"
#include "coding/Odsylacz.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the command line asks of a link in a UTF-8 page. Texts are valid
// UTF-8 and may hold any Unicode character.
struct UstawieniaUnicode
{
    std::string Tekst;              // link text
    std::string Adres;              // e-mail address, not empty
    std::string Temat;              // mail subject, may be empty
    std::string Kopia;              // cc: addresses separated by commas, may be empty
    std::string UkrytaKopia;        // bcc: likewise
    std::string Tresc;              // the mail's body, may be empty
    bool SzyfrujTresc = false;      // encode the link text too
    bool UzywajJavaScriptu = false; // wrap the anchor in document.write
    bool Scisle = false;            // standards-clean output (see ZlozOdsylaczUnicode)
    std::int32_t SzyfrujCoZnak = 4; // step; 0 draws one at random
};

// Characters at positions 1, krok+1, 2*krok+1, ... (counted in characters,
// not bytes) become references to their code points, each followed by ";"
// unless it stands at the text's end and `zawszeSrednik` is off. The
// characters of zawszeKoduj (ASCII) are encoded wherever they stand.
std::string SzyfrujCoNtyUnicode(std::string_view utf8, int krok, bool zawszeSrednik = false,
                                std::string_view zawszeKoduj = {});

// The link as the window's Generate writes it, in UTF-8 and with every
// reference naming a code point, plus cc, bcc and body (RFC 6068
// percent-encoding; the addresses of cc and bcc are encoded with the step
// like the address). With Scisle: the href quoted, every reference ended
// by ";", the subject percent-encoded (spaces as %20, not "&nbsp;"), the
// fields joined by "&amp;", and "&", "<", ">" and '"' of the link text as
// references; the JavaScript form without the obsolete language attribute
// and comment. The random source is asked once when the step is 0.
Odsylacz ZlozOdsylaczUnicode(const UstawieniaUnicode &ustawienia, const ZrodloLosowe &losuj);

// The link's mailto URL with no character reference, for a link put
// together outside HTML (by the protection script): the address, cc and bcc
// with what would cut them percent-encoded, subject and body percent-encoded
// as RFC 6068 asks (spaces as %20), the fields joined by a plain "&".
std::string HrefMailto(const UstawieniaUnicode &ustawienia);
