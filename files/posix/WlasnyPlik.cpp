/*
 * Identifies files by device and inode number and deletes a named file only while it is still the
 * file so identified. IdentyfikatorOtwartegoPliku records the pair from an open descriptor;
 * UsunWlasnyPlik later opens the folder, looks the name up and unlinks it only if type and pair
 * still match, so another file put under that name is left alone.
 */
#include "files/WlasnyPlik.h"

#include "files/Blad.h"
#include "files/BladPliku.h"
#include "files/Deskryptor.h"
#include "files/FolderWybrany.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
IdentyfikatorPliku IdentyfikatorZOpisu(const struct stat &opis)
{
    return {static_cast<std::uint64_t>(opis.st_dev), static_cast<std::uint64_t>(opis.st_ino)};
}
} // namespace

IdentyfikatorPliku IdentyfikatorOtwartegoPliku(int plik)
{
    struct stat opis
    {
    };
    if (::fstat(plik, &opis) != 0)
        throw BladSystemu(errno);
    return IdentyfikatorZOpisu(opis);
}

bool UsunWlasnyPlik(const std::string &folder, const std::string &nazwa, const IdentyfikatorPliku &identyfikator,
                    bool wybrany)
{
    Deskryptor otwarty;
    try {
        otwarty = wybrany ? OtworzWybranyFolder(folder)
                          : Deskryptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    } catch (const Blad &) {
        return false; // someone else's folder: nothing of ours is in it
    }
    // A failed open gives the same false answer as a thrown error.
    if (!otwarty)
        return false;
    struct stat opis
    {
    };
    // AT_SYMLINK_NOFOLLOW makes a link under the name show as a link, so S_ISREG fails and the
    // link is kept; the unlink result is ignored.
    if (::fstatat(*otwarty, nazwa.c_str(), &opis, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(opis.st_mode) &&
        IdentyfikatorZOpisu(opis) == identyfikator)
        ::unlinkat(*otwarty, nazwa.c_str(), 0);
    // True means the folder was reached, whether or not anything was removed.
    return true;
}
