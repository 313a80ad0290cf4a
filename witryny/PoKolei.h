#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The number of threads for work on `zadan` items: one per core, at least
// one, never more than the items.
inline unsigned LiczbaWatkow(std::size_t zadan)
{
    const std::size_t rdzenie = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min(rdzenie, zadan)));
}

// Runs zadanie(0) .. zadanie(ile - 1) on `watki` threads, the calling
// thread among them, and hands every result to `oddaj` in the order of the
// numbers, each as soon as it and all before it are done. `oddaj` runs on
// whichever thread finished the work that made it due, on one at a time, so
// that no thread ever waits for another to hand results on. An exception
// from a task or from `oddaj` is thrown here, in its turn, once the threads
// have stopped after their current item.
template <class Wynik>
void WykonajPoKolei(std::size_t ile, unsigned watki, const std::function<Wynik(std::size_t)> &zadanie,
                    const std::function<void(Wynik &&)> &oddaj)
{
    struct Miejsce
    {
        std::optional<Wynik> Gotowy;
        std::exception_ptr Wyjatek;
    };
    std::vector<Miejsce> miejsca(ile);
    std::mutex straz;
    std::size_t doOddania = 0; // the first number not handed on
    bool oddawanie = false;    // a thread is handing results on
    std::exception_ptr wyjatek;
    std::atomic<std::size_t> nastepny = 0;
    std::atomic<bool> przerwij = false;

    auto zatrzymaj = [&](std::exception_ptr blad) {
        wyjatek = blad;
        doOddania = ile;
        przerwij = true;
    };
    // Called with the lock held; hands on what is due unless another thread
    // is at it, which then hands on this thread's result too.
    auto oddajGotowe = [&](std::unique_lock<std::mutex> &blokada) {
        if (oddawanie)
            return;
        oddawanie = true;
        while (doOddania < ile && (miejsca[doOddania].Gotowy || miejsca[doOddania].Wyjatek)) {
            Miejsce miejsce = std::move(miejsca[doOddania++]);
            if (miejsce.Wyjatek) {
                zatrzymaj(miejsce.Wyjatek);
                break;
            }
            blokada.unlock();
            std::exception_ptr blad;
            try {
                oddaj(std::move(*miejsce.Gotowy));
            } catch (...) {
                blad = std::current_exception();
            }
            blokada.lock();
            if (blad)
                zatrzymaj(blad);
        }
        oddawanie = false;
    };
    // A number taken is always worked on: a task may wait for those before
    // it (see CzytanieStron).
    auto pracuj = [&] {
        while (!przerwij) {
            const std::size_t numer = nastepny++;
            if (numer >= ile)
                break;
            Miejsce wynik;
            try {
                wynik.Gotowy.emplace(zadanie(numer));
            } catch (...) {
                wynik.Wyjatek = std::current_exception();
            }
            std::unique_lock blokada(straz);
            miejsca[numer] = std::move(wynik);
            oddajGotowe(blokada);
        }
    };
    {
        std::vector<std::jthread> pomocnicy;
        for (unsigned i = 1; i < watki; ++i)
            pomocnicy.emplace_back(pracuj);
        pracuj();
    }
    if (wyjatek)
        std::rethrow_exception(wyjatek);
}
