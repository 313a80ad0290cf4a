#include "MalyDysk.h"

#include "TymczasowyFolder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Odczytaj(int rura)
{
    std::string tekst;
    char bufor[4096];
    for (ssize_t n; (n = ::read(rura, bufor, sizeof bufor)) > 0;)
        tekst.append(bufor, static_cast<std::size_t>(n));
    return tekst;
}

void Wyslij(int rura, char rodzaj, const std::string &tekst)
{
    const std::string wiadomosc = rodzaj + tekst;
    [[maybe_unused]] const ssize_t wyslane = ::write(rura, wiadomosc.data(), wiadomosc.size());
}

} // namespace

std::variant<std::string, BezMalegoDysku> NaMalymDysku(const std::function<std::string(const std::string &)> &krok)
{
    TymczasowyFolder punkt;
    int rura[2];
    if (::pipe(rura) != 0)
        return BezMalegoDysku{"no pipe"};
    const pid_t dziecko = ::fork();
    if (dziecko < 0)
        return BezMalegoDysku{"no fork"};
    if (dziecko == 0) {
        ::close(rura[0]);
        if (::unshare(CLONE_NEWNS) != 0) {
            Wyslij(rura[1], 'S', std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno));
            ::_exit(0);
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", punkt.Sciezka().c_str(), "tmpfs", 0, "size=64k") != 0) {
            Wyslij(rura[1], 'S', std::string("mount -t tmpfs: ") + std::strerror(errno));
            ::_exit(0);
        }
        Wyslij(rura[1], 'W', krok(punkt.Sciezka()));
        ::_exit(0);
    }
    ::close(rura[1]);
    const std::string wiadomosc = Odczytaj(rura[0]);
    ::close(rura[0]);
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    if (!WIFEXITED(stan) || WEXITSTATUS(stan) != 0 || wiadomosc.empty())
        return std::string("the child process died (status " + std::to_string(stan) + ")");
    if (wiadomosc[0] == 'S')
        return BezMalegoDysku{wiadomosc.substr(1)};
    return wiadomosc.substr(1);
}

std::string ZapelnijDysk(const std::string &folder)
{
    const std::string wypelnienie = folder + "wypelnienie";
    const int plik = ::open(wypelnienie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (plik < 0)
        return std::string("cannot create the filler: ") + std::strerror(errno);
    const std::string blok(4096, 'w');
    while (::write(plik, blok.data(), blok.size()) > 0) {
    }
    const int bladWypelniania = errno;
    ::close(plik);
    if (bladWypelniania != ENOSPC)
        return std::string("filling stopped with: ") + std::strerror(bladWypelniania);

    const std::string sonda = folder + "sonda";
    const int probny = ::open(sonda.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool zapisany = probny >= 0 && ::write(probny, "x", 1) == 1 && ::fsync(probny) == 0;
    if (probny >= 0)
        ::close(probny);
    ::unlink(sonda.c_str());
    return zapisany ? "the full disk still took a byte" : "";
}
