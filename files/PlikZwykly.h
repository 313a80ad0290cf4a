#pragma once

#include "files/BladPliku.h"
#include "files/Deskryptor.h"

#include <cstdint>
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
// It stays open for reading, so that the replace looks at the path only to
// see that it still leads to this file (POSIX; on Windows an open file
// could not be renamed over or deleted by other programs meanwhile).
struct PlikDoZastapienia
{
    std::string Tresc;        // once read (WczytajTresc)
    TozsamoscPliku Tozsamosc; // as it was before the content was read
    std::string Sciezka;      // the file itself: a symlink's target where the path was a link
    Deskryptor Plik;          // not on Windows
    // What it was, as the open saw it (POSIX st_mode, st_uid, st_gid, st_nlink).
    std::uint32_t Tryb = 0, Wlasciciel = 0, Grupa = 0;
    std::uint64_t Dowiazania = 0;
};

// Opens a regular file as CzytajZwyklyPlik does, and describes it. Throws
// BladPliku.
PlikDoZastapienia OtworzDoZastapienia(const std::string &sciezka);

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
// when it has several names, when its folder takes no new file, or when
// its owner cannot be kept and the policy allows it. With `oczekiwana`, the
// path must still be that file right before it changes, or BladPliku(0,
// PowodZmienionyPlik) and the file stays. A FIFO, device or folder is
// refused. A failure leaves no temporary file. Throws BladPliku.
void ZastapZwyklyPlik(const std::string &sciezka, std::string_view tresc, const TozsamoscPliku *oczekiwana,
                      Trwalosc trwalosc, GdyWlascicielaNieDaSieZachowac polityka);

// ZastapZwyklyPlik of a file opened by OtworzDoZastapienia, which must
// still be as it was opened. Throws BladPliku.
void ZastapPrzeczytanyPlik(PlikDoZastapienia &plik, std::string_view tresc, Trwalosc trwalosc,
                           GdyWlascicielaNieDaSieZachowac polityka);
