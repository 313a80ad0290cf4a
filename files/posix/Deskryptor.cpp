// The POSIX side of Deskryptor.h: positioned writes, '/' paths, folders
// that can be flushed.
#include "files/Deskryptor.h"

#include "files/BladPliku.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

void ZapiszWszystko(int plik, std::string_view tresc, long long od)
{
    while (!tresc.empty()) {
        // pwrite at an explicit offset leaves the descriptor's position untouched. Each partial
        // write advances both the text and the offset, so if 10 of 25 bytes are written, the next
        // write continues at od+10.
        const ssize_t zapisane = ::pwrite(plik, tresc.data(), tresc.size(), static_cast<off_t>(od));
        if (zapisane < 0) {
            if (errno == EINTR)
                continue;
            // Any error other than an interrupted call throws, leaving the bytes already written
            // in the file.
            throw BladSystemu(errno);
        }
        tresc.remove_prefix(static_cast<std::size_t>(zapisane));
        od += zapisane;
    }
}

std::string FolderPliku(const std::string &sciezka)
{
    const auto koniec = sciezka.find_last_of('/');
    // A path without '/' is in the current folder: "a.ini" gives "./", and "d/a.ini" gives "d/".
    return koniec == std::string::npos ? std::string("./") : sciezka.substr(0, koniec + 1);
}

std::string NazwaPliku(const std::string &sciezka)
{
    const auto koniec = sciezka.find_last_of('/');
    return koniec == std::string::npos ? sciezka : sciezka.substr(koniec + 1);
}

void UtrwalFolder(const std::string &folder)
{
    const Deskryptor katalog(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (katalog)
        ::fsync(*katalog); // best effort: the file itself is already on disk
}
