#include "files/BladPliku.h"

#include "files/KodyBledowSystemu.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

const char *PowodPoPolsku(int kod)
{
    switch (kod) {
    case EACCES:
    case EPERM: return "brak uprawnień";
    case EISDIR: return "to jest folder";
    case ENOSPC: return "brak miejsca na dysku";
    case EMLINK: return "za dużo dowiązań";
    case ELOOP: return "za dużo dowiązań symbolicznych";
    case ENOENT: return "nie ma takiego pliku";
    case ENOTDIR: return "część ścieżki nie jest folderem";
    case EROFS: return "system plików tylko do odczytu";
    case ENAMETOOLONG: return "za długa nazwa pliku";
    case EFBIG: return "plik jest za duży";
    case EIO: return "błąd wejścia-wyjścia";
    case EBUSY:
    case ETXTBSY: return "plik jest zajęty";
    default: return PowodSystemuPoPolsku(kod);
    }
}

} // namespace

BladPliku::BladPliku(int kod, std::string powod) : Blad(powod), FKod(kod), FPowod(std::move(powod)) {}

BladPliku BladSystemu(int kod)
{
    const char *powod = PowodPoPolsku(kod);
    return BladPliku(kod, powod ? powod : std::strerror(kod));
}
