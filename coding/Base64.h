#pragma once

#include <string>
#include <string_view>

// Base64 of RFC 4648 (the standard alphabet, "=" padding), as integrity
// values write a digest.
std::string KodujBase64(std::string_view bajty);
