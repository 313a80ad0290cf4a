#pragma once

#include "files/BladPliku.h"
#include "files/Deskryptor.h"
#include "files/OtwartyFolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Who a file is: it is replaced only while it still is the file that was read.
struct TozsamoscPliku
{
    std::uint64_t Urzadzenie = 0, Wezel = 0;
    std::int64_t Rozmiar = 0, ZmianaSekundy = 0, ZmianaNanosekundy = 0; // st_size, st_mtim
    // st_ctim, 0 where the system has none: a new mode, owner, name or
    // attribute since the read shows here.
    std::int64_t OpisSekundy = 0, OpisNanosekundy = 0;
    bool operator==(const TozsamoscPliku &) const = default;
};

struct PrzeczytanyPlik
{
    std::string Tresc;
    TozsamoscPliku Tozsamosc; // as it was before the content was read
};

// Reads a regular file whole, following symlinks. A FIFO, device, socket or
// folder is refused without blocking. Throws BladPliku.
PrzeczytanyPlik CzytajZwyklyPlik(const std::string &sciezka);

// A regular file to be replaced (ZastapPrzeczytanyPlik), opened and read in
// two steps, so that the caller can note which file it is before reading it.
// It stays open, and its folder with it, so that the replace works in that
// folder whatever becomes of the path meanwhile (POSIX; on Windows an open
// file could not be renamed over or deleted by other programs meanwhile).
struct PlikDoZastapienia
{
    std::string Tresc;                           // once read (WczytajTresc)
    TozsamoscPliku Tozsamosc;                    // as it was before the content was read
    std::string Sciezka;                         // the file itself: a symlink's target where the path was a link
    std::shared_ptr<const OtwartyFolder> Folder; // the folder that holds it
    std::string Nazwa;                           // its name there
    Deskryptor Plik;                             // not on Windows
    // What it was, as the open saw it (POSIX st_mode, st_uid, st_gid, st_nlink).
    std::uint32_t Tryb = 0, Wlasciciel = 0, Grupa = 0;
    std::uint64_t Dowiazania = 0;
    // What the replace (ZastapPrzeczytanyPlik) had to settle for, for the
    // caller to say once rather than for each file (POSIX):
    // the file system swaps no two names, so the new file took the old
    // one's place by a checked rename (see ZastapZwyklyPlik);
    bool PrzemianowanyBezZamiany = false;
    // the errno with which the file system refused to list the file's
    // extended attributes, which were then taken as none; 0 when it listed them.
    int BezListyAtrybutow = 0;
    // it had several names or its folder took no new file, so it was written
    // in place, and the folder took no journal either: a kill amid that
    // write could have left it torn (DziennikZapisu.h).
    bool BezDziennika = false;
};

// Where a symbolic link among the pages of a run may lead.
struct ZasiegDowiazan
{
    // The folder the run was given: a link is followed only to a file in
    // it, and, for root, only to a file of the folder's owner, so that a
    // link another user planted does not make the run touch what is not
    // theirs. None: anywhere.
    std::shared_ptr<const OtwartyFolder> Drzewo;
};

inline constexpr const char *PowodPozaFolderem = DoTlumaczenia("dowiązanie prowadzi poza podany folder");
inline constexpr const char *PowodInnyWlasciciel =
    DoTlumaczenia("dowiązanie prowadzi do pliku innego właściciela niż folder");
inline constexpr const char *PowodDowiazanieWMiejscuPliku =
    DoTlumaczenia("w miejscu pliku jest dowiązanie symboliczne, a program ich nie tworzy");

// Opens a regular file as CzytajZwyklyPlik does (a link is followed
// anywhere), and describes it. Throws BladPliku.
PlikDoZastapienia OtworzDoZastapienia(const std::string &sciezka);

// Opens file `nazwa` of an open folder; a link there is followed as far as
// `zasieg` allows (else BladPliku(0, PowodPozaFolderem or
// PowodInnyWlasciciel)). Throws BladPliku.
PlikDoZastapienia OtworzDoZastapienia(std::shared_ptr<const OtwartyFolder> folder, const std::string &nazwa,
                                      const ZasiegDowiazan &zasieg);

// Reads the whole file opened so into Tresc (on Windows the open read it
// already and closed the file). Throws BladPliku.
void WczytajTresc(PlikDoZastapienia &plik);

enum class Trwalosc
{
    Natychmiast, // on disk when the call returns
    Pozniej,     // the caller syncs once after many files (SynchronizujDyski)
};

enum class GdyWlascicielaNieDaSieZachowac
{
    Odmow,           // throw and leave the file as it was
    ZapiszNaMiejscu, // write into the file itself, as the platform's profile service does
};

// Replaces the content of a regular file, or creates it when missing, and
// keeps what it was: owner, group, mode, extended attributes (ACLs among
// them), its hard links, and a symlink that leads to it (the target is
// written). Normally a whole new file takes its place by a rename, so a
// crash leaves the old content or the new; the file is written in place
// (under an exclusive lock of the file) when it has several names, when its
// folder takes no new file, or when its owner or extended attributes cannot
// be kept and the policy allows it. With `oczekiwana`,
// the file must still be the one read when it changes, or BladPliku(0,
// PowodZmienionyPlik) and whatever another program put there stays: the
// new file is swapped with the old in one step and swapped back when what
// came out is not the file that was read. Where the file system cannot
// swap two names (FUSE file systems, NFS, CIFS, 9p...), the old file is
// checked to be the one read, by its open descriptor and by its name, the
// new one is renamed over it and then looked for under that name: weaker,
// since a save another program makes between that check and the rename (a
// file renamed over the name, bytes written into the old file) is lost
// under the new file, where the swap brings it back; a save after the
// rename stands and is reported as a change. A temporary file is never
// open to more than the file is. A FIFO, device or folder is refused. A
// failure leaves no temporary file. Throws BladPliku.
void ZastapZwyklyPlik(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                      Trwalosc trwalosc, GdyWlascicielaNieDaSieZachowac polityka);

// ZastapZwyklyPlik of a file opened by OtworzDoZastapienia, which must
// still be as it was opened. Throws BladPliku.
void ZastapPrzeczytanyPlik(PlikDoZastapienia &plik, std::string_view tresc, Trwalosc trwalosc,
                           GdyWlascicielaNieDaSieZachowac polityka);

// Writes a file the program makes whole (the protection script), as
// ZastapZwyklyPlik does, on disk when it returns; but a symbolic link of
// that name is refused (BladPliku(0, PowodDowiazanieWMiejscuPliku)), never
// followed: the program makes no link, so one there was put by somebody
// else, and could lead the write to any file. Throws BladPliku.
void ZapiszPlikBezDowiazan(const std::string &sciezka, std::string_view tresc);
