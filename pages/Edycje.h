#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The edits of one page, as a value: the rewritten page grows as the page
// is read, the page's bytes up to each change, then the change. A change
// is written straight into the rewritten page, never built aside first:
// Zacznij(od) gives the page to append the bytes that take the place of
// those from od on, Skoncz(do) ends it. Nothing of the page is copied
// before the first change, nor at all when nothing changes; changes come
// in the page's order.
class Edycje final
{
public:
    explicit Edycje(std::string_view strona) : FStrona(strona) {}

    std::string &Zacznij(std::size_t od);
    // The bytes appended since Zacznij.
    std::string_view Nowe() const { return std::string_view(*FTresc).substr(FNoweOd); }
    // Drops them, for another try.
    void ZacznijOdNowa() { FTresc->resize(FNoweOd); }
    // The new bytes take the place of the page's up to do; false, and the
    // rewritten page as it was before Zacznij, when they are the same.
    bool Skoncz(std::size_t do_);

    // Puts nowe in place of the page's bytes od..do; false when they are the same.
    bool Zamien(std::size_t od, std::size_t do_, std::string_view nowe)
    {
        Zacznij(od) += nowe;
        return Skoncz(do_);
    }

    // The place in the rewritten page of the page's byte od, which no
    // change has reached yet.
    std::size_t WWyniku(std::size_t od) const { return od - FSkopiowane + (FTresc ? FTresc->size() : 0); }

    // The rewritten page, the rest of the page's bytes appended; none when
    // no byte of it changed (a copy begun for a change that came out the
    // same is no rewrite).
    std::optional<std::string> Zakoncz() &&;

private:
    std::string_view FStrona;
    std::optional<std::string> FTresc;
    std::size_t FSkopiowane = 0; // the page's bytes before it are in FTresc
    bool FZmiana = false;        // a byte of the page changed
    std::size_t FNoweOd = 0;
    struct
    {
        std::size_t Dlugosc, Skopiowane;
    } FPrzedZmiana{};
};

// Inline: called for every address written, which is most of a rewrite's work on a page of many.
inline std::string &Edycje::Zacznij(std::size_t od)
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

inline bool Edycje::Skoncz(std::size_t do_)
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
