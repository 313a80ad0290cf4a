#include "files/FolderProgramu.h"

#include "files/windows/Windows.h"

const char SeparatorSciezki = '\\';

std::string FolderProgramu()
{
    // The path may be longer than MAX_PATH: grow until it fits.
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD dlugosc = ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (dlugosc == 0)
            return std::string(".") + SeparatorSciezki;
        if (dlugosc < program.size()) {
            program.resize(dlugosc);
            break;
        }
        program.resize(program.size() * 2);
    }
    // Up to and including the last backslash or colon.
    const auto koniec = program.find_last_of(L"\\:");
    std::string folder = Utf8(koniec == std::wstring::npos ? std::wstring() : program.substr(0, koniec + 1));
    if (folder.empty() || folder.back() != SeparatorSciezki)
        folder += SeparatorSciezki;
    return folder;
}
