#pragma once

#include "PodSanitizerem.h"

#include <chrono>

// How many rounds a race test runs: at least its minimum, as many as
// showed the fault it guards against, then more while its budget of work
// lasts, up to a maximum. The budget bounds the work on a slow or busy
// machine and times no event of a round. Under sanitizers a round takes
// many times as long while the plain build already proves the race, so
// there the minimum is a tenth: those rounds look for memory faults on the
// paths the race takes.
class RundyWyscigu final
{
public:
    using Zegar = std::chrono::steady_clock;

    RundyWyscigu(int najmniej, int najwiecej, Zegar::duration budzet)
        : FNajmniej(PodSanitizerem ? (najmniej + 9) / 10 : najmniej), FNajwiecej(najwiecej),
          FKoniec(Zegar::now() + budzet)
    {
    }

    // Whether another round runs; counts it.
    bool Dalej()
    {
        if (FWykonane >= FNajwiecej || (FWykonane >= FNajmniej && Zegar::now() >= FKoniec))
            return false;
        ++FWykonane;
        return true;
    }

    // The rounds begun so far; the number of the current one, from 1.
    int Wykonane() const { return FWykonane; }

private:
    int FNajmniej, FNajwiecej;
    Zegar::time_point FKoniec;
    int FWykonane = 0;
};
