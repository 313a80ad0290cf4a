#pragma once

#include "files/Deskryptor.h"

#include <string>
#include <string_view>

#include <sys/types.h>

// A new file beside another one, named "." + that file's name + "." + pid +
// "." + counter, so that what a killed process left can be told apart
// (UsunPorzuconeTymczasowe). It is removed again unless it took the other
// file's place.
class PlikTymczasowy final
{
public:
    // Creates it exclusively with the mode less the umask. Throws BladPliku.
    PlikTymczasowy(const std::string &obok, mode_t tryb);
    ~PlikTymczasowy();
    PlikTymczasowy(const PlikTymczasowy &) = delete;
    PlikTymczasowy &operator=(const PlikTymczasowy &) = delete;

    int operator*() const { return *FPlik; }
    // Closes it, puts it on disk first when asked. Throws BladPliku.
    void Zamknij(bool utrwal);
    // Renames it over the path. Throws BladPliku.
    void ZajmijMiejsce(const std::string &sciezka);

private:
    std::string FSciezka;
    Deskryptor FPlik;
    bool FNaMiejscu = false;
};

// Removes the temporary files beside the path that processes now gone left.
void UsunPorzuconeTymczasowe(const std::string &sciezka);
