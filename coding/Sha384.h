#pragma once

#include <array>
#include <string_view>

// SHA-384 (FIPS 180-4: SHA-512's rounds from SHA-384's initial values, the
// first 48 bytes of the state), for the integrity value of the script pages
// load: a browser refuses the script when its bytes give another digest.
std::array<unsigned char, 48> Sha384(std::string_view bajty);
