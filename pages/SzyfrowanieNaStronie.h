#pragma once

#include "pages/html/BialeZnaki.h"

#include <array>
#include <string_view>

// The characters that must not stand plainly in a page's text, and in an
// attribute value in double quotes, single quotes or none: a rewritten text
// writes them as references wherever they stand, so that the page reads
// back the same text.
inline constexpr std::string_view ZnakiTekstu = "&<";
inline constexpr std::string_view ZnakiWCudzyslowie = "&\"";
inline constexpr std::string_view ZnakiWApostrofach = "&'";
inline constexpr auto ZnakiBezCudzyslowuTablica = [] {
    constexpr std::string_view poza = "&\"'<=>`";
    std::array<char, poza.size() + BialeZnakiHtml.size()> znaki{};
    poza.copy(znaki.data(), poza.size());
    BialeZnakiHtml.copy(znaki.data() + poza.size(), BialeZnakiHtml.size());
    return znaki;
}();
inline constexpr std::string_view ZnakiBezCudzyslowu(ZnakiBezCudzyslowuTablica.data(),
                                                     ZnakiBezCudzyslowuTablica.size());
