#pragma once

#include <string>

// Loads a local page in headless Chromium with a fresh profile and returns
// the page's DOM as it stands after its scripts ran. Throws when Chromium
// is missing, fails or does not finish in time.
std::string ZrzutDomZChromium(const std::string &plikStrony);
