#pragma once

#include "pages/html/ZestawZnakow.h"

#include <cstddef>
#include <string_view>

// One character of a page's text or attribute value, as a browser reads it.
struct ZnakStrony
{
    std::size_t Od = 0, Do = 0; // its bytes in the page
    char32_t Punkt = 0;         // the code point; U+FFFD for bytes read as no character
    char32_t Drugi = 0;         // the second code point of a reference that names two, else 0
    bool Odwolanie = false;     // written as a character reference
    bool BledneBajty = false;   // bytes read as no character: no UTF-8 in a UTF-8 page, or
                                // a byte beyond ASCII of a set read for its ASCII alone
};

// The length of the UTF-8 sequence of a character beyond ASCII at `od`, its
// code point in `punkt`; 0 when the bytes there are no such sequence
// (overlong forms, surrogates and numbers past Unicode neither).
std::size_t ZnakUtf8(std::string_view tekst, std::size_t od, char32_t &punkt);

// Reads the characters of the page's bytes od..do in the page's set: raw
// bytes, character references (decoded as the tokenizer does in text, or in
// an attribute value, where a legacy name without ";" followed by "=" or a
// letter or digit stays as written), CR LF and a lone CR as one LF.
class CzytnikZnakow final
{
public:
    CzytnikZnakow(std::string_view strona, std::size_t od, std::size_t do_, ZestawZnakow zestaw, bool wAtrybucie)
        : FStrona(strona.substr(0, do_)), FPozycja(od), FZestaw(zestaw), FWAtrybucie(wAtrybucie)
    {
    }

    using Znak = ZnakStrony;
    bool Nastepny(ZnakStrony &znak);

private:
    bool Odwolanie(ZnakStrony &znak);
    void Bajty(ZnakStrony &znak);

    std::string_view FStrona;
    std::size_t FPozycja;
    ZestawZnakow FZestaw;
    bool FWAtrybucie;
};
