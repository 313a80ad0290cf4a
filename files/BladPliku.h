#pragma once

#include "files/Blad.h"

#include <string>

// An error of a file operation: the errno (0 when the system reported none)
// and the reason as a short Polish phrase, which is also its message.
class BladPliku : public Blad
{
public:
    BladPliku(int kod, std::string powod);

    int Kod() const { return FKod; }
    const std::string &Powod() const { return FPowod; }

private:
    int FKod;
    std::string FPowod;
};

// The reasons that no errno names.
inline constexpr const char *PowodNieZwyklyPlik = "nie jest zwykłym plikiem";
inline constexpr const char *PowodZmienionyPlik = "plik zmienił się od odczytu";

// The error of a failed system call, its reason in Polish where the
// phrase is known and in the system's words otherwise.
BladPliku BladSystemu(int kod);
