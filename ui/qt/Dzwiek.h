#pragma once

// The platform's default beep. Counts every beep so that tests can tell
// which keys beep.
namespace Dzwiek {
void Piknij();
int Licznik();
} // namespace Dzwiek
