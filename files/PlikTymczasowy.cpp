/*
 * Creates temporary files beside the file they are to replace, each opened exclusively through an
 * OtwartyFolder's descriptor under a name holding the pid and a counter. The destructor removes
 * the file unless ZajmijMiejsce has renamed it onto its target. Zamknij can fsync it first. The
 * cleanups read a name back, and when no process bears its pid any more they unlink the file.
 */
#include "files/PlikTymczasowy.h"

#include "files/BladPliku.h"
#include "files/NazwyTymczasowe.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cached pid; 0 means not asked yet in this process.
std::atomic<pid_t> ZapamietanyProces = 0;

// The process's number, asked once, since a run creates a temporary file
// for each page; a forked child asks again.
pid_t NumerProcesu()
{
    // The static registers the fork handler once, on the first call; the child resets the cache to
    // 0. Relaxed order suffices, since every thread stores the same value.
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
    // Shared by every file of the process and atomic, so two threads never draw the same counter.
    static std::atomic<unsigned> licznik = 0;
    const std::string wzor = PoczatekTymczasowych(obok) + std::to_string(NumerProcesu()) + ".";
    // Starting at EEXIST enters the loop. Only a name already taken is retried, up to 100 times,
    // and any other error stops at once. O_EXCL and O_NOFOLLOW keep an existing file or planted
    // link from being opened.
    int blad = EEXIST;
    for (int proba = 0; proba < 100 && blad == EEXIST; ++proba) {
        FNazwa = wzor + std::to_string(licznik++);
        FPlik =
            Deskryptor(::openat(**FFolder, FNazwa.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, tryb));
        if (FPlik)
            return;
        blad = errno;
    }
    throw BladSystemu(blad);
}

PlikTymczasowy::PlikTymczasowy(const std::string &obok, mode_t tryb)
    : PlikTymczasowy(OtwartyFolder::Otworz(FolderPliku(obok)), NazwaPliku(obok), tryb)
{
}

PlikTymczasowy::~PlikTymczasowy()
{
    // Once renamed, the name is the target's, so unlinking it would delete the new file.
    if (!FNaMiejscu)
        ::unlinkat(**FFolder, FNazwa.c_str(), 0);
}

void PlikTymczasowy::Zamknij(bool utrwal)
{
    // With utrwal the content reaches the disk before the descriptor closes.
    if (utrwal && ::fsync(*FPlik) != 0)
        throw BladSystemu(errno);
    FPlik.Zamknij();
}

void PlikTymczasowy::ZajmijMiejsce(const std::string &nazwa)
{
    // Both names are resolved in the one held folder, and rename replaces the target at once.
    if (::renameat(**FFolder, FNazwa.c_str(), **FFolder, nazwa.c_str()) != 0)
        throw BladSystemu(errno);
    FNaMiejscu = true;
}

// Abandoned only when kill reports ESRCH; EPERM means a live process of another user, so its file
// stays.
bool PorzuconyTymczasowy(std::string_view nazwa, const std::function<bool(std::string_view)> &obok)
{
    const auto tymczasowa = RozbierzNazweTymczasowa(nazwa);
    return tymczasowa && obok(tymczasowa->Obok) &&
           tymczasowa->Proces <= static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()) &&
           ::kill(static_cast<pid_t>(tymczasowa->Proces), 0) != 0 && errno == ESRCH;
}

void UsunPorzuconeTymczasowe(const std::string &sciezka)
{
    const std::string folder = FolderPliku(sciezka);
    const std::string nazwa = NazwaPliku(sciezka);
    DIR *katalog = ::opendir(folder.c_str());
    if (!katalog)
        return;
    const std::string poczatek = PoczatekTymczasowych(nazwa);
    // Comparing starts, not names: Obok is already cut, and cutting it again gives the same start.
    const auto obok = [&](std::string_view inna) { return PoczatekTymczasowych(inna) == poczatek; };
    while (const dirent *wpis = ::readdir(katalog))
        if (PorzuconyTymczasowy(wpis->d_name, obok))
            ::unlinkat(::dirfd(katalog), wpis->d_name, 0);
    ::closedir(katalog);
}

// Works on entries already listed, through the folder's descriptor, so no name is looked up along
// the path again.
void UsunPorzuconeTymczasowe(const OtwartyFolder &folder, const std::vector<OtwartyFolder::Wpis> &wpisy,
                             const std::function<bool(std::string_view)> &obok)
{
    for (const OtwartyFolder::Wpis &wpis : wpisy) {
        struct stat opis = {};
        // Only a file of one name: nothing another program linked in goes.
        if (wpis.Typ == OtwartyFolder::Wpis::Rodzaj::Inny && PorzuconyTymczasowy(wpis.Nazwa, obok) &&
            ::fstatat(*folder, wpis.Nazwa.c_str(), &opis, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(opis.st_mode) &&
            opis.st_nlink == 1)
            ::unlinkat(*folder, wpis.Nazwa.c_str(), 0);
    }
}
