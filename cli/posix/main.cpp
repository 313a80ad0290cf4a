#include "cli/Jezyk.h"
#include "cli/Uruchom.h"

#include <csignal>
#include <iostream>

int main(int argc, char **argv)
{
    UstawJezykKomunikatow();
    // A write past the file size limit (ulimit -f) fails with EFBIG, which
    // the write of a page reports and recovers from, instead of killing the
    // program amid it.
    std::signal(SIGXFSZ, SIG_IGN);
    return Uruchom(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
