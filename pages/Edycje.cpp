#include "pages/Edycje.h"

#include <utility>

std::string &Edycje::Zacznij(std::size_t od)
{
    if (!FTresc)
        FTresc.emplace().reserve(FStrona.size() + FStrona.size() / 8);
    std::string &tresc = *FTresc;
    FPrzedZmiana = {tresc.size(), FSkopiowane};
    tresc.append(FStrona.substr(FSkopiowane, od - FSkopiowane));
    FSkopiowane = od;
    FNoweOd = tresc.size();
    return tresc;
}

bool Edycje::Skoncz(std::size_t do_)
{
    if (Nowe() == FStrona.substr(FSkopiowane, do_ - FSkopiowane)) {
        FTresc->resize(FPrzedZmiana.Dlugosc);
        FSkopiowane = FPrzedZmiana.Skopiowane;
        return false;
    }
    FSkopiowane = do_;
    FZmiana = true;
    return true;
}

std::optional<std::string> Edycje::Zakoncz() &&
{
    if (!FZmiana)
        return std::nullopt;
    FTresc->append(FStrona.substr(FSkopiowane));
    return std::move(FTresc);
}
