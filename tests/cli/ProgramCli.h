#pragma once

#include <string>
#include <vector>

// Runs the real zaveron-cli and collects what it did.
struct WynikCli
{
    int Status = -1;     // exit status; -1 when it did not exit normally
    std::string Wyjscie; // standard output, byte for byte
    std::string Bledy;   // standard error
};

struct JakUruchomic
{
    std::vector<std::string> Przedrostek; // e.g. setpriv to drop root's rights (POSIX only)
    std::string Wyjscie;                  // a file for standard output instead of a capture
    std::string Wejscie;                  // the file on standard input; none: an empty one
};

WynikCli UruchomCli(const std::vector<std::string> &argumenty, const JakUruchomic &jak = {});

// Why the arguments cannot reach the program unchanged on this platform
// (Windows passes them in UTF-16, which bytes that are not UTF-8 do not
// survive); nullptr where they can.
const char *ArgumentowNieDaSiePrzekazac(const std::vector<std::string> &argumenty);
