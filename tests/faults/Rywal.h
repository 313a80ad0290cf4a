#pragma once

#include <functional>

#include <sys/types.h>

// Another program in a process of its own, doing one thing each round when
// told to: the parent says when a round starts and for how long, the other
// acts (spinning, not sleeping, so that it acts within the parent's own
// step) and reports that it is done.
class Rywal final
{
public:
    // Forked at once; `ruch` runs in the child once a round, given the
    // round's microseconds.
    explicit Rywal(std::function<void(double)> ruch);
    ~Rywal();
    Rywal(const Rywal &) = delete;
    Rywal &operator=(const Rywal &) = delete;

    // Starts a round, and returns once the other is awake.
    void Zacznij(double mikrosekundy);
    // Waits until the other has acted in this round.
    void Czekaj();

private:
    pid_t FProces = -1;
    int FDoRywala = -1, FOdRywala = -1;
};
