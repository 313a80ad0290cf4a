#pragma once

#include <string>

// The 256 characters of ISO-8859-2 as the platform's own converter gives
// them (iconv; on Windows MultiByteToWideChar): an oracle independent of
// the program's tables. Throws where the platform cannot convert it.
std::u32string Iso88592WedlugSystemu();
