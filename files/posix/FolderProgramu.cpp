/*
 * Returns the folder of the running executable, read from /proc/self/exe and ending in one '/', or
 * "./" when that link cannot be read.
 */
#include "files/FolderProgramu.h"

#include <filesystem>
#include <system_error>

const char SeparatorSciezki = '/';

std::string FolderProgramu()
{
    std::error_code blad;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", blad);
    if (blad)
        return std::string(".") + SeparatorSciezki;
    std::string folder = program.parent_path().string();
    if (folder.empty() || folder.back() != SeparatorSciezki)
        folder += SeparatorSciezki;
    return folder;
}
