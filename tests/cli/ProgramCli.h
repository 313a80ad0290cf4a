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
    // The locale's variables for the program, LC_ALL, LC_MESSAGES, LANG and
    // LANGUAGE in that order (empty: unset); the tests of messages read
    // them in Polish, whatever the machine's locale or interface language.
    std::vector<std::string> Jezyk = {"pl_PL.UTF-8", "", "", ""};
};

WynikCli UruchomCli(const std::vector<std::string> &argumenty, const JakUruchomic &jak = {});

// Whether the program speaks Polish where no locale variable is set: on
// Windows when the user's interface language is Polish, elsewhere never.
bool InterfejsPoPolsku();

// Why the arguments cannot reach the program unchanged on this platform
// (Windows passes them in UTF-16, which bytes that are not UTF-8 do not
// survive); nullptr where they can.
const char *ArgumentowNieDaSiePrzekazac(const std::vector<std::string> &argumenty);

// Standard error of a rewrite without its last line, the run's summary:
// for tests of the other messages.
inline std::string BezPodsumowania(const std::string &bledy)
{
    const std::size_t ostatni = bledy.rfind('\n', bledy.size() < 2 ? 0 : bledy.size() - 2);
    const std::size_t od = ostatni == std::string::npos ? 0 : ostatni + 1;
    for (const std::string poczatek : {"zaveron-cli: strony: ", "zaveron-cli: bez zapisu: strony: "})
        if (bledy.compare(od, poczatek.size(), poczatek) == 0)
            return bledy.substr(0, od);
    return bledy;
}
