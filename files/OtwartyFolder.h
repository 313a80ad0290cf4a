#pragma once

#include "files/Deskryptor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A folder held open: names in it are looked up in it, not again along its
// path, so that a folder swapped for a link meanwhile cannot lead a later
// step somewhere else.
class OtwartyFolder final
{
public:
    struct Wpis
    {
        enum class Rodzaj
        {
            Folder,
            Dowiazanie,          // a symbolic link to anything but a folder
            DowiazanieDoFolderu, // (only looked at, never opened)
            Inny,
        };
        std::string Nazwa;
        Rodzaj Typ = Rodzaj::Inny;
    };

    // The folder a path names; links on the way are followed, as the user
    // named it. Throws BladPliku.
    static std::shared_ptr<const OtwartyFolder> Otworz(const std::string &sciezka);

    // A folder in this one by its name; a symbolic link is refused (ELOOP),
    // so that nothing put there meanwhile leads out. Throws BladPliku.
    std::shared_ptr<const OtwartyFolder> Podfolder(const std::string &nazwa) const;

    // Its entries, but "." and "..", in no order. Throws BladPliku.
    std::vector<Wpis> Wpisy() const;

    // The path it was opened by, ending in the separator.
    const std::string &Sciezka() const { return FSciezka; }
    // Its descriptor (POSIX; none on Windows, where paths are used).
    int operator*() const { return *FFolder; }

    // The owner of the folder (POSIX st_uid; 0 on Windows).
    std::uint32_t Wlasciciel() const;
    // Its absolute path, links resolved. Throws BladPliku.
    std::string Rzeczywista() const;

    OtwartyFolder(std::string sciezka, Deskryptor folder) : FSciezka(std::move(sciezka)), FFolder(std::move(folder)) {}

private:
    std::string FSciezka;
    Deskryptor FFolder;
};

// The path with the separator at its end.
std::string ZSeparatorem(std::string sciezka);
