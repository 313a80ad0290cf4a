#pragma once

#include <string_view>

// A comment's bytes switch the rewrite off ("zaveron:wylacz") or on again
// ("zaveron:wlacz"); any other comment leaves `wylaczone` as it was.
inline void CzytajKomentarzWylaczajacy(std::string_view komentarz, bool &wylaczone)
{
    if (komentarz.find("zaveron:wylacz") != std::string_view::npos)
        wylaczone = true;
    else if (komentarz.find("zaveron:wlacz") != std::string_view::npos)
        wylaczone = false;
}
