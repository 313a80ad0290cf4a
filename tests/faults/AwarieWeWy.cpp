// Preloaded into zaveron-cli (LD_PRELOAD) to stand for file systems that
// answer EIO: flistxattr fails so for every file, as rclone's mount does,
// and so does reading a file whose name ends in "uszkodzona.html", as a
// failing disk would.

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" ssize_t flistxattr(int, char *, size_t)
{
    errno = EIO;
    return -1;
}

extern "C" ssize_t read(int plik, void *bufor, size_t ile)
{
    using Czytanie = ssize_t (*)(int, void *, size_t);
    static const auto prawdziwe = reinterpret_cast<Czytanie>(::dlsym(RTLD_NEXT, "read"));
    char nazwa[4096];
    const std::string dowiazanie = "/proc/self/fd/" + std::to_string(plik);
    const ssize_t dlugosc = ::readlink(dowiazanie.c_str(), nazwa, sizeof nazwa);
    if (dlugosc > 0 && std::string_view(nazwa, static_cast<std::size_t>(dlugosc)).ends_with("uszkodzona.html")) {
        errno = EIO;
        return -1;
    }
    return prawdziwe(plik, bufor, ile);
}
