/*
 * Turns the HTML scanner's reports into plain data for tests. Zeskanuj runs Skanuj with a Zbieracz
 * observer. The observer files each text span under the mailto link opened before it and keeps the
 * lowest position reported as uncertain. When a report breaks nesting or order, it throws
 * logic_error, so a test fails instead of recording a bad stream.
 */
#include "ZebraneOdsylacze.h"

#include <algorithm>
#include <stdexcept>

namespace {

// FOtwarty makes the observer a two-state machine: Odsylacz needs it closed, while Tekst and
// KoniecOdsylacza need it open.
class Zbieracz final : public ObserwatorSkanu
{
public:
    void Odsylacz(const OdsylaczMailto &odsylacz) override
    {
        if (FOtwarty)
            throw std::logic_error("a link began before the last one ended");
        FOtwarty = true;
        Odsylacze.push_back({odsylacz, {}});
    }
    void Tekst(std::size_t od, std::size_t do_) override
    {
        // A span may touch the previous one of the same link (previous end equal to od) but may
        // not start inside or before it.
        if (!FOtwarty || od >= do_ || (!Odsylacze.back().Tekst.empty() && Odsylacze.back().Tekst.back().second > od))
            throw std::logic_error("text outside a link, empty or out of order");
        Odsylacze.back().Tekst.emplace_back(od, do_);
    }
    void KoniecOdsylacza() override
    {
        if (!FOtwarty)
            throw std::logic_error("a link ended twice");
        FOtwarty = false;
    }

    // Starting from npos, the minimum keeps the earliest reported position whatever the order of
    // the reports.
    void Niepewne(std::size_t gdzie) override { PierwszeNiepewne = std::min(PierwszeNiepewne, gdzie); }

    std::vector<ZebranyOdsylacz> Odsylacze;
    std::size_t PierwszeNiepewne = std::string_view::npos;

private:
    bool FOtwarty = false;
};

} // namespace

WynikSkanu Zeskanuj(std::string_view strona)
{
    Zbieracz zbieracz;
    Skanuj(strona, zbieracz);
    // npos is clamped to the page size, so on a 40-byte page with no report the result holds 40.
    return {std::move(zbieracz.Odsylacze), std::min(zbieracz.PierwszeNiepewne, strona.size())};
}
