#include "ProcesOkna.h"

#include "../core/TymczasowyFolder.h"

#include <QApplication>

#include <cstdlib>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

void UtworzAplikacje()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nazwa[] = "zaveron";
    static char *argv[] = {nazwa, nullptr};
    new QApplication(argc, argv); // lives until the child ends
}

std::optional<std::string> WProcesieOkna(bool nieuprzywilejowany, const std::function<std::string()> &krok,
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
        if (nieuprzywilejowany && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NieuprzywilejowanyUzytkownik) != 0 ||
             ::setuid(NieuprzywilejowanyUzytkownik) != 0))
            ::_exit(3);
        UtworzAplikacje();
        const std::string wynik = krok();
        const bool wyslany = ::write(rura[1], wynik.data(), wynik.size()) == static_cast<ssize_t>(wynik.size());
        ::_exit(wyslany ? 0 : 4);
    }
    ::close(rura[1]);
    std::string wynik;
    char bufor[4096];
    for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;)
        wynik.append(bufor, static_cast<std::size_t>(n));
    ::close(rura[0]);
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    if (WIFEXITED(stan) && WEXITSTATUS(stan) == 3)
        return std::nullopt;
    if (!WIFEXITED(stan) || WEXITSTATUS(stan) != 0)
        throw std::runtime_error("the window's process " +
                                 (WIFSIGNALED(stan) ? "died of signal " + std::to_string(WTERMSIG(stan))
                                                    : "ended with status " + std::to_string(WEXITSTATUS(stan))));
    return wynik;
}
