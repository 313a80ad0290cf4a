#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether the UTF-8 text matches a shell-style pattern as --pomin takes it,
// character by character (a byte that is no UTF-8 counts as one): "*" any
// run of characters, "?" one character, "[...]" one character of a set
// (ranges "a-z" of code points, "!" or "^" first to negate, "]" first as
// itself), "\" takes the next character as itself. Letters match in any
// case: those of Latin (ASCII, Latin-1, Latin Extended-A), Greek and
// Cyrillic. The same on every system.
bool PasujeDoWzorca(std::string_view wzor, std::string_view tekst);

// Whether the UTF-8 text matches any of the patterns (none: no).
bool PasujeDoKtoregos(const std::vector<std::string> &wzory, std::string_view tekst);
