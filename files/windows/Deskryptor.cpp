// The Windows side of Deskryptor.h: descriptors of the C run-time library
// over the platform's handles, both separators in paths.
#include "files/Deskryptor.h"

#include "files/windows/Windows.h"

void ZapiszWszystko(int plik, std::string_view tresc, long long od)
{
    ZapiszWszystkoDoUchwytu(Uchwyt(plik), tresc, od);
}

// Windows takes both separators.
std::string FolderPliku(const std::string &sciezka)
{
    const auto koniec = sciezka.find_last_of("\\/");
    return koniec == std::string::npos ? std::string(".\\") : sciezka.substr(0, koniec + 1);
}

std::string NazwaPliku(const std::string &sciezka)
{
    const auto koniec = sciezka.find_last_of("\\/");
    return koniec == std::string::npos ? sciezka : sciezka.substr(koniec + 1);
}

// A folder's entries cannot be flushed on Windows; the renames of this
// program ask for MOVEFILE_WRITE_THROUGH instead.
void UtrwalFolder(const std::string &) {}
