/*
 * Turns an errno into a BladPliku whose message is a short reason. Common file errors get a Polish
 * phrase marked for translation, codes only this platform has get its own Polish phrase, and any
 * other code gets the C library's strerror text. Every phrase of the program's own goes through Tr
 * in the const char * constructor.
 */
#include "files/BladPliku.h"

#include "files/KodyBledowSystemu.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

const char *PowodPoPolsku(int kod)
{
    // Some codes share one phrase (EACCES with EPERM, EBUSY with ETXTBSY); the default yields
    // nullptr when the platform names the code neither.
    switch (kod) {
    case EACCES:
    case EPERM: return DoTlumaczenia("brak uprawnień");
    case EISDIR: return DoTlumaczenia("to jest folder");
    case ENOSPC: return DoTlumaczenia("brak miejsca na dysku");
    case EMLINK: return DoTlumaczenia("za dużo dowiązań");
    case ELOOP: return DoTlumaczenia("za dużo dowiązań symbolicznych");
    case ENOENT: return DoTlumaczenia("nie ma takiego pliku");
    case ENOTDIR: return DoTlumaczenia("część ścieżki nie jest folderem");
    case EROFS: return DoTlumaczenia("system plików tylko do odczytu");
    case ENAMETOOLONG: return DoTlumaczenia("za długa nazwa pliku");
    case EFBIG: return DoTlumaczenia("plik jest za duży");
    case EIO: return DoTlumaczenia("błąd wejścia-wyjścia");
    case EBUSY:
    case ETXTBSY: return DoTlumaczenia("plik jest zajęty");
    default: return PowodSystemuPoPolsku(kod);
    }
}

} // namespace

// Blad is built first from a copy of powod, and only then is powod moved into FPowod, so the
// message is never taken from a moved-from string.
BladPliku::BladPliku(int kod, std::string powod) : Blad(powod), FKod(kod), FPowod(std::move(powod)) {}

BladPliku BladSystemu(int kod)
{
    const char *powod = PowodPoPolsku(kod);
    // A known phrase goes to the translating constructor; strerror's text is already in the
    // locale's language and is taken as is.
    return powod ? BladPliku(kod, powod) : BladPliku(kod, TekstBleduSystemu(kod));
}
