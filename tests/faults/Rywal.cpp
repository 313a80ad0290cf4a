/*
 * Two pipes pace the child. The parent writes a round's microseconds; the child replies with one
 * byte when it is awake and another after `ruch`.
 */
#include "Rywal.h"

#include <csignal>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

Rywal::Rywal(std::function<void(double)> ruch)
{
    int doRywala[2], odRywala[2];
    if (::pipe(doRywala) != 0 || ::pipe(odRywala) != 0)
        throw std::runtime_error("pipe failed");
    FProces = ::fork();
    if (FProces < 0)
        throw std::runtime_error("fork failed");
    if (FProces == 0) {
        ::close(doRywala[1]);
        ::close(odRywala[0]);
        double opoznienie = 0;
        const char gotowe = 1;
        // The loop ends when the parent closes its end of the pipe and read returns 0; the child
        // then exits.
        while (::read(doRywala[0], &opoznienie, sizeof opoznienie) == sizeof opoznienie) {
            // Awake: the parent's step starts now.
            if (::write(odRywala[1], &gotowe, 1) != 1)
                break;
            ruch(opoznienie);
            if (::write(odRywala[1], &gotowe, 1) != 1)
                break;
        }
        ::_exit(0);
    }
    ::close(doRywala[0]);
    ::close(odRywala[1]);
    FDoRywala = doRywala[1];
    FOdRywala = odRywala[0];
}

// The pipes are closed before waitpid, so that the child's read sees end of file and it exits;
// otherwise the wait would block for ever.
Rywal::~Rywal()
{
    ::close(FDoRywala);
    ::close(FOdRywala);
    int stan = 0;
    ::waitpid(FProces, &stan, 0);
}

void Rywal::Zacznij(double mikrosekundy)
{
    if (::write(FDoRywala, &mikrosekundy, sizeof mikrosekundy) != sizeof mikrosekundy)
        throw std::runtime_error("the other process is gone");
    Czekaj(); // until it is awake, however long the system takes to wake it
}

// Reads the child's second byte, sent after `ruch`; a closed pipe means the child is gone.
void Rywal::Czekaj()
{
    char gotowe = 0;
    if (::read(FOdRywala, &gotowe, 1) != 1)
        throw std::runtime_error("the other process is gone");
}
