#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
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

// Runs zadanie(0) .. zadanie(ile - 1) on `watki` threads and hands every
// result to `oddaj` on the calling thread in the order of the numbers, each
// as soon as it and all before it are done. One thread runs everything on
// the calling thread. An exception from a task is thrown here in its turn;
// the threads then stop after their current item.
template <class Wynik>
void WykonajPoKolei(std::size_t ile, unsigned watki, const std::function<Wynik(std::size_t)> &zadanie,
                    const std::function<void(Wynik &&)> &oddaj)
{
    if (watki <= 1) {
        for (std::size_t numer = 0; numer < ile; ++numer)
            oddaj(zadanie(numer));
        return;
    }
    struct Miejsce
    {
        std::optional<Wynik> Gotowy;
        std::exception_ptr Wyjatek;
    };
    std::vector<Miejsce> miejsca(ile);
    std::mutex straz;
    std::condition_variable zmiana;
    std::atomic<std::size_t> nastepny = 0;
    std::atomic<bool> przerwij = false;

    auto pracuj = [&] {
        // A number taken is always worked on: a task may wait for those
        // before it (see KolejCzytania).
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
            const std::lock_guard blokada(straz);
            miejsca[numer] = std::move(wynik);
            zmiana.notify_all();
        }
    };
    std::vector<std::jthread> pracownicy;
    // Stops the threads whichever way this ends, before they outlive what
    // they share.
    struct Zatrzymanie
    {
        std::atomic<bool> &Przerwij;
        std::vector<std::jthread> &Pracownicy;
        ~Zatrzymanie()
        {
            Przerwij = true;
            Pracownicy.clear();
        }
    } zatrzymanie{przerwij, pracownicy};
    for (unsigned i = 0; i < watki; ++i)
        pracownicy.emplace_back(pracuj);

    for (std::size_t numer = 0; numer < ile; ++numer) {
        Miejsce wynik;
        {
            std::unique_lock blokada(straz);
            zmiana.wait(blokada, [&] { return miejsca[numer].Gotowy || miejsca[numer].Wyjatek; });
            wynik = std::move(miejsca[numer]);
        }
        if (wynik.Wyjatek)
            std::rethrow_exception(wynik.Wyjatek);
        oddaj(std::move(*wynik.Gotowy));
    }
}
