/*
 * Runs a step in a forked child that traces itself, and steps it system call by system call until
 * it reaches the `ktore`-th entry into one of the listed calls, where it is left stopped. The
 * caller then chooses: Zabij kills it where it stands, and Dokoncz detaches and waits for its end.
 * The destructor kills anything still held.
 */
#include "Zatrzymany.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

Zatrzymany::Zatrzymany(const std::function<void()> &krok, std::initializer_list<long> wywolania, int ktore)
{
    FProces = ::fork();
    if (FProces < 0)
        throw std::runtime_error("fork failed");
    if (FProces == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        try {
            krok();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int stan = 0;
    if (::waitpid(FProces, &stan, 0) != FProces || !WIFSTOPPED(stan))
        throw std::runtime_error("the traced step did not start");
    ::ptrace(PTRACE_SETOPTIONS, FProces, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    const std::vector<long> szukane(wywolania);
    int sygnal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, FProces, nullptr, sygnal) != 0 || ::waitpid(FProces, &stan, 0) != FProces ||
            !WIFSTOPPED(stan))
            return; // it ended before any of the calls
        sygnal = 0;
        // With PTRACE_O_TRACESYSGOOD, syscall stops report SIGTRAP|0x80. Any other stop is a
        // signal for the child, so it is handed back at the next resume.
        if (WSTOPSIG(stan) != (SIGTRAP | 0x80)) {
            sygnal = WSTOPSIG(stan); // its own signal, passed on
            continue;
        }
        __ptrace_syscall_info opis = {};
        // Exit stops also arrive here, so only entries count. With `ktore` 3, the third matching
        // entry stops it.
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, FProces, sizeof opis, &opis) > 0 &&
            opis.op == PTRACE_SYSCALL_INFO_ENTRY &&
            std::find(szukane.begin(), szukane.end(), static_cast<long>(opis.entry.nr)) != szukane.end() &&
            --ktore == 0) {
            FZatrzymany = true;
            return;
        }
    }
}

Zatrzymany::~Zatrzymany() { Zabij(); }

void Zatrzymany::Zabij()
{
    if (FProces > 0) {
        ::kill(FProces, SIGKILL);
        ::waitpid(FProces, nullptr, 0);
        FProces = -1;
    }
}

bool Zatrzymany::Dokoncz()
{
    int stan = 0;
    if (FZatrzymany)
        ::ptrace(PTRACE_DETACH, FProces, nullptr, nullptr);
    const bool skonczony = ::waitpid(FProces, &stan, 0) == FProces;
    FProces = -1;
    return skonczony && WIFEXITED(stan) && WEXITSTATUS(stan) == 0;
}

bool CzekaNaWywolaniu(pid_t proces, long wywolanie)
{
    const std::string plik = "/proc/" + std::to_string(proces) + "/syscall";
    for (;;) {
        int stan = 0;
        // WNOHANG reaps a child that has ended, so the loop stops instead of spinning forever.
        if (::waitpid(proces, &stan, WNOHANG) == proces)
            return false;
        std::ifstream opis(plik);
        long numer = -1;
        if (opis >> numer && numer == wywolanie)
            return true;
    }
}
