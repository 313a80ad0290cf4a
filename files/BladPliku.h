#pragma once

#include "coding/Tlumaczenie.h"
#include "files/Blad.h"

#include <string>

// An error of a file operation: the errno (0 when the system reported none)
// and the reason as a short phrase, which is also its message.
class BladPliku : public Blad
{
public:
    BladPliku(int kod, std::string powod);
    // A reason of the program's own, in the language of the messages.
    BladPliku(int kod, const char *powodPoPolsku) : BladPliku(kod, std::string(Tr(powodPoPolsku))) {}

    int Kod() const { return FKod; }
    const std::string &Powod() const { return FPowod; }

private:
    int FKod;
    std::string FPowod;
};

// The reasons that no errno names.
inline constexpr const char *PowodNieZwyklyPlik = DoTlumaczenia("nie jest zwykłym plikiem");
inline constexpr const char *PowodZmienionyPlik = DoTlumaczenia("plik zmienił się od odczytu");

// The error of a failed system call, its reason in the program's words
// where the phrase is known and in the system's otherwise.
BladPliku BladSystemu(int kod);
