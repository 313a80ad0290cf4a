// Windows: the arguments come from the platform in UTF-16 and go on in the
// UTF-8 that the command line takes elsewhere; standard input, output and
// error are binary, so that the bytes are those of Linux (no LF made CR LF,
// no CR LF made LF, no Ctrl-Z taken for the end of a page).
#include "cli/Jezyk.h"
#include "cli/Uruchom.h"
#include "files/windows/Windows.h"

#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

int main()
{
    UstawJezykKomunikatow();
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    int liczba = 0;
    LPWSTR *slowa = ::CommandLineToArgvW(::GetCommandLineW(), &liczba);
    std::vector<std::string> argumenty;
    for (int i = 1; slowa && i < liczba; ++i)
        argumenty.push_back(Utf8(slowa[i]));
    ::LocalFree(slowa);
    return Uruchom(argumenty, std::cout, std::cerr);
}
