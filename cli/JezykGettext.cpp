// The messages' language by GNU gettext (the C library's libintl).
#include "cli/Jezyk.h"
#include "files/FolderProgramu.h"

#include <clocale>
#include <cstdlib>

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
    // The catalogue lies as installed, or as built, beside the program's folder.
    bindtextdomain(Domena, (FolderProgramu() + "../share/locale").c_str());
    bind_textdomain_codeset(Domena, "UTF-8");
    UstawTlumacza(PoAngielsku);
}
