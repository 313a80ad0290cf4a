#pragma once

#include <string_view>

// The characters that must not stand plainly in a page's text, and in an
// attribute value in double quotes, single quotes or none: a rewritten text
// writes them as references wherever they stand, so that the page reads
// back the same text.
inline constexpr std::string_view ZnakiTekstu = "&<";
inline constexpr std::string_view ZnakiWCudzyslowie = "&\"";
inline constexpr std::string_view ZnakiWApostrofach = "&'";
inline constexpr std::string_view ZnakiBezCudzyslowu = "&\"'<=>` \t\n\f\r";
