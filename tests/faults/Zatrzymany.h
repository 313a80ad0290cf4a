#pragma once

#include <functional>
#include <initializer_list>

#include <sys/types.h>

// A step in a child process that stops as it enters the first system call
// of the given kinds (traced with ptrace), so that a test can act at that
// very moment of the step, then let it go on. What another program might
// do at any time is so done at the worst time, every time.
class Zatrzymany final
{
public:
    // At the `ktore`-th such call (the first by default).
    Zatrzymany(const std::function<void()> &krok, std::initializer_list<long> wywolania, int ktore = 1);
    ~Zatrzymany();
    Zatrzymany(const Zatrzymany &) = delete;
    Zatrzymany &operator=(const Zatrzymany &) = delete;

    // True once the step stands at the entry of one of the calls; false
    // when it ended first.
    bool Zatrzymal() const { return FZatrzymany; }
    // Lets the step go on untraced, and waits for its end: true when it
    // ended normally (the step threw nothing).
    bool Dokoncz();
    // Kills it with SIGKILL where it stands, and waits for its end.
    void Zabij();

private:
    pid_t FProces = -1;
    bool FZatrzymany = false;
};

// Whether a child process stands blocked in a system call of this kind
// (looked at in /proc, spinning until it is so or has ended). False when
// it ended, and then it has been waited for.
bool CzekaNaWywolaniu(pid_t proces, long wywolanie);
