#include "files/PlikTymczasowy.h"

#include "files/BladPliku.h"
#include "files/BlokadaPliku.h"
#include "files/DziennikZapisu.h"
#include "files/NazwyTymczasowe.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <limits>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

PlikTymczasowy::PlikTymczasowy(std::shared_ptr<const OtwartyFolder> folder, const std::string &obok, mode_t tryb)
    : FFolder(std::move(folder))
{
    static std::atomic<unsigned> licznik = 0;
    const std::string wzor = PoczatekTymczasowych(obok) + std::to_string(NumerProcesu()) + ".";
    int blad = EEXIST;
    for (int proba = 0; proba < 100 && blad == EEXIST; ++proba) {
        FNazwa = wzor + std::to_string(licznik++);
        FPlik =
            Deskryptor(::openat(**FFolder, FNazwa.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, tryb));
        if (!FPlik) {
            blad = errno;
            continue;
        }
        // Locked at once, and kept only if it still bears the name: a
        // cleanup that took the file for a leftover before the lock holds
        // the lock itself until the name is gone, and then a new name is
        // taken.
        if (ZablokujNaStale(*FPlik) && !TenSamPlik(**FFolder, FNazwa, *FPlik)) {
            FPlik = Deskryptor();
            continue;
        }
        return;
    }
    throw BladSystemu(blad);
}

PlikTymczasowy::PlikTymczasowy(const std::string &obok, mode_t tryb)
    : PlikTymczasowy(OtwartyFolder::Otworz(FolderPliku(obok)), NazwaPliku(obok), tryb)
{
}

PlikTymczasowy::~PlikTymczasowy()
{
    if (!FNaMiejscu)
        ::unlinkat(**FFolder, FNazwa.c_str(), 0);
}

void PlikTymczasowy::Zamknij(bool utrwal)
{
    if (utrwal && ::fsync(*FPlik) != 0)
        throw BladSystemu(errno);
    // The lock belongs to the open file, which a second descriptor keeps
    // open, and locked, until the file is gone or in place.
    FBlokada = Deskryptor(::fcntl(*FPlik, F_DUPFD_CLOEXEC, 0));
    if (!FBlokada)
        throw BladSystemu(errno);
    FPlik.Zamknij();
}

void PlikTymczasowy::ZajmijMiejsce(const std::string &nazwa)
{
    if (::renameat(**FFolder, FNazwa.c_str(), **FFolder, nazwa.c_str()) != 0)
        throw BladSystemu(errno);
    FNaMiejscu = true;
}

bool ZablokujNaStale(int plik)
{
    while (::flock(plik, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

std::optional<bool> Zajety(int plik)
{
    if (::flock(plik, LOCK_EX | LOCK_NB) == 0)
        return false;
    // NFS makes flock of a byte-range lock, exclusive only on a file open
    // for writing: a shared one conflicts with the writer's all the same.
    if (errno == EBADF && ::flock(plik, LOCK_SH | LOCK_NB) == 0)
        return false;
    if (errno == EWOULDBLOCK)
        return true;
    return std::nullopt;
}

bool TenSamPlik(int folder, const std::string &nazwa, int plik)
{
    struct stat wNazwie = {}, otwarty = {};
    return ::fstatat(folder, nazwa.c_str(), &wNazwie, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(plik, &otwarty) == 0 &&
           wNazwie.st_dev == otwarty.st_dev && wNazwie.st_ino == otwarty.st_ino;
}

namespace {

// The older rule, where no lock can tell: a process of that number no
// longer runs.
bool ProcesZakonczony(std::uint64_t proces)
{
    return proces <= static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()) &&
           ::kill(static_cast<pid_t>(proces), 0) != 0 && errno == ESRCH;
}

// Removes a temporary file of the folder that its writer left: a regular
// file of one name (nothing another program linked in goes) that nobody
// holds locked. Files of older versions, which took no lock, count as left
// too: their run would have to be at work in this very folder now.
void UsunJesliPorzucony(int folder, const std::string &nazwa, std::uint64_t proces)
{
    // Looked at first: opening a device could act on it.
    struct stat opis = {};
    if (::fstatat(folder, nazwa.c_str(), &opis, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(opis.st_mode))
        return;
    Deskryptor plik(::openat(folder, nazwa.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!plik && errno == EACCES)
        plik = Deskryptor(::openat(folder, nazwa.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (plik) {
        if (::fstat(*plik, &opis) != 0 || !S_ISREG(opis.st_mode) || opis.st_nlink != 1)
            return;
        const std::optional<bool> zajety = Zajety(*plik);
        if (zajety ? *zajety : !ProcesZakonczony(proces))
            return;
        // The lock is ours now: what still bears the name is that file.
        if (!TenSamPlik(folder, nazwa, *plik))
            return;
    } else if (errno != EACCES || !ProcesZakonczony(proces) ||
               ::fstatat(folder, nazwa.c_str(), &opis, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(opis.st_mode) ||
               opis.st_nlink != 1) {
        return;
    }
    ::unlinkat(folder, nazwa.c_str(), 0);
}

// Removes the leftovers among names of a folder beside files `obok` accepts.
template <class Nazwy> void UsunPorzucone(int folder, Nazwy nazwy, const std::function<bool(std::string_view)> &obok)
{
    nazwy([&](const std::string &nazwa) {
        if (const auto tymczasowa = RozbierzNazweTymczasowa(nazwa); tymczasowa && obok(tymczasowa->Obok))
            UsunJesliPorzucony(folder, nazwa, tymczasowa->Proces);
        else if (const auto dziennik = RozbierzNazweDziennika(nazwa); dziennik && obok(*dziennik))
            DokonczZapisWMiejscu(folder, nazwa);
    });
}

} // namespace

void UsunPorzuconeTymczasowe(const std::string &sciezka)
{
    const std::string folder = FolderPliku(sciezka);
    const std::string nazwa = NazwaPliku(sciezka);
    DIR *katalog = ::opendir(folder.c_str());
    if (!katalog)
        return;
    const std::string poczatek = PoczatekTymczasowych(nazwa);
    std::vector<std::string> nazwy;
    while (const dirent *wpis = ::readdir(katalog))
        if (std::string_view(wpis->d_name).starts_with(poczatek))
            nazwy.emplace_back(wpis->d_name);
    UsunPorzucone(
        ::dirfd(katalog),
        [&](const auto &dla) {
            for (const std::string &n : nazwy)
                dla(n);
        },
        [&](std::string_view inna) { return PoczatekTymczasowych(inna) == poczatek; });
    ::closedir(katalog);
}

void UsunPorzuconeTymczasowe(const OtwartyFolder &folder, const std::vector<OtwartyFolder::Wpis> &wpisy,
                             const std::function<bool(std::string_view)> &obok)
{
    UsunPorzucone(
        *folder,
        [&](const auto &dla) {
            for (const OtwartyFolder::Wpis &wpis : wpisy)
                if (wpis.Typ == OtwartyFolder::Wpis::Rodzaj::Inny)
                    dla(wpis.Nazwa);
        },
        obok);
}
