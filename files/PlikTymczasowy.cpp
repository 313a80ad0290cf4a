#include "files/PlikTymczasowy.h"

#include "files/BladPliku.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The start of the temporary names beside a file; the name is cut so that
// pid and counter still fit into a name the system takes.
std::string Poczatek(const std::string &sciezka) { return "." + NazwaPliku(sciezka).substr(0, 200) + "."; }

std::atomic<pid_t> ZapamietanyProces = 0;

// The process's number, asked once, since a run creates a temporary file
// for each page; a forked child asks again.
pid_t NumerProcesu()
{
    static const int poRozwidleniu = ::pthread_atfork(nullptr, nullptr, [] { ZapamietanyProces = 0; });
    (void)poRozwidleniu;
    pid_t numer = ZapamietanyProces.load(std::memory_order_relaxed);
    if (numer == 0) {
        numer = ::getpid();
        ZapamietanyProces.store(numer, std::memory_order_relaxed);
    }
    return numer;
}

} // namespace

PlikTymczasowy::PlikTymczasowy(const std::string &obok, mode_t tryb)
{
    static std::atomic<unsigned> licznik = 0;
    const std::string wzor = FolderPliku(obok) + Poczatek(obok) + std::to_string(NumerProcesu()) + ".";
    int blad = EEXIST;
    for (int proba = 0; proba < 100 && blad == EEXIST; ++proba) {
        FSciezka = wzor + std::to_string(licznik++);
        FPlik = Deskryptor(::open(FSciezka.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, tryb));
        if (FPlik)
            return;
        blad = errno;
    }
    throw BladSystemu(blad);
}

PlikTymczasowy::~PlikTymczasowy()
{
    if (!FNaMiejscu)
        ::unlink(FSciezka.c_str());
}

void PlikTymczasowy::Zamknij(bool utrwal)
{
    if (utrwal && ::fsync(*FPlik) != 0)
        throw BladSystemu(errno);
    FPlik.Zamknij();
}

void PlikTymczasowy::ZajmijMiejsce(const std::string &sciezka)
{
    if (::rename(FSciezka.c_str(), sciezka.c_str()) != 0)
        throw BladSystemu(errno);
    FNaMiejscu = true;
}

void UsunPorzuconeTymczasowe(const std::string &sciezka)
{
    const std::string folder = FolderPliku(sciezka);
    const std::string poczatek = Poczatek(sciezka);
    DIR *katalog = ::opendir(folder.c_str());
    if (!katalog)
        return;
    while (const dirent *wpis = ::readdir(katalog)) {
        // Names are poczatek + pid + "." + counter.
        const std::string_view nazwa = wpis->d_name;
        if (!nazwa.starts_with(poczatek))
            continue;
        const std::string_view reszta = nazwa.substr(poczatek.size());
        pid_t pid = 0;
        const auto [koniec, blad] = std::from_chars(reszta.data(), reszta.data() + reszta.size(), pid);
        if (blad != std::errc() || pid <= 0 || koniec == reszta.data() + reszta.size() || *koniec != '.')
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(katalog), std::string(nazwa).c_str(), 0);
    }
    ::closedir(katalog);
}
