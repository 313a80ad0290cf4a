// The messages' language by GNU gettext (the C library's libintl).
#include "cli/Jezyk.h"
#include "files/FolderProgramu.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <libintl.h>

namespace {

constexpr const char *Domena = "zaveron-cli";
const char *PoAngielsku(const char *polski) { return dgettext(Domena, polski); }

// The user's locale: the C library's texts (strerror) in its language. It is
// set at the first message, as the catalogue is bound, perhaps while other
// threads run: glibc's gettext (strerror's too) reads the locale under
// setlocale's lock, and a category once loaded stays in memory.
void WczytajLocale() { std::setlocale(LC_ALL, ""); }

void WczytajKatalog()
{
    WczytajLocale();
    // gettext translates nothing in the C locale, and C.UTF-8 is always
    // there; LANGUAGE then names the catalogue whatever the locale's language.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
        std::setlocale(LC_MESSAGES, "C.utf8");
    // The catalogue lies in a portable folder beside the program, else as
    // installed or as built, beside the program's folder.
    const std::string przenosny = FolderProgramu() + "locale";
    std::error_code blad;
    bindtextdomain(
        Domena,
        (std::filesystem::is_directory(przenosny, blad) ? przenosny : FolderProgramu() + "../share/locale").c_str());
    bind_textdomain_codeset(Domena, "UTF-8");
}

} // namespace

// Only the environment is read here: a run that prints no message (one
// link) loads no locale file, no catalogue and no character conversions.
void UstawJezykKomunikatow()
{
    if (JezykPolski(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"))) {
        UstawTlumacza(nullptr, WczytajLocale);
        return;
    }
    // Set now, while the program has one thread: gettext reads it.
    setenv("LANGUAGE", "en", 1);
    UstawTlumacza(PoAngielsku, WczytajKatalog);
}
