#pragma once

#include "files/Deskryptor.h"
#include "files/OtwartyFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

// A new file beside another one in an open folder, named "." + that file's
// name + "." + pid + "." + counter, so that what a killed process left can
// be told apart (UsunPorzuconeTymczasowe): on POSIX its writer holds a lock
// on it (flock) from before anyone could take it for a leftover until it is
// gone or has taken the other file's place; on Windows its pid tells.
// Whatever then bears its name is removed with it, unless it took the other
// file's place.
class PlikTymczasowy final
{
public:
    // Creates it exclusively beside `obok` with the mode less the umask.
    // Throws BladPliku.
    PlikTymczasowy(std::shared_ptr<const OtwartyFolder> folder, const std::string &obok, mode_t tryb);
    // The same beside a path, in the folder it names.
    PlikTymczasowy(const std::string &obok, mode_t tryb);
    ~PlikTymczasowy();
    PlikTymczasowy(const PlikTymczasowy &) = delete;
    PlikTymczasowy &operator=(const PlikTymczasowy &) = delete;

    int operator*() const { return *FPlik; }
    const std::string &Nazwa() const { return FNazwa; }
    // Closes it, puts it on disk first when asked; the lock stays until
    // the object goes. Throws BladPliku.
    void Zamknij(bool utrwal);
    // Renames it over a name of its folder. Throws BladPliku.
    void ZajmijMiejsce(const std::string &nazwa);

private:
    std::shared_ptr<const OtwartyFolder> FFolder;
    std::string FNazwa;
    Deskryptor FPlik;
    Deskryptor FBlokada; // POSIX: holds the lock once the file is closed
    bool FNaMiejscu = false;
};

// Removes the temporary files beside the path that processes now gone left
// (a file of one name that no process holds locked; on Windows, named after
// a process that no longer runs), and, on POSIX, finishes a write in place
// that a killed process left undone (DokonczZapisWMiejscu).
void UsunPorzuconeTymczasowe(const std::string &sciezka);

// The same in an open folder, given its entries, beside the files whose
// names `obok` accepts (as far as a temporary name keeps them).
void UsunPorzuconeTymczasowe(const OtwartyFolder &folder, const std::vector<OtwartyFolder::Wpis> &wpisy,
                             const std::function<bool(std::string_view)> &obok);
