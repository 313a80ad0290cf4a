/*
 * Works out, from the UTF-8 inputs alone, what a generated link must look like and what a mail
 * program would take from the browser's URL, so the browser checks compare against values that do
 * not pass through the program's own encoder. OczekiwanyHref builds the expected href attribute.
 * CzytajJakProgramPocztowy goes the other way: it cuts the fragment, splits the query and
 * percent-decodes with BezProcentow from Teksty.
 */
#include "Oczekiwane.h"

#include "Teksty.h"

std::string OczekiwanyHref(const std::string &adres, const std::string &temat)
{
    std::string href = "mailto:";
    for (const char znak : adres) {
        switch (znak) {
        case '%': href += "%25"; break;
        case '#': href += "%23"; break;
        case '?': href += "%3F"; break;
        case ' ': href += "%20"; break;
        case '&': href += "%26"; break;
        case '"': href += "%22"; break;
        case '\'': href += "%27"; break;
        case '<': href += "%3C"; break;
        case '>': href += "%3E"; break;
        case '=': href += "%3D"; break;
        case '`': href += "%60"; break;
        default: href += znak;
        }
    }
    if (temat.empty())
        return href;
    std::string przygotowany;
    // Uses a different table from the address: "?" stays, because only the first "?" starts the
    // query, and "\n" becomes %0A. Spaces are left here for SpacjeNaTwarde.
    for (const char znak : temat) {
        switch (znak) {
        case '%': przygotowany += "%25"; break;
        case '&': przygotowany += "%26"; break;
        case '#': przygotowany += "%23"; break;
        case '"': przygotowany += "%22"; break;
        case '\'': przygotowany += "%27"; break;
        case '<': przygotowany += "%3C"; break;
        case '>': przygotowany += "%3E"; break;
        case '=': przygotowany += "%3D"; break;
        case '`': przygotowany += "%60"; break;
        case '\n': przygotowany += "%0A"; break;
        default: przygotowany += znak;
        }
    }
    // Spaces become U+00A0 only after escaping. For example "Q&A #5 100%" gives "?subject=Q%26A",
    // then U+00A0, then "%235", U+00A0 and "100%25".
    return href + "?subject=" + SpacjeNaTwarde(przygotowany);
}

ListZOdnosnika CzytajJakProgramPocztowy(const std::string &url)
{
    ListZOdnosnika list;
    std::string bezFragmentu = url;
    // The fragment is cut before the query is split, so a "#" anywhere, even inside the subject,
    // sets MaFragment.
    if (const std::size_t krzyzyk = url.find('#'); krzyzyk != std::string::npos) {
        list.MaFragment = true;
        bezFragmentu = url.substr(0, krzyzyk);
    }
    const std::size_t pytajnik = bezFragmentu.find('?');
    // With no "?", substr(0, npos) keeps the whole string; the address keeps its "mailto:" prefix.
    list.Adres = BezProcentow(bezFragmentu.substr(0, pytajnik));
    if (pytajnik == std::string::npos)
        return list;
    std::string zapytanie = bezFragmentu.substr(pytajnik + 1);
    while (true) {
        const std::size_t ampersand = zapytanie.find('&');
        const std::string parametr = zapytanie.substr(0, ampersand);
        // Every piece between "&" counts, even an empty one: "?subject=a&&b" gives 3, and a lone
        // "?" gives 1. A later "subject=" overwrites an earlier one.
        ++list.IleParametrow;
        if (parametr.starts_with("subject="))
            list.Temat = BezProcentow(parametr.substr(8));
        if (ampersand == std::string::npos)
            break;
        zapytanie.erase(0, ampersand + 1);
    }
    return list;
}
