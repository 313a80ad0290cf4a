/*
 * Test helpers for the file tests. A temporary folder is made by mkdtemp and deleted with all its
 * contents when the object goes out of scope. Whole files are read and written as bytes, throwing
 * on failure. A step gets a real permission failure by dropping root in a forked child, which
 * sends its text back through a pipe. The parent reads until end of file and only then reaps the
 * child, so the exit status decides whether the text counts.
 */
#include "TymczasowyFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

TymczasowyFolder::TymczasowyFolder()
{
    // mkdtemp replaces the six trailing X characters in place, which is why the pattern is a
    // mutable string and not a temporary.
    std::string wzor = (std::filesystem::temp_directory_path() / "zaveron-XXXXXX").string();
    if (!::mkdtemp(wzor.data()))
        throw std::runtime_error("mkdtemp failed");
    m_sciezka = wzor + "/";
}

TymczasowyFolder::~TymczasowyFolder()
{
    std::error_code blad;
    // A test may have left the folder read-only.
    std::filesystem::permissions(m_sciezka, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 blad);
    // The error_code overloads keep a failed change of rights or removal from throwing out of the
    // destructor.
    std::filesystem::remove_all(m_sciezka, blad);
}

std::string Czytaj(const std::string &sciezka)
{
    std::ifstream plik(sciezka, std::ios::binary);
    if (!plik)
        throw std::runtime_error("cannot read " + sciezka);
    return {std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>()};
}

void Zapisz(const std::string &sciezka, const std::string &tresc)
{
    std::ofstream plik(sciezka, std::ios::binary | std::ios::trunc);
    plik << tresc;
    if (!plik)
        throw std::runtime_error("cannot write " + sciezka);
}

std::optional<std::string> JakoNieuprzywilejowany(const std::function<std::string()> &krok)
{
    if (::geteuid() != 0)
        return krok();
    int rura[2];
    if (::pipe(rura) != 0)
        return std::nullopt;
    const pid_t dziecko = ::fork();
    if (dziecko < 0)
        return std::nullopt;
    if (dziecko == 0) {
        ::close(rura[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(NieuprzywilejowanyUzytkownik) != 0 ||
            ::setuid(NieuprzywilejowanyUzytkownik) != 0)
            ::_exit(3);
        const std::string wynik = krok();
        const bool wyslany = ::write(rura[1], wynik.data(), wynik.size()) == static_cast<ssize_t>(wynik.size());
        ::_exit(wyslany ? 0 : 4);
    }
    ::close(rura[1]);
    std::string wynik;
    char bufor[4096];
    for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;)
        wynik.append(bufor, static_cast<std::size_t>(n));
    ::close(rura[0]);
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    if (!WIFEXITED(stan) || WEXITSTATUS(stan) != 0)
        return std::nullopt;
    return wynik;
}
