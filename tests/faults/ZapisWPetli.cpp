// Saves the settings into the folder given, old and new in turn, until it
// is killed. Used by the check that a killed save tears no file.

#include "files/PlikUstawien.h"

#include "ZapisywaneUstawienia.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER/\n", argv[0]);
        return 2;
    }
    try {
        for (;;) {
            ZapiszUstawienia(UstawieniaNowe(), argv[1]);
            ZapiszUstawienia(UstawieniaStare(), argv[1]);
        }
    } catch (const std::exception &blad) {
        std::fprintf(stderr, "%s\n", blad.what());
        return 1;
    }
}
