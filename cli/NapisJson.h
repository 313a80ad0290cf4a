#pragma once

#include <string>
#include <string_view>

// A JSON string; bytes that are no UTF-8 (a file name may hold them)
// become U+FFFD, so that the report always parses.
std::string NapisJson(std::string_view tekst);
