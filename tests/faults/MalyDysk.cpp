/*
 * Runs a test step in a forked child with a mount namespace of its own, over a small tmpfs, a
 * loop-mounted ext3 image of a given size, or an overlay, so the mounts vanish with the child. The
 * child sends one message through a pipe: 'S' and a reason when the disk could not be set up,
 * which becomes BezMalegoDysku, or 'W' and the step's text. ZapelnijDysk fills such a disk until a
 * write fails with ENOSPC, then checks that one more byte does not fit.
 */
#include "MalyDysk.h"

#include "TymczasowyFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Odczytaj(int rura)
{
    std::string tekst;
    char bufor[4096];
    // Reads until end of file, which comes once the child's write end is closed, that is when it
    // exits; a read error ends the loop the same way.
    for (ssize_t n; (n = ::read(rura, bufor, sizeof bufor)) > 0;)
        tekst.append(bufor, static_cast<std::size_t>(n));
    return tekst;
}

void Wyslij(int rura, char rodzaj, const std::string &tekst)
{
    // The kind letter goes first, so the parent splits it off as wiadomosc[0].
    const std::string wiadomosc = rodzaj + tekst;
    // A failed write is not reported; the parent then sees an empty message.
    [[maybe_unused]] const ssize_t wyslane = ::write(rura, wiadomosc.data(), wiadomosc.size());
}

} // namespace

namespace {

// Runs the step in a child process in a mount namespace of its own, once
// `zamontuj` (given a fresh folder, ending in '/') has mounted something
// there and returned the folder for the step, or said why it could not.
std::variant<std::string, BezMalegoDysku>
WPrzestrzeniMontowania(const std::function<std::variant<std::string, BezMalegoDysku>(const std::string &)> &zamontuj,
                       const std::function<std::string(const std::string &)> &krok)
{
    // The mount point is made in the parent, whose destructor removes it after the child is gone;
    // the child leaves by _exit, so its copy's destructor never runs.
    TymczasowyFolder punkt;
    int rura[2];
    if (::pipe(rura) != 0)
        return BezMalegoDysku{"no pipe"};
    const pid_t dziecko = ::fork();
    if (dziecko < 0)
        return BezMalegoDysku{"no fork"};
    if (dziecko == 0) {
        ::close(rura[0]);
        // Every setup failure exits with status 0 after sending 'S', so only an abnormal exit or
        // an empty message counts as the child dying.
        if (::unshare(CLONE_NEWNS) != 0) {
            Wyslij(rura[1], 'S', std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno));
            ::_exit(0);
        }
        // Making all mounts private keeps the mounts made below from reaching the host's
        // namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            Wyslij(rura[1], 'S', std::string("mount --make-rprivate /: ") + std::strerror(errno));
            ::_exit(0);
        }
        const auto folder = zamontuj(punkt.Sciezka());
        if (const auto *bez = std::get_if<BezMalegoDysku>(&folder)) {
            Wyslij(rura[1], 'S', bez->Powod);
            ::_exit(0);
        }
        Wyslij(rura[1], 'W', krok(std::get<std::string>(folder)));
        ::_exit(0);
    }
    ::close(rura[1]);
    const std::string wiadomosc = Odczytaj(rura[0]);
    ::close(rura[0]);
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    if (!WIFEXITED(stan) || WEXITSTATUS(stan) != 0 || wiadomosc.empty())
        return std::string("the child process died (status " + std::to_string(stan) + ")");
    if (wiadomosc[0] == 'S')
        return BezMalegoDysku{wiadomosc.substr(1)};
    return wiadomosc.substr(1);
}

} // namespace

std::variant<std::string, BezMalegoDysku> NaMalymDysku(const std::function<std::string(const std::string &)> &krok)
{
    return WPrzestrzeniMontowania(
        [](const std::string &punkt) -> std::variant<std::string, BezMalegoDysku> {
            // At 64k the disk is filled within a few dozen 4096-byte writes.
            if (::mount("tmpfs", punkt.c_str(), "tmpfs", 0, "size=64k") != 0)
                return BezMalegoDysku{std::string("mount -t tmpfs: ") + std::strerror(errno)};
            return punkt;
        },
        krok);
}

std::variant<std::string, BezMalegoDysku> NaDyskuExt3(unsigned kilobajty,
                                                      const std::function<std::string(const std::string &)> &krok)
{
    return WPrzestrzeniMontowania(
        [&](const std::string &punkt) -> std::variant<std::string, BezMalegoDysku> {
            // The image in a tmpfs of the namespace's own, gone with it.
            if (::mount("tmpfs", punkt.c_str(), "tmpfs", 0, nullptr) != 0)
                return BezMalegoDysku{std::string("mount -t tmpfs: ") + std::strerror(errno)};
            const std::string obraz = punkt + "ext3.img", dysk = punkt + "dysk/";
            // Each command runs only if the one before succeeded; the paths are single-quoted for
            // the shell, and mkfs output is discarded.
            const std::string polecenie = "truncate -s " + std::to_string(kilobajty) + "K '" + obraz +
                                          "' && mkfs.ext3 -q -F '" + obraz + "' >/dev/null 2>&1 && mkdir '" + dysk +
                                          "' && mount -o loop '" + obraz + "' '" + dysk + "' 2>/dev/null";
            if (std::system(polecenie.c_str()) != 0)
                return BezMalegoDysku{"no ext3 image can be made and loop-mounted here (mkfs.ext3, mount -o loop)"};
            return dysk;
        },
        krok);
}

std::variant<std::string, BezMalegoDysku> NaNakladce(const std::function<void(const std::string &)> &przygotuj,
                                                     const std::function<std::string(const std::string &)> &krok)
{
    return WPrzestrzeniMontowania(
        [&](const std::string &punkt) -> std::variant<std::string, BezMalegoDysku> {
            for (const char *folder : {"dolna", "gorna", "robocza", "nakladka"})
                if (::mkdir((punkt + folder).c_str(), 0755) != 0)
                    return BezMalegoDysku{std::string("mkdir: ") + std::strerror(errno)};
            // przygotuj fills the lower layer before the overlay is mounted over it.
            przygotuj(punkt + "dolna/");
            const std::string opcje =
                "lowerdir=" + punkt + "dolna,upperdir=" + punkt + "gorna,workdir=" + punkt + "robocza";
            if (::mount("overlay", (punkt + "nakladka").c_str(), "overlay", 0, opcje.c_str()) != 0)
                return BezMalegoDysku{std::string("mount -t overlay: ") + std::strerror(errno)};
            // The step works in the merged view; its writes land in gorna, with robocza as the
            // work folder the overlay needs.
            return punkt + "nakladka/";
        },
        krok);
}

std::string ZapelnijDysk(const std::string &folder)
{
    const std::string wypelnienie = folder + "wypelnienie";
    const int plik = ::open(wypelnienie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (plik < 0)
        return std::string("cannot create the filler: ") + std::strerror(errno);
    const std::string blok(4096, 'w');
    // Writes 4096-byte blocks until write stops succeeding; the filler stays, so the disk remains
    // full for the step.
    while (::write(plik, blok.data(), blok.size()) > 0) {
    }
    // errno is saved before close, which could change it.
    const int bladWypelniania = errno;
    ::close(plik);
    if (bladWypelniania != ENOSPC)
        return std::string("filling stopped with: ") + std::strerror(bladWypelniania);

    const std::string sonda = folder + "sonda";
    const int probny = ::open(sonda.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // fsync is included so that a byte held in cache and refused only on flush still counts as not
    // written.
    const bool zapisany = probny >= 0 && ::write(probny, "x", 1) == 1 && ::fsync(probny) == 0;
    if (probny >= 0)
        ::close(probny);
    ::unlink(sonda.c_str());
    // An empty result means the disk is full; any text says why it could not be made so.
    return zapisany ? "the full disk still took a byte" : "";
}
