#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// The addresses a harvester would take from a text once it has read it as
// characters: name@domain.tld, the name of letters, digits and "._%+-",
// the domain of letters, digits, "." and "-" ending in "." and two or more
// letters, where letters include those beyond ASCII (addresses in IDN
// form). Found left to right without overlap, each as the places [od, do)
// of its first and past its last character.
std::vector<std::pair<std::size_t, std::size_t>> AdresyWZnakach(std::u32string_view znaki);

// Whether a character can belong to an address: a character of its name or
// domain, or its "@". The addresses of a text cut after a character that
// cannot are those of its pieces.
bool ZnakAdresu(char32_t znak);
