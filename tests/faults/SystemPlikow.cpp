#include "SystemPlikow.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Runs a program to its end, its output to `zapis`; empty when it
// succeeded, else what went wrong.
std::string Wykonaj(std::vector<std::string> polecenie, const std::string &zapis)
{
    std::vector<char *> argv;
    for (std::string &slowo : polecenie)
        argv.push_back(slowo.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_addopen(&akcje, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&akcje, 1, zapis.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&akcje, 1, 2);
    pid_t pid = 0;
    const int blad = posix_spawnp(&pid, argv[0], &akcje, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&akcje);
    if (blad != 0)
        return polecenie[0] + ": " + std::strerror(blad) + " (scripts/deps/test/faults.txt installs it)";
    int stan = 0;
    while (::waitpid(pid, &stan, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(stan) && WEXITSTATUS(stan) == 0)
        return "";
    return polecenie[0] + " failed (status " + std::to_string(stan) + "): " + Czytaj(zapis);
}

// Once per process: mounts of its own, none seen by or passed to the rest
// of the machine, and the FUSE daemons (which leave the program that
// mounted them) its children, so that it can wait for them to end.
std::string WlasnePrzestrzenMontowania()
{
    static const std::string brak = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mount --make-rprivate /: ") + std::strerror(errno);
        if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
            return std::string("PR_SET_CHILD_SUBREAPER: ") + std::strerror(errno);
        return "";
    }();
    return brak;
}

// An empty image file of the size, for mkfs.
std::string Obraz(const std::string &sciezka, off_t rozmiar)
{
    const int plik = ::open(sciezka.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (plik < 0 || ::ftruncate(plik, rozmiar) != 0)
        return "cannot make the image " + sciezka + ": " + std::strerror(errno);
    ::close(plik);
    return "";
}

} // namespace

const char *NazwaSystemuPlikow(RodzajSystemuPlikow rodzaj)
{
    switch (rodzaj) {
    case RodzajSystemuPlikow::Tmpfs: return "tmpfs";
    case RodzajSystemuPlikow::Ext4: return "ext4";
    case RodzajSystemuPlikow::Overlay: return "overlay";
    case RodzajSystemuPlikow::Bindfs: return "bindfs";
    case RodzajSystemuPlikow::Ntfs3g: return "ntfs3g";
    case RodzajSystemuPlikow::ExfatFuse: return "exfatFuse";
    }
    return "";
}

SystemPlikow::SystemPlikow(RodzajSystemuPlikow rodzaj) : FPunkt(FFolder / "punkt/")
{
    if (::geteuid() != 0) {
        FBrak = "mounting a file system needs root";
        return;
    }
    if (!(FBrak = WlasnePrzestrzenMontowania()).empty())
        return;
    const std::string zapis = FFolder / "zapis", obraz = FFolder / "obraz", zrodlo = FFolder / "zrodlo";
    if (::mkdir(FPunkt.c_str(), 0755) != 0 || ::mkdir(zrodlo.c_str(), 0755) != 0) {
        FBrak = std::string("mkdir: ") + std::strerror(errno);
        return;
    }
    FFuse = rodzaj == RodzajSystemuPlikow::Bindfs || rodzaj == RodzajSystemuPlikow::Ntfs3g ||
            rodzaj == RodzajSystemuPlikow::ExfatFuse;
    if (FFuse && ::access("/dev/fuse", R_OK | W_OK) != 0) {
        FBrak = std::string("/dev/fuse: ") + std::strerror(errno);
        return;
    }
    switch (rodzaj) {
    case RodzajSystemuPlikow::Tmpfs:
        if (::mount("tmpfs", FPunkt.c_str(), "tmpfs", 0, "size=4m") != 0)
            FBrak = std::string("mount -t tmpfs: ") + std::strerror(errno);
        break;
    case RodzajSystemuPlikow::Ext4:
        if ((FBrak = Obraz(obraz, 16 << 20)).empty() && (FBrak = Wykonaj({"mkfs.ext4", "-q", obraz}, zapis)).empty())
            FBrak = Wykonaj({"mount", "-o", "loop", "-t", "ext4", obraz, FPunkt}, zapis);
        break;
    case RodzajSystemuPlikow::Overlay: {
        const std::string gorna = FFolder / "gorna", robocza = FFolder / "robocza";
        if (::mkdir(gorna.c_str(), 0755) != 0 || ::mkdir(robocza.c_str(), 0755) != 0)
            FBrak = std::string("mkdir: ") + std::strerror(errno);
        else if (::mount("overlay", FPunkt.c_str(), "overlay", 0,
                         ("lowerdir=" + zrodlo + ",upperdir=" + gorna + ",workdir=" + robocza).c_str()) != 0)
            FBrak = std::string("mount -t overlay: ") + std::strerror(errno);
        break;
    }
    case RodzajSystemuPlikow::Bindfs: FBrak = Wykonaj({"bindfs", zrodlo, FPunkt}, zapis); break;
    case RodzajSystemuPlikow::Ntfs3g:
        if ((FBrak = Obraz(obraz, 16 << 20)).empty() &&
            (FBrak = Wykonaj({"mkntfs", "-F", "-Q", "-q", obraz}, zapis)).empty())
            FBrak = Wykonaj({"ntfs-3g", obraz, FPunkt}, zapis);
        break;
    case RodzajSystemuPlikow::ExfatFuse:
        // exfat-fuse takes a block device only; mount's loop device goes
        // when the file system is unmounted.
        if ((FBrak = Obraz(obraz, 8 << 20)).empty() && (FBrak = Wykonaj({"mkfs.exfat", obraz}, zapis)).empty())
            FBrak = Wykonaj({"mount", "-o", "loop", "-t", "exfat-fuse", obraz, FPunkt}, zapis);
        break;
    }
}

SystemPlikow::~SystemPlikow()
{
    if (!FBrak.empty())
        return;
    if (::umount2(FPunkt.c_str(), 0) != 0) {
        // Still busy: detached, and its daemon left to end when it is not.
        ::umount2(FPunkt.c_str(), MNT_DETACH);
        return;
    }
    // The daemon ends once its file system is gone; waited for, so that
    // none is left behind as a zombie nor holds the image.
    if (FFuse)
        while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
        }
}
