// The markup declaration open state and where it leads: the comment
// states, DOCTYPE, CDATA section and bogus comment states.

#include "pages/html/SkanerStany.h"

#include <cstring>

namespace SkanerWewnetrzny {

// The markup declaration open state: where "<!" at lt leads, to a comment,
// a DOCTYPE, the CDATA section state (in svg or math content only) or the
// bogus comment state.
std::size_t Skaner::PoDeklaracji(std::size_t lt)
{
    const std::size_t p = lt + 2;
    FCdata = false;
    if (s.substr(p, 2) == "--")
        return KoniecKomentarza(p + 2);
    if (s.substr(p, 7) == "[CDATA[" && !FRamki.Pusty()) {
        FCdata = true;
        if (FRamki.WyspaNaWierzchu())
            FObserwator.Niepewne(lt);
        const std::size_t koniec = s.find("]]>", p + 7);
        FObserwator.Cdata(p + 7, koniec == std::string_view::npos ? n : koniec);
        return koniec == std::string_view::npos ? n : koniec + 3;
    }
    // A DOCTYPE ends at its first ">", as does a bogus comment.
    return KoniecZwyklegoKomentarza(p);
}

// The bogus comment state, and the DOCTYPE states, which end at the same ">".
std::size_t Skaner::KoniecZwyklegoKomentarza(std::size_t p) const
{
    const void *koniec = p < n ? std::memchr(s.data() + p, '>', n - p) : nullptr;
    return koniec ? static_cast<const char *>(koniec) - s.data() + 1 : n;
}

// The comment start, comment start dash, comment, comment end dash,
// comment end and comment end bang states, after "<!--": "-->", "--!>"
// and more dashes before ">" end it, and so do "<!-->" and "<!--->".
std::size_t Skaner::KoniecKomentarza(std::size_t p) const
{
    if (p < n && s[p] == '>')
        return p + 1;
    if (p + 1 < n && s[p] == '-' && s[p + 1] == '>')
        return p + 2;
    for (;;) {
        const std::size_t myslniki = s.find("--", p);
        if (myslniki == std::string_view::npos)
            return n;
        std::size_t m = myslniki + 2;
        while (m < n && s[m] == '-')
            ++m;
        if (m < n && s[m] == '>')
            return m + 1;
        if (m + 1 < n && s[m] == '!' && s[m + 1] == '>')
            return m + 2;
        p = m < n && s[m] == '!' ? m + 1 : m;
    }
}

} // namespace SkanerWewnetrzny
