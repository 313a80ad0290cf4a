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

} // namespace

void UstawJezykKomunikatow()
{
    std::setlocale(LC_ALL, "");
    if (JezykPolski(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")))
        return;
    // gettext translates nothing in the C locale, and C.UTF-8 is always
    // there; LANGUAGE then names the catalogue whatever the locale's language.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
        std::setlocale(LC_MESSAGES, "C.utf8");
    setenv("LANGUAGE", "en", 1);
    // The catalogue lies in a portable folder beside the program, else as
    // installed or as built, beside the program's folder.
    const std::string przenosny = FolderProgramu() + "locale";
    std::error_code blad;
    bindtextdomain(
        Domena,
        (std::filesystem::is_directory(przenosny, blad) ? przenosny : FolderProgramu() + "../share/locale").c_str());
    bind_textdomain_codeset(Domena, "UTF-8");
    UstawTlumacza(PoAngielsku);
}
