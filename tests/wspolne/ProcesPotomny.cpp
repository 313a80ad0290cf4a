/*
 * Runs a step in a forked child and returns the string it produced through a pipe. When asked, and
 * when running as root, the child first drops to an unprivileged user. The parent reads until the
 * pipe closes and then waits for the child. An exit with BezUprawnien means the privileges could
 * not be dropped and gives nullopt, while any other failure or signal throws.
 */
#include "ProcesPotomny.h"

#include <stdexcept>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// These are the child's own exit codes for a failed drop of privileges and for a result that could
// not be fully written.
constexpr int BezUprawnien = 3;
constexpr int BezOdpowiedzi = 4;

bool PorzucUprawnienia()
{
    // Groups and gid are changed before uid, because after setuid the process may no longer change
    // them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(NieuprzywilejowanyUzytkownik) == 0 &&
           ::setuid(NieuprzywilejowanyUzytkownik) == 0;
}

} // namespace

std::optional<std::string> WProcesiePotomnym(const std::function<std::string()> &krok, bool nieuprzywilejowany,
                                             unsigned sekundy)
{
    int rura[2];
    if (::pipe(rura) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t dziecko = ::fork();
    if (dziecko < 0)
        throw std::runtime_error("fork failed");
    if (dziecko == 0) {
        ::close(rura[0]);
        ::alarm(sekundy); // a hang ends the child, which the parent reports
        if (nieuprzywilejowany && ::geteuid() == 0 && !PorzucUprawnienia())
            ::_exit(BezUprawnien);
        const std::string wynik = krok();
        const bool wyslany = ::write(rura[1], wynik.data(), wynik.size()) == static_cast<ssize_t>(wynik.size());
        ::_exit(wyslany ? 0 : BezOdpowiedzi);
    }
    ::close(rura[1]);
    std::string wynik;
    char bufor[4096];
    // read returns 0 only once every write end is closed. The parent closed its own end first, so
    // the loop ends when the child exits.
    for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;)
        wynik.append(bufor, static_cast<std::size_t>(n));
    ::close(rura[0]);
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    if (WIFEXITED(stan) && WEXITSTATUS(stan) == BezUprawnien)
        return std::nullopt;
    if (!WIFEXITED(stan) || WEXITSTATUS(stan) != 0)
        throw std::runtime_error("the child process " +
                                 (WIFSIGNALED(stan) ? "died of signal " + std::to_string(WTERMSIG(stan))
                                                    : "ended with status " + std::to_string(WEXITSTATUS(stan))));
    return wynik;
}

std::optional<std::string> JakoNieuprzywilejowany(const std::function<std::string()> &krok)
{
    // When not running as root there is no fork, and the step runs in this process.
    if (::geteuid() != 0)
        return krok();
    return WProcesiePotomnym(krok, true);
}
