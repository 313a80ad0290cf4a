/*
 * Holds one process-wide atomic flag, set by any thread and never cleared.
 */
#include "files/ZapisBezDziennika.h"

#include <atomic>

namespace {

std::atomic<bool> BezDziennika = false;

} // namespace

void ZglosZapisBezDziennika() { BezDziennika = true; }

bool ZapisanoBezDziennika() { return BezDziennika; }
