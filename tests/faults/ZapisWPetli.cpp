// Saves the settings into the folder given, new and old in turn, until it
// is killed, and writes one byte to standard output after each finished
// save. Used by the check that a killed save tears no file, which times its
// kills by these reports.

#include "files/PlikUstawien.h"

#include "ZapisywaneUstawienia.h"

#include <cstdio>
#include <exception>

namespace {

void ZglosZapis()
{
    std::fputc('.', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER/\n", argv[0]);
        return 2;
    }
    try {
        for (;;) {
            ZapiszUstawienia(UstawieniaNowe(), argv[1]);
            ZglosZapis();
            ZapiszUstawienia(UstawieniaStare(), argv[1]);
            ZglosZapis();
        }
    } catch (const std::exception &blad) {
        std::fprintf(stderr, "%s\n", blad.what());
        return 1;
    }
}
