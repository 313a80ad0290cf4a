#include "files/PlikZwykly.h"

#include "files/Deskryptor.h"
#include "files/DziennikZapisu.h"
#include "files/PlikTymczasowy.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using Polityka = GdyWlascicielaNieDaSieZachowac;

TozsamoscPliku Tozsamosc(const struct stat &opis)
{
    return {static_cast<std::uint64_t>(opis.st_dev),
            static_cast<std::uint64_t>(opis.st_ino),
            opis.st_size,
            opis.st_mtim.tv_sec,
            opis.st_mtim.tv_nsec,
            opis.st_ctim.tv_sec,
            opis.st_ctim.tv_nsec};
}

// The file to replace as it was opened.
void Opisz(PlikDoZastapienia &plik, const struct stat &opis)
{
    plik.Tozsamosc = Tozsamosc(opis);
    plik.Tryb = opis.st_mode;
    plik.Wlasciciel = opis.st_uid;
    plik.Grupa = opis.st_gid;
    plik.Dowiazania = opis.st_nlink;
}

BladPliku Zmieniony() { return BladPliku(0, PowodZmienionyPlik); }

// Only regular files are read or written.
void SprawdzZwykly(const struct stat &opis)
{
    if (S_ISDIR(opis.st_mode))
        throw BladSystemu(EISDIR);
    if (!S_ISREG(opis.st_mode))
        throw BladPliku(0, PowodNieZwyklyPlik);
}

struct stat Opis(int plik)
{
    struct stat opis = {};
    if (::fstat(plik, &opis) != 0)
        throw BladSystemu(errno);
    return opis;
}

// Opens a name of the folder itself, never a link's target. Without
// O_NONBLOCK, opening a FIFO would wait for a writer.
Deskryptor OtworzWFolderze(const OtwartyFolder &folder, const std::string &nazwa, int tryb)
{
    Deskryptor plik(::openat(*folder, nazwa.c_str(), tryb | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!plik)
        throw BladSystemu(errno);
    return plik;
}

// A growing buffer for the calls that say how much they need with ERANGE.
template <class Wywolanie> std::optional<std::string> Pobierz(Wywolanie wywolanie)
{
    std::string bufor(256, '\0');
    for (;;) {
        const ssize_t n = wywolanie(bufor.data(), bufor.size());
        if (n >= 0) {
            bufor.resize(static_cast<std::size_t>(n));
            return bufor;
        }
        if (errno == ENODATA || errno == ENOTSUP)
            return std::nullopt;
        if (errno != ERANGE)
            throw BladSystemu(errno);
        const ssize_t potrzeba = wywolanie(nullptr, 0);
        if (potrzeba < 0)
            throw BladSystemu(errno);
        bufor.resize(static_cast<std::size_t>(potrzeba) + 1);
    }
}

// The names of a file's extended attributes; none where the file system
// has none or cannot list them: rclone's mount answers EIO, and then
// `bezListy` holds that errno for the caller to say so.
std::optional<std::string> NazwyAtrybutow(int plik, int &bezListy)
{
    try {
        return Pobierz([&](char *b, std::size_t n) { return ::flistxattr(plik, b, n); });
    } catch (const BladPliku &blad) {
        const int kod = blad.Kod();
        if (kod != EIO && kod != ENOSYS && kod != EINVAL && kod != EPERM && kod != EACCES)
            throw;
        bezListy = kod;
        return std::nullopt;
    }
}

// Gives the new file every extended attribute of the old one (POSIX ACLs
// are two of them), noting whether it set any. Errno of the first that may
// not be set here, or 0.
int KopiujAtrybuty(int z, int na, bool &ustawione, int &bezListy)
{
    const auto nazwy = NazwyAtrybutow(z, bezListy);
    if (!nazwy)
        return 0;
    for (std::size_t i = 0; i < nazwy->size(); i += std::strlen(nazwy->c_str() + i) + 1) {
        const char *nazwa = nazwy->c_str() + i;
        const auto wartosc = Pobierz([&](char *b, std::size_t n) { return ::fgetxattr(z, nazwa, b, n); });
        // One the new file got already (a security label) need not be set.
        if (!wartosc || Pobierz([&](char *b, std::size_t n) { return ::fgetxattr(na, nazwa, b, n); }) == wartosc)
            continue;
        if (::fsetxattr(na, nazwa, wartosc->data(), wartosc->size(), 0) != 0) {
            if (errno == EPERM || errno == EACCES || errno == ENOTSUP)
                return errno;
            throw BladSystemu(errno);
        }
        ustawione = true;
    }
    return 0;
}

enum class Przeszkoda
{
    Brak,
    FolderBezZapisu,
    Wlasciciel,
    Atrybuty,
};

// The same file with the same content: device, inode, size and time of
// the last change of content (a rename changes st_ctim, so that stays out).
bool TaSamaTresc(const struct stat &opis, const TozsamoscPliku &oczekiwana)
{
    const TozsamoscPliku jest = Tozsamosc(opis);
    return jest.Urzadzenie == oczekiwana.Urzadzenie && jest.Wezel == oczekiwana.Wezel &&
           jest.Rozmiar == oczekiwana.Rozmiar && jest.ZmianaSekundy == oczekiwana.ZmianaSekundy &&
           jest.ZmianaNanosekundy == oczekiwana.ZmianaNanosekundy;
}

// What a name of the folder leads to now (not following a link); none when
// it is gone.
std::optional<struct stat> OpisNazwy(const OtwartyFolder &folder, const std::string &nazwa)
{
    struct stat opis = {};
    if (::fstatat(*folder, nazwa.c_str(), &opis, AT_SYMLINK_NOFOLLOW) == 0)
        return opis;
    if (errno == ENOENT)
        return std::nullopt;
    throw BladSystemu(errno);
}

bool TenSamWezel(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Swaps two names of a folder in one step; false where the file system
// cannot.
bool Zamien(const OtwartyFolder &folder, const std::string &a, const std::string &b)
{
    if (::renameat2(*folder, a.c_str(), *folder, b.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return false;
    if (errno == ENOENT)
        throw Zmieniony(); // the file was removed since it was read
    throw BladSystemu(errno);
}

// Where the file system swaps no two names: the old file is checked to be
// the one read, by its open descriptor and by its name, and the new one is
// renamed over it, then looked for under that name. The guarantee is
// weaker than the swap's: a save another program makes between the check
// and the rename is lost under the new file. A file another program puts
// there after the rename stands, and is reported as a change.
void PrzemianujJesliTenSam(const PlikDoZastapienia &stary, PlikTymczasowy &nowy, const struct stat &nowyOpis,
                           const TozsamoscPliku &oczekiwana)
{
    const OtwartyFolder &folder = *stary.Folder;
    const std::optional<struct stat> nazwa = OpisNazwy(folder, stary.Nazwa);
    if (Tozsamosc(Opis(*stary.Plik)) != oczekiwana || !nazwa || Tozsamosc(*nazwa) != oczekiwana)
        throw Zmieniony();
    nowy.ZajmijMiejsce(stary.Nazwa);
    const std::optional<struct stat> jest = OpisNazwy(folder, stary.Nazwa);
    if (!jest || !TenSamWezel(*jest, nowyOpis))
        throw Zmieniony();
}

// Puts the new file in the old one's place only if the old one is still the
// file that was read: the two are swapped, and what came out is looked at.
// Another program's file that came out goes back, and so does its newer
// one, should it have saved again meanwhile. Where the file system cannot
// swap, by the checked rename, and `stary` says so.
void ZamienJesliTenSam(PlikDoZastapienia &stary, PlikTymczasowy &nowy, const struct stat &nowyOpis,
                       const TozsamoscPliku &oczekiwana)
{
    const OtwartyFolder &folder = *stary.Folder;
    // Once swapped, the old file bears the temporary name until it goes:
    // a lock held on it keeps another run's cleanup of leftovers away from
    // it, should it have to come back. A run read it under this lock
    // already; where the file system takes none, it stays without.
    while (::flock(*stary.Plik, LOCK_SH) != 0 && errno == EINTR) {
    }
    if (!Zamien(folder, nowy.Nazwa(), stary.Nazwa)) {
        stary.PrzemianowanyBezZamiany = true;
        PrzemianujJesliTenSam(stary, nowy, nowyOpis, oczekiwana);
        return;
    }
    const std::optional<struct stat> wyjety = OpisNazwy(folder, nowy.Nazwa());
    if (wyjety && TaSamaTresc(*wyjety, oczekiwana))
        return; // the old file now bears the temporary name, and goes with it
    Zamien(folder, nowy.Nazwa(), stary.Nazwa);
    const std::optional<struct stat> zwrocony = OpisNazwy(folder, nowy.Nazwa());
    if (zwrocony && !TenSamWezel(*zwrocony, nowyOpis) &&
        ::renameat(*folder, nowy.Nazwa().c_str(), *folder, stary.Nazwa.c_str()) != 0)
        throw BladSystemu(errno);
    throw Zmieniony();
}

// Writes a new file with the old one's owner, group, mode and attributes
// and puts it in the old one's place. What stood in the way when it could
// not.
Przeszkoda ZastapNowym(PlikDoZastapienia &stary, std::string_view tresc, const TozsamoscPliku *oczekiwana, bool utrwal,
                       int &kod)
{
    const mode_t tryb = stary.Tryb & 07777;
    std::optional<PlikTymczasowy> nowy;
    try {
        // Open to no one else, and to its owner no more than the old file
        // is, until it has the old file's rights.
        nowy.emplace(stary.Folder, stary.Nazwa, tryb & 0600);
    } catch (const BladPliku &blad) {
        if (blad.Kod() != EACCES && blad.Kod() != EPERM)
            throw;
        return Przeszkoda::FolderBezZapisu;
    }
    // What the new file got from the folder (a set-group-id folder's
    // group) and the file system.
    const struct stat nowyOpis = Opis(**nowy);
    if ((nowyOpis.st_uid != stary.Wlasciciel || nowyOpis.st_gid != stary.Grupa) &&
        ::fchown(**nowy, stary.Wlasciciel, stary.Grupa) != 0) {
        if (errno != EPERM)
            throw BladSystemu(errno);
        kod = errno;
        return Przeszkoda::Wlasciciel;
    }
    // An access ACL carries the mode bits: the rights come in one step.
    bool atrybuty = false;
    if ((kod = KopiujAtrybuty(*stary.Plik, **nowy, atrybuty, stary.BezListyAtrybutow)) != 0)
        return Przeszkoda::Atrybuty;
    const mode_t jest = (atrybuty ? Opis(**nowy) : nowyOpis).st_mode & 07777;
    // A change of owner drops the set-id bits.
    if ((jest != tryb || (tryb & (S_ISUID | S_ISGID))) && ::fchmod(**nowy, tryb) != 0)
        throw BladSystemu(errno);
    ZapiszWszystko(**nowy, tresc);
    // Its writing starts now, as a rename over a file would start it on
    // ext4: a swap does not, and a crash before the run's sync could then
    // leave an empty page behind the new name.
    if (!utrwal)
        ::sync_file_range(**nowy, 0, 0, SYNC_FILE_RANGE_WRITE);
    nowy->Zamknij(utrwal);
    if (oczekiwana) {
        // A change of mode or owner since the read shows in st_ctim,
        // which the swap itself changes.
        if (Tozsamosc(Opis(*stary.Plik)) != *oczekiwana)
            throw Zmieniony();
        ZamienJesliTenSam(stary, *nowy, nowyOpis, *oczekiwana);
    } else {
        nowy->ZajmijMiejsce(stary.Nazwa);
    }
    if (utrwal && ::fsync(**stary.Folder) != 0)
        throw BladSystemu(errno);
    return Przeszkoda::Brak;
}

// Whether the file open for reading may be changed, checked as opening it
// for writing would check it, without opening it: a file that may not be
// written is not replaced either.
void SprawdzPrawoZapisu(const PlikDoZastapienia &plik)
{
    if (::faccessat(*plik.Plik, "", W_OK, AT_EMPTY_PATH | AT_EACCESS) == 0)
        return;
    // Kernels before 5.8 take no AT_EMPTY_PATH here (EINVAL, ENOSYS), and
    // older container filters refuse the call (EPERM): opening tells then.
    if (errno != EINVAL && errno != ENOSYS && errno != EPERM)
        throw BladSystemu(errno);
    OtworzWFolderze(*plik.Folder, plik.Nazwa, O_WRONLY);
}

// Runs that read a file and write it in place take turns: readers share
// the lock of the file, a writer holds it alone across its check, write
// and truncation, so no run reads half of another's write or writes over
// it. The lock lasts until the file is closed.
void Zablokuj(int plik, int rodzaj)
{
    while (::flock(plik, rodzaj) != 0)
        if (errno != EINTR)
            throw BladSystemu(errno);
}

// Whether an open file is on overlayfs.
bool NaNakladce(int plik)
{
    struct statfs system = {};
    return ::fstatfs(plik, &system) == 0 && system.f_type == OVERLAYFS_SUPER_MAGIC;
}

// overlayfs copies a file of a lower layer up when it is first opened for
// writing: the copy has a new st_ctim, and a new inode where the lower file
// has several names; its content and st_mtim are the lower file's. Such a
// file is still the page that was read when its device, size and st_mtim
// are as read and it holds byte for byte what the page held just before
// the copy (`przedKopia`, read while the page was still as read).
bool SkopiowanyWGore(int plik, const struct stat &opis, const TozsamoscPliku &oczekiwana,
                     const std::optional<std::string> &jest, const std::optional<std::string> &przedKopia)
{
    return przedKopia && jest && static_cast<std::uint64_t>(opis.st_dev) == oczekiwana.Urzadzenie &&
           opis.st_size == oczekiwana.Rozmiar && opis.st_mtim.tv_sec == oczekiwana.ZmianaSekundy &&
           opis.st_mtim.tv_nsec == oczekiwana.ZmianaNanosekundy && NaNakladce(plik) && *jest == *przedKopia;
}

std::string CzytajCaly(int plik, std::size_t rozmiar);

// What the file being written holds now (under its lock), read through a
// descriptor of its own, which the one for writing may not allow; none when
// the file may not be read.
std::optional<std::string> ObecnaTresc(const PlikDoZastapienia &plik, const struct stat &pisany)
{
    Deskryptor czytany;
    try {
        czytany = OtworzWFolderze(*plik.Folder, plik.Nazwa, O_RDONLY);
    } catch (const BladPliku &blad) {
        if (blad.Kod() == EACCES)
            return std::nullopt;
        throw;
    }
    if (!TenSamWezel(Opis(*czytany), pisany))
        throw Zmieniony();
    return CzytajCaly(*czytany, static_cast<std::size_t>(pisany.st_size));
}

// Room for a file to grow to `rozmiar` before a byte of it changes: taken,
// or where the file system takes none ahead (kernel ext3, ntfs-3g, FUSE),
// at least free. Throws BladPliku.
void Miejsce(int plik, off_t jest, off_t rozmiar)
{
    if (rozmiar <= jest || ::fallocate(plik, FALLOC_FL_KEEP_SIZE, 0, rozmiar) == 0)
        return;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        throw BladSystemu(errno);
    struct statvfs system = {};
    if (::fstatvfs(plik, &system) != 0 || system.f_frsize == 0)
        return; // nothing to tell by: the write finds out, and the old bytes go back
    const auto blok = static_cast<std::uint64_t>(system.f_frsize);
    // The blocks of the new part, and as many again per 256 of them for
    // the file system's own (ext3's indirect blocks take one per 1024).
    const std::uint64_t bloki = (static_cast<std::uint64_t>(rozmiar - jest) + blok - 1) / blok;
    const std::uint64_t wolne = ::geteuid() == 0 ? system.f_bfree : system.f_bavail;
    if (wolne < bloki + bloki / 256 + 2)
        throw BladSystemu(ENOSPC);
}

// Writes the content from the start of the file, counting what went, a
// MiB a call (a kill then lands between calls as often as within one).
void ZapiszOdPoczatku(int plik, std::string_view tresc, std::size_t &zapisane)
{
    constexpr std::size_t Porcja = 1 << 20;
    while (zapisane < tresc.size()) {
        const ssize_t n = ::pwrite(plik, tresc.data() + zapisane, std::min(Porcja, tresc.size() - zapisane),
                                   static_cast<off_t>(zapisane));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw BladSystemu(errno);
        }
        zapisane += static_cast<std::size_t>(n);
    }
}

// Puts the old bytes back over those the failed write changed, and the old
// length (a size limit refuses writes past it, so no more than was written
// is written back). Whether all of it is back (and on disk, with `utrwal`).
bool Przywroc(int plik, std::string_view stara, std::size_t zapisane, bool utrwal)
{
    std::size_t przywrocone = 0;
    try {
        ZapiszOdPoczatku(plik, stara.substr(0, std::min(zapisane, stara.size())), przywrocone);
    } catch (const BladPliku &) {
        return false;
    }
    return ::ftruncate(plik, static_cast<off_t>(stara.size())) == 0 && (!utrwal || ::fsync(plik) == 0);
}

// Writes through the file itself, so that every name and everything the
// file is stays. Not atomic, so made recoverable: the space is known to be
// there before a byte changes, a failed write puts the old bytes back, and
// a journal beside the file (DziennikZapisu) lets the next run finish a
// write that a kill cut short. It is opened for writing unless it is so.
void ZapiszWPlik(PlikDoZastapienia &stary, bool doZapisu, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                 bool utrwal)
{
    Deskryptor otwarty;
    std::optional<std::string> przedKopia;
    if (!doZapisu) {
        // What the open for writing may copy up, as read (see SkopiowanyWGore).
        if (NaNakladce(*stary.Plik) && oczekiwana && Tozsamosc(Opis(*stary.Plik)) == *oczekiwana &&
            ::lseek(*stary.Plik, 0, SEEK_SET) == 0)
            przedKopia = CzytajCaly(*stary.Plik, static_cast<std::size_t>(oczekiwana->Rozmiar));
        // Opened by its name again, which must still lead to this file or
        // to its copy.
        try {
            otwarty = OtworzWFolderze(*stary.Folder, stary.Nazwa, O_WRONLY);
        } catch (const BladPliku &blad) {
            if (blad.Kod() == ENOENT || blad.Kod() == ELOOP)
                throw Zmieniony();
            throw;
        }
        const struct stat opis = Opis(*otwarty);
        if ((static_cast<std::uint64_t>(opis.st_dev) != stary.Tozsamosc.Urzadzenie ||
             static_cast<std::uint64_t>(opis.st_ino) != stary.Tozsamosc.Wezel) &&
            !przedKopia)
            throw Zmieniony();
    }
    Deskryptor &pisany = doZapisu ? stary.Plik : otwarty;
    Zablokuj(*stary.Plik, LOCK_EX);
    const struct stat opis = Opis(*pisany);
    const std::optional<std::string> stara = ObecnaTresc(stary, opis);
    if (oczekiwana) {
        // Under the lock: a run that wrote first has changed the file.
        const std::optional<struct stat> nazwa = OpisNazwy(*stary.Folder, stary.Nazwa);
        if (!nazwa || !TenSamWezel(*nazwa, opis) ||
            (Tozsamosc(opis) != *oczekiwana && !SkopiowanyWGore(*pisany, opis, *oczekiwana, stara, przedKopia)))
            throw Zmieniony();
    }
    // A full disk or a size limit fails the journal before the file changes.
    std::optional<DziennikZapisu> dziennik =
        stara ? DziennikZapisu::Zapisz(stary.Folder, stary.Nazwa, opis, *stara, tresc, utrwal) : std::nullopt;
    const auto rozmiar = static_cast<off_t>(tresc.size());
    std::size_t zapisane = 0;
    try {
        Miejsce(*pisany, opis.st_size, rozmiar);
        ZapiszOdPoczatku(*pisany, tresc, zapisane);
        if (::ftruncate(*pisany, rozmiar) != 0 || (utrwal && ::fsync(*pisany) != 0))
            throw BladSystemu(errno);
    } catch (const BladPliku &) {
        // The journal goes once the old bytes are back; else the next run
        // finishes the write from it.
        if (stara && Przywroc(*pisany, *stara, zapisane, utrwal) && dziennik)
            dziennik->Usun();
        throw;
    }
    if (dziennik)
        dziennik->Usun();
    else
        stary.BezDziennika = true;
    pisany.Zamknij();
}

// Replaces the regular file `stary` describes, open as stary.Plik for
// writing (`doZapisu`: the open checked the right to change it) or only
// for reading.
void ZastapOtwarty(PlikDoZastapienia &stary, bool doZapisu, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                   bool utrwal, Polityka polityka)
{
    if (stary.Dowiazania <= 1) {
        if (!doZapisu)
            SprawdzPrawoZapisu(stary);
        int kod = 0;
        switch (ZastapNowym(stary, tresc, oczekiwana, utrwal, kod)) {
        case Przeszkoda::Brak: return;
        case Przeszkoda::FolderBezZapisu: break;
        case Przeszkoda::Wlasciciel:
            if (polityka == Polityka::Odmow)
                throw BladPliku(kod, "nie można zachować właściciela ani grupy pliku");
            break;
        case Przeszkoda::Atrybuty:
            if (polityka == Polityka::Odmow)
                throw BladPliku(kod, "nie można zachować atrybutów rozszerzonych pliku");
            break;
        }
    }
    ZapiszWPlik(stary, doZapisu, tresc, oczekiwana, utrwal);
}

void Utworz(const std::shared_ptr<const OtwartyFolder> &folder, const std::string &nazwa, std::string_view tresc,
            bool utrwal)
{
    PlikTymczasowy nowy(folder, nazwa, 0666);
    ZapiszWszystko(*nowy, tresc);
    nowy.Zamknij(utrwal);
    nowy.ZajmijMiejsce(nazwa);
    if (utrwal && ::fsync(**folder) != 0)
        throw BladSystemu(errno);
}

// The absolute path of a link's target, all links on the way resolved.
std::string Cel(const std::string &sciezka)
{
    const std::unique_ptr<char, decltype(&std::free)> cel(::realpath(sciezka.c_str(), nullptr), &std::free);
    if (!cel)
        throw BladSystemu(errno);
    return cel.get();
}

// The file a path names, with its folder held open.
void Umiesc(PlikDoZastapienia &plik, const std::string &sciezka)
{
    plik.Sciezka = sciezka;
    plik.Folder = OtwartyFolder::Otworz(FolderPliku(sciezka));
    plik.Nazwa = NazwaPliku(sciezka);
}

void Zastap(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana, bool utrwal,
            Polityka polityka, bool poLinku)
{
    PlikDoZastapienia stary;
    Umiesc(stary, sciezka);
    // Looked at before it is opened: opening a FIFO or a device for
    // writing would already act on it.
    const std::optional<struct stat> opis = OpisNazwy(*stary.Folder, stary.Nazwa);
    if (!opis) {
        if (oczekiwana)
            throw Zmieniony(); // deleted since it was read
        Utworz(stary.Folder, stary.Nazwa, tresc, utrwal);
        return;
    }
    if (S_ISLNK(opis->st_mode)) {
        // The link stays; its target is written. A dangling link is refused
        // rather than followed to create a file wherever it points.
        if (poLinku)
            throw BladSystemu(ELOOP);
        Zastap(Cel(sciezka), tresc, oczekiwana, utrwal, polityka, true);
        return;
    }
    SprawdzZwykly(*opis);
    // Opening for writing checks the right to change the file.
    stary.Plik = OtworzWFolderze(*stary.Folder, stary.Nazwa, O_WRONLY);
    const struct stat otwarty = Opis(*stary.Plik); // the file opened, which may not be the one looked at
    SprawdzZwykly(otwarty);
    Opisz(stary, otwarty);
    if (oczekiwana && stary.Tozsamosc != *oczekiwana)
        throw Zmieniony();
    ZastapOtwarty(stary, true, tresc, oczekiwana, utrwal, polityka);
}

// All of an open file of the given size, or more when it grows meanwhile.
std::string CzytajCaly(int plik, std::size_t rozmiar)
{
    std::string tresc;
    // One byte more than the size, so that the common case ends with one read.
    tresc.resize(rozmiar + 1);
    std::size_t przeczytane = 0;
    for (;;) {
        if (przeczytane == tresc.size())
            tresc.resize(tresc.size() * 2); // it grew meanwhile
        const ssize_t n = ::read(plik, tresc.data() + przeczytane, tresc.size() - przeczytane);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw BladSystemu(errno);
        }
        przeczytane += static_cast<std::size_t>(n);
        if (n == 0 || (przeczytane == rozmiar && przeczytane < tresc.size()))
            break;
    }
    tresc.resize(przeczytane);
    return tresc;
}

// Without O_NONBLOCK, opening a FIFO would wait for a writer.
constexpr int DoOdczytu = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Opens the file a name of the folder holds, and describes it; a link
// (ELOOP) is left to the caller.
bool OtworzPlik(PlikDoZastapienia &plik)
{
    plik.Plik = Deskryptor(::openat(**plik.Folder, plik.Nazwa.c_str(), DoOdczytu | O_NOFOLLOW));
    if (!plik.Plik) {
        if (errno == ELOOP)
            return false;
        throw BladSystemu(errno);
    }
    const struct stat opis = Opis(*plik.Plik);
    SprawdzZwykly(opis);
    Opisz(plik, opis);
    return true;
}

// The file a path inside the tree leads to, each folder on the way opened
// in the one before it and none through a link, so that nothing swapped
// in meanwhile leads out of the tree.
void OtworzWDrzewie(PlikDoZastapienia &plik, const std::shared_ptr<const OtwartyFolder> &drzewo,
                    std::string_view wDrzewie)
{
    plik.Folder = drzewo;
    for (std::size_t koniec; (koniec = wDrzewie.find('/')) != std::string_view::npos;
         wDrzewie.remove_prefix(koniec + 1))
        if (koniec > 0)
            plik.Folder = plik.Folder->Podfolder(std::string(wDrzewie.substr(0, koniec)));
    plik.Nazwa = wDrzewie;
    plik.Sciezka = plik.Folder->Sciezka() + plik.Nazwa;
    if (!OtworzPlik(plik))
        throw BladSystemu(ELOOP); // a link put there meanwhile
}

// Follows a link the open met, as far as the run allows.
void OtworzCel(PlikDoZastapienia &plik, const ZasiegDowiazan &zasieg)
{
    const std::string cel = Cel(plik.Sciezka);
    if (!zasieg.Drzewo) {
        Umiesc(plik, cel);
        if (!OtworzPlik(plik))
            throw BladSystemu(ELOOP);
        return;
    }
    std::string korzen = zasieg.Drzewo->Rzeczywista();
    if (korzen.back() != '/')
        korzen += '/';
    if (!cel.starts_with(korzen))
        throw BladPliku(0, PowodPozaFolderem);
    OtworzWDrzewie(plik, zasieg.Drzewo, std::string_view(cel).substr(korzen.size()));
    // Root may read and write anything: a link planted by another user
    // must not lead it to a file that is not the tree owner's.
    if (::geteuid() == 0 && plik.Wlasciciel != zasieg.Drzewo->Wlasciciel())
        throw BladPliku(0, PowodInnyWlasciciel);
}

} // namespace

PrzeczytanyPlik CzytajZwyklyPlik(const std::string &sciezka)
{
    const Deskryptor plik(::open(sciezka.c_str(), DoOdczytu));
    if (!plik)
        throw BladSystemu(errno);
    const struct stat opis = Opis(*plik);
    SprawdzZwykly(opis);
    return {CzytajCaly(*plik, static_cast<std::size_t>(opis.st_size)), Tozsamosc(opis)};
}

PlikDoZastapienia OtworzDoZastapienia(std::shared_ptr<const OtwartyFolder> folder, const std::string &nazwa,
                                      const ZasiegDowiazan &zasieg)
{
    PlikDoZastapienia plik;
    plik.Sciezka = folder->Sciezka() + nazwa;
    plik.Folder = std::move(folder);
    plik.Nazwa = nazwa;
    // A link (ELOOP) is told by the open itself; its target is the file,
    // and the replace renames over that.
    if (!OtworzPlik(plik))
        OtworzCel(plik, zasieg);
    return plik;
}

PlikDoZastapienia OtworzDoZastapienia(const std::string &sciezka)
{
    return OtworzDoZastapienia(OtwartyFolder::Otworz(FolderPliku(sciezka)), NazwaPliku(sciezka), {});
}

void WczytajTresc(PlikDoZastapienia &plik)
{
    Zablokuj(*plik.Plik, LOCK_SH);
    plik.Tresc = CzytajCaly(*plik.Plik, static_cast<std::size_t>(plik.Tozsamosc.Rozmiar));
}

void ZastapZwyklyPlik(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                      Trwalosc trwalosc, GdyWlascicielaNieDaSieZachowac polityka)
{
    Zastap(sciezka, tresc, oczekiwana, trwalosc == Trwalosc::Natychmiast, polityka, false);
}

void ZastapPrzeczytanyPlik(PlikDoZastapienia &plik, std::string_view tresc, Trwalosc trwalosc,
                           GdyWlascicielaNieDaSieZachowac polityka)
{
    ZastapOtwarty(plik, false, tresc, &plik.Tozsamosc, trwalosc == Trwalosc::Natychmiast, polityka);
}

void ZapiszPlikBezDowiazan(const std::string &sciezka, std::string_view tresc)
{
    PlikDoZastapienia plik;
    Umiesc(plik, sciezka);
    if (const std::optional<struct stat> opis = OpisNazwy(*plik.Folder, plik.Nazwa); opis && S_ISLNK(opis->st_mode))
        throw BladPliku(0, PowodDowiazanieWMiejscuPliku);
    // A link put there since is refused by the replace itself (ELOOP).
    Zastap(sciezka, tresc, nullptr, true, Polityka::Odmow, true);
}
