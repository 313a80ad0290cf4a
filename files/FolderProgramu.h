#pragma once

#include <string>

// The platform's path separator, with which FolderProgramu ends.
extern const char SeparatorSciezki;

// The folder of the running program's own file, ending in the separator.
std::string FolderProgramu();
