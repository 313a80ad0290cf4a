/*
 * Keeps a folder open by descriptor with its path ending in '/', handed out as shared const
 * objects. Otworz opens by path, and Podfolder opens a child through the parent's descriptor
 * without following a link. The queries list entries, read the owner and resolve the real path
 * through that descriptor, and every failure throws BladSystemu with errno.
 */
#include "files/OtwartyFolder.h"

#include "files/BladPliku.h"

#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int JakoFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

} // namespace

// "" gives "./", "a" gives "a/", and "a/" stays as it is.
std::string ZSeparatorem(std::string sciezka)
{
    if (sciezka.empty())
        return "./";
    if (sciezka.back() != '/')
        sciezka += '/';
    return sciezka;
}

std::shared_ptr<const OtwartyFolder> OtwartyFolder::Otworz(const std::string &sciezka)
{
    const std::string folder = ZSeparatorem(sciezka);
    Deskryptor opis(::open(folder.c_str(), JakoFolder));
    if (!opis)
        throw BladSystemu(errno);
    return std::make_shared<const OtwartyFolder>(folder, std::move(opis));
}

std::shared_ptr<const OtwartyFolder> OtwartyFolder::Podfolder(const std::string &nazwa) const
{
    Deskryptor opis(::openat(*FFolder, nazwa.c_str(), JakoFolder | O_NOFOLLOW));
    // ENOTDIR is reported as ELOOP, so a name that is not a folder fails like a link.
    if (!opis)
        throw BladSystemu(errno == ENOTDIR ? ELOOP : errno);
    return std::make_shared<const OtwartyFolder>(FSciezka + nazwa + "/", std::move(opis));
}

std::vector<OtwartyFolder::Wpis> OtwartyFolder::Wpisy() const
{
    // A descriptor of its own, since closedir closes the one it was given.
    const int kopia = ::openat(*FFolder, ".", JakoFolder);
    if (kopia < 0)
        throw BladSystemu(errno);
    DIR *katalog = ::fdopendir(kopia);
    if (!katalog) {
        const int kod = errno;
        ::close(kopia);
        throw BladSystemu(kod);
    }
    std::vector<Wpis> wpisy;
    // readdir returns null both at the end and on error; only a reset errno tells them apart,
    // hence the reset after each entry too.
    errno = 0;
    while (const dirent *wpis = ::readdir(katalog)) {
        const std::string_view nazwa = wpis->d_name;
        if (nazwa == "." || nazwa == "..")
            continue;
        unsigned char typ = wpis->d_type;
        if (typ == DT_UNKNOWN) {
            // Some file systems leave the kind to be asked for.
            struct stat opis = {};
            // If fstatat fails, the kind stays unknown and the entry counts as Inny; FIFOs and
            // sockets also end up Inny.
            if (::fstatat(*FFolder, wpis->d_name, &opis, AT_SYMLINK_NOFOLLOW) == 0)
                typ = S_ISDIR(opis.st_mode) ? DT_DIR : S_ISLNK(opis.st_mode) ? DT_LNK : DT_REG;
        }
        Wpis::Rodzaj rodzaj = typ == DT_DIR ? Wpis::Rodzaj::Folder : Wpis::Rodzaj::Inny;
        if (typ == DT_LNK) {
            struct stat cel = {};
            // Followed here: a dangling link or one to a non-folder is a plain Dowiazanie.
            rodzaj = ::fstatat(*FFolder, wpis->d_name, &cel, 0) == 0 && S_ISDIR(cel.st_mode)
                         ? Wpis::Rodzaj::DowiazanieDoFolderu
                         : Wpis::Rodzaj::Dowiazanie;
        }
        wpisy.push_back({std::string(nazwa), rodzaj});
        errno = 0;
    }
    const int kod = errno;
    ::closedir(katalog);
    if (kod != 0)
        throw BladSystemu(kod);
    return wpisy;
}

std::uint32_t OtwartyFolder::Wlasciciel() const
{
    struct stat opis = {};
    if (::fstat(*FFolder, &opis) != 0)
        throw BladSystemu(errno);
    return opis.st_uid;
}

std::string OtwartyFolder::Rzeczywista() const
{
    // The descriptor's own path, which no swap of a folder on the way changes.
    const std::string wlasna = "/proc/self/fd/" + std::to_string(*FFolder);
    char *cel = ::realpath(wlasna.c_str(), nullptr);
    if (!cel)
        cel = ::realpath(FSciezka.c_str(), nullptr);
    if (!cel)
        throw BladSystemu(errno);
    std::string wynik = cel;
    std::free(cel);
    return wynik;
}
