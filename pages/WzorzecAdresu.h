#pragma once

#include <string_view>

// Whether the text matches a shell-style pattern as --pomin takes it: "*"
// any run of bytes, "?" one byte, "[...]" one byte of a set (ranges "a-z",
// "!" or "^" first to negate, "]" first as itself), "\" takes the next byte
// as itself; ASCII letters match in any case. The same on every system.
bool PasujeDoWzorca(std::string_view wzor, std::string_view tekst);
