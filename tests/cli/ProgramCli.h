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
    std::vector<std::string> Przedrostek; // e.g. setpriv to drop root's rights
    std::string Wyjscie;                  // a file for standard output instead of a capture
    std::string Wejscie = "/dev/null";    // the file on standard input
};

WynikCli UruchomCli(const std::vector<std::string> &argumenty, const JakUruchomic &jak = {});
