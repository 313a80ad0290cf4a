/*
 * Ends a rewrite: the page's unchanged tail appended, nothing when no change stuck.
 */
#include "pages/Edycje.h"

#include <utility>

std::optional<std::string> Edycje::Zakoncz() &&
{
    if (!FZmiana)
        return std::nullopt;
    FTresc->append(FStrona.substr(FSkopiowane));
    return std::move(FTresc);
}
