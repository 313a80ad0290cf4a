#pragma once

#include <string>

// The platform's path separator, with which FolderProgramu ends.
#ifdef _WIN32
inline constexpr char SeparatorSciezki = '\\';
#else
inline constexpr char SeparatorSciezki = '/';
#endif

// The folder of the running program's own file, ending in the separator.
std::string FolderProgramu();
