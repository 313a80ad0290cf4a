/*
 * Runs a test step in a forked child and carries its text result back through a pipe. The child
 * closes the read end, sets an alarm, can drop to the user nobody, runs the step and writes the
 * result. The parent reads until end of file, then reaps the child and classifies how it ended:
 * status BezUprawnien gives nothing, and any other failure throws. The file also caps the address
 * space from /proc/self/statm and produces the id of a process that has ended.
 */
#include "ProcesPotomny.h"

#include <fstream>
#include <stdexcept>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit statuses the child reports to the parent; 0 means the whole result was written.
constexpr int BezUprawnien = 3;
constexpr int BezOdpowiedzi = 4;

bool PorzucUprawnienia()
{
    // Groups go first and the user id last, because once setuid gives up root, setgroups and
    // setgid would be refused.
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
        // The result is sent in a single write call and counts as sent only if that call took all
        // of it.
        const bool wyslany = ::write(rura[1], wynik.data(), wynik.size()) == static_cast<ssize_t>(wynik.size());
        ::_exit(wyslany ? 0 : BezOdpowiedzi);
    }
    ::close(rura[1]);
    std::string wynik;
    char bufor[4096];
    // read returns 0 only when every write end is closed, which is why the parent closed its own
    // copy first; the loop ends once the child exits.
    for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;)
        wynik.append(bufor, static_cast<std::size_t>(n));
    ::close(rura[0]);
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    // BezUprawnien is tested before the general failure, so a refused drop gives nullopt instead
    // of throwing.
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
    // A process that is not root has no rights to drop, so the step runs right here.
    if (::geteuid() != 0)
        return krok();
    return WProcesiePotomnym(krok, true);
}

bool OgraniczPrzestrzenAdresowa(std::size_t ponad)
{
    std::ifstream statm("/proc/self/statm");
    std::size_t strony = 0;
    if (!(statm >> strony))
        return false;
    // The first field of statm is the program's size in pages; e.g. 5000 pages of 4096 bytes plus
    // 1048576 gives a soft and hard limit of 21528576 bytes.
    const rlim_t granica = strony * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + ponad;
    const rlimit limit{granica, granica};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

unsigned long IdZakonczonegoProcesu()
{
    // The child exits at once and waitpid reaps it, so the returned id no longer belongs to a live
    // process.
    const pid_t zmarly = ::fork();
    if (zmarly == 0)
        ::_exit(0);
    if (zmarly < 0)
        throw std::runtime_error("fork failed");
    ::waitpid(zmarly, nullptr, 0);
    return static_cast<unsigned long>(zmarly);
}

unsigned long IdTegoProcesu() { return static_cast<unsigned long>(::getpid()); }
