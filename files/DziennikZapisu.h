#pragma once

#include "files/OtwartyFolder.h"
#include "files/PlikTymczasowy.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

// The journal of a write in place (POSIX): before a file is written
// through itself, a copy of its old and its new content goes beside it,
// whole and on disk, under the name NazwaDziennika gives it, and it goes
// once the file holds the new content. A run killed amid the write leaves
// it, and the next cleanup beside the file (UsunPorzuconeTymczasowe)
// finishes the write from it: a kill at any moment leaves the old file or
// the new one after the next run.
class DziennikZapisu final
{
public:
    // Writes the journal of file `nazwa` of the folder, open and described
    // by `opis`, which holds `stara` and is to hold `nowa`. The writer holds
    // the file's lock. With `utrwal`, the journal is on disk before it
    // bears its name, and that name before the call returns, so that it
    // outlasts a power loss too; without, it outlasts a killed process
    // (the system keeps what was written), as the write it protects does
    // until the caller's sync. None when the folder takes no new file, and
    // the write goes without one. Throws BladPliku: a full disk or a size
    // limit fails here, before the file changes.
    static std::optional<DziennikZapisu> Zapisz(std::shared_ptr<const OtwartyFolder> folder, const std::string &nazwa,
                                                const struct stat &opis, std::string_view stara, std::string_view nowa,
                                                bool utrwal);

    // The write is done: the journal goes.
    void Usun();

    DziennikZapisu(DziennikZapisu &&) = default;

private:
    DziennikZapisu(std::shared_ptr<const OtwartyFolder> folder, std::string nazwa, std::unique_ptr<PlikTymczasowy> plik,
                   const struct stat &opis);

    std::shared_ptr<const OtwartyFolder> FFolder;
    std::string FNazwa;
    std::unique_ptr<PlikTymczasowy> FPlik; // holds the journal's lock while the writer works
    dev_t FUrzadzenie = 0;
    ino_t FWezel = 0;
};

// Finishes the write a journal of the folder stands for, when its writer is
// gone (nobody holds the journal's lock) and nobody holds the file's:
// - the file is no longer the one the journal was made for (another device
//   or inode, gone): the journal goes, the file stays;
// - it holds the new content: the journal goes;
// - it holds what the write leaves at some moment (the new content up to
//   some byte, the old one from there on, as long as the longer of the
//   two; the old content among them): the new content is written in place,
//   then the journal goes;
// - anything else was written by another program since: the journal goes,
//   the file stays as it is.
// An incomplete or damaged journal of ours goes; a file of another program
// that only bears such a name stays. Errors leave the journal for the next
// run.
void DokonczZapisWMiejscu(int folder, const std::string &nazwa);
