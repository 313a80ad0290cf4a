#pragma once

#include <string>

// The usage text and the version line, in UTF-8 for the terminal.
std::string TekstPomocy();
std::string TekstWersji();
