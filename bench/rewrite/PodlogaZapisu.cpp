// The floor of the rewrite benchmark: reads every page (.html) below a
// folder and replaces it atomically with the same bytes, as a rewrite that
// changes every page must at least do: a new file beside the page, renamed
// over it, on one thread per core (as zaveron-cli works), and one sync at
// the end. No parsing.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Zastap(const std::string &sciezka, unsigned watek)
{
    const int plik = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
    if (plik < 0)
        return false;
    struct stat opis = {};
    if (::fstat(plik, &opis) != 0) {
        ::close(plik);
        return false;
    }
    std::string tresc(static_cast<std::size_t>(opis.st_size), '\0');
    std::size_t przeczytane = 0;
    while (przeczytane < tresc.size()) {
        const ssize_t ile = ::read(plik, tresc.data() + przeczytane, tresc.size() - przeczytane);
        if (ile <= 0)
            break;
        przeczytane += static_cast<std::size_t>(ile);
    }
    ::close(plik);
    tresc.resize(przeczytane);

    const std::string tymczasowy = sciezka + ".podloga" + std::to_string(watek);
    const int nowy = ::open(tymczasowy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, opis.st_mode & 07777);
    if (nowy < 0)
        return false;
    const bool zapisany = ::write(nowy, tresc.data(), tresc.size()) == static_cast<ssize_t>(tresc.size());
    return ::close(nowy) == 0 && zapisany && ::rename(tymczasowy.c_str(), sciezka.c_str()) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    std::vector<std::string> strony;
    for (const auto &wpis : std::filesystem::recursive_directory_iterator(argv[1]))
        if (wpis.is_regular_file() && wpis.path().extension() == ".html")
            strony.push_back(wpis.path().string());

    std::atomic<std::size_t> nastepna = 0;
    std::atomic<bool> bledy = false;
    std::vector<std::jthread> watki;
    const unsigned ile = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned watek = 0; watek < ile; ++watek)
        watki.emplace_back([&, watek] {
            for (std::size_t numer = nastepna++; numer < strony.size(); numer = nastepna++)
                if (!Zastap(strony[numer], watek))
                    bledy = true;
        });
    watki.clear();
    ::sync();
    return bledy ? 1 : 0;
}
