#include "pages/html/LicznikLinii.h"

unsigned LicznikLinii::Linia(std::size_t pozycja)
{
    // A place before those counted is counted again from the start.
    if (pozycja < FPoliczoneDo)
        *this = LicznikLinii(FStrona);
    for (std::size_t p = FPoliczoneDo; p < pozycja; ++p) {
        const char bajt = FStrona[p];
        if (bajt == '\n' || (bajt == '\r' && (p + 1 == FStrona.size() || FStrona[p + 1] != '\n'))) {
            ++FLinia;
            FPoczatek = p + 1;
        }
    }
    FPoliczoneDo = pozycja;
    return FLinia;
}
