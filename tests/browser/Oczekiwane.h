#pragma once

#include <string>

// What a generated link must be once a browser has read it, worked out from
// the inputs alone (UTF-8): the href is "mailto:" + the address with its
// "%", "#", "?" and spaces percent-encoded, then "?subject=" + the subject
// with its spaces as U+00A0 and its "%", "&" and "#" percent-encoded,
// unless the subject is empty.
std::string OczekiwanyHref(const std::string &adres, const std::string &temat);

// What a mail program takes from the URL that the browser made: the address
// before "?", the subject parameter, both percent-decoded; and whether a
// "#" cut a fragment off.
struct ListZOdnosnika
{
    std::string Adres;
    std::string Temat;
    int IleParametrow = 0;
    bool MaFragment = false;
};
ListZOdnosnika CzytajJakProgramPocztowy(const std::string &url);
