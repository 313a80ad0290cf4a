/*
 * Loads a local page in headless Chromium and returns the DOM it dumps. A forked child sends
 * stdout to dom.html and stderr to stderr.txt inside a fresh TymczasowyFolder, which also holds
 * the browser profile. It then execs timeout, so a hung browser is killed after 120 seconds. The
 * parent waits for the child and reads the dump. It throws with the raw status and the tail of
 * stderr when the run failed or dumped nothing.
 */
#include "Chromium.h"

#include "TymczasowyFolder.h"

#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char *Przegladarka = "/usr/bin/chromium";

// Keeps the last ile characters, so an error message quotes at most the end of a long stderr.
std::string Koncowka(const std::string &tekst, std::size_t ile)
{
    return tekst.size() > ile ? tekst.substr(tekst.size() - ile) : tekst;
}

} // namespace

std::string ZrzutDomZChromium(const std::string &plikStrony)
{
    if (::access(Przegladarka, X_OK) != 0)
        throw std::runtime_error(std::string(Przegladarka) + " is missing (scripts/install-deps test installs it)");

    TymczasowyFolder profil;
    const std::string wyjscie = profil / "dom.html";
    const std::string bledy = profil / "stderr.txt";
    std::vector<std::string> argumenty = {
        "timeout",
        "120",
        Przegladarka,
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-background-networking",
        "--no-first-run",
        "--disable-component-update",
        "--disable-sync",
        "--user-data-dir=" + profil.Sciezka() + "profil",
        // The harness page reads the pages it frames, all from local files.
        "--allow-file-access-from-files",
        "--dump-dom",
        "file://" + plikStrony,
    };

    const pid_t dziecko = ::fork();
    if (dziecko < 0)
        throw std::runtime_error("fork failed");
    if (dziecko == 0) {
        const int out = ::open(wyjscie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(bledy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nic = ::open("/dev/null", O_RDONLY);
        // Exit code 126 marks a failed redirection, as opposed to 127, a failed exec; the parent
        // reports either one through the status in its error.
        if (out < 0 || err < 0 || nic < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::dup2(nic, 0) < 0)
            ::_exit(126);
        // argv points into argumenty's strings, which stay alive in the child's memory until
        // execvp replaces it.
        std::vector<char *> argv;
        for (auto &argument : argumenty)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int stan = 0;
    // The call is repeated whenever waitpid fails, e.g. when a signal interrupts it, so stan is
    // always filled from a real wait.
    while (::waitpid(dziecko, &stan, 0) < 0) {
    }
    const std::string dom = Czytaj(wyjscie);
    // An empty dump counts as a failure even when the exit status is 0.
    if (!WIFEXITED(stan) || WEXITSTATUS(stan) != 0 || dom.empty())
        throw std::runtime_error("chromium failed (status " + std::to_string(stan) +
                                 "): " + Koncowka(Czytaj(bledy), 2000));
    return dom;
}
