/*
 * Runs the CLI program under test as a child process with posix_spawnp and returns its exit
 * status, standard output and standard error. UruchomCli builds argv from the optional prefix
 * command, ZAVERON_CLI and the arguments. It redirects descriptors 0, 1 and 2 to the input file
 * (or /dev/null) and to files, copies the environment with the locale variables taken from
 * jak.Jezyk, waits for the child and reads the files back.
 */
#include "ProgramCli.h"

#include "TymczasowyFolder.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

// Returns nullptr for any list, so no argument list is refused on POSIX.
const char *ArgumentowNieDaSiePrzekazac(const std::vector<std::string> &) { return nullptr; }

bool InterfejsPoPolsku() { return false; }

WynikCli UruchomCli(const std::vector<std::string> &argumenty, const JakUruchomic &jak)
{
    // Holds the output and error files; it lives until after the child is waited for and the files
    // are read.
    TymczasowyFolder zapis;
    const std::string plikWyjscia = jak.Wyjscie.empty() ? zapis / "wyjscie" : jak.Wyjscie;
    const std::string plikBledow = zapis / "bledy";

    // A prefix command comes first, so argv[0] and the PATH lookup of posix_spawnp apply to it
    // rather than to the program.
    std::vector<std::string> wywolanie = jak.Przedrostek;
    wywolanie.push_back(ZAVERON_CLI);
    wywolanie.insert(wywolanie.end(), argumenty.begin(), argumenty.end());
    std::vector<char *> argv;
    // argv points into the strings of wywolanie, which therefore must not change until the spawn.
    for (std::string &argument : wywolanie)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    // Without an input file the child reads /dev/null and meets end of input at once, not the
    // test's own standard input.
    posix_spawn_file_actions_addopen(&akcje, 0, jak.Wejscie.empty() ? "/dev/null" : jak.Wejscie.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&akcje, 1, plikWyjscia.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&akcje, 2, plikBledow.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The environment but for the locale's variables, which `jak` gives.
    static constexpr const char *Zmienne[] = {"LC_ALL=", "LC_MESSAGES=", "LANG=", "LANGUAGE="};
    std::vector<std::string> zmienne;
    // A prefix match: "LANG=" drops LANG but not LANGUAGE, which has its own entry.
    for (char **zmienna = environ; *zmienna; ++zmienna)
        if (std::none_of(std::begin(Zmienne), std::end(Zmienne),
                         [&](const char *nazwa) { return std::string_view(*zmienna).starts_with(nazwa); }))
            zmienne.emplace_back(*zmienna);
    // jak.Jezyk is matched to Zmienne by position: 0 sets LC_ALL, 1 LC_MESSAGES, 2 LANG, 3
    // LANGUAGE. Empty entries leave the variable out, so {"", "", "pl_PL.UTF-8"} adds only
    // LANG=pl_PL.UTF-8.
    for (std::size_t i = 0; i < std::size(Zmienne) && i < jak.Jezyk.size(); ++i)
        if (!jak.Jezyk[i].empty())
            zmienne.push_back(Zmienne[i] + jak.Jezyk[i]);
    std::vector<char *> envp;
    for (std::string &zmienna : zmienne)
        envp.push_back(zmienna.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int blad = posix_spawnp(&pid, argv[0], &akcje, nullptr, argv.data(), envp.data());
    // The file actions are destroyed before the error check, so both paths free them.
    posix_spawn_file_actions_destroy(&akcje);
    if (blad != 0)
        throw std::runtime_error("cannot start " + wywolanie.front());

    int status = 0;
    waitpid(pid, &status, 0);
    WynikCli wynik;
    // A child ended by a signal has no exit code and is reported as -1.
    wynik.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // When jak.Wyjscie names a file, the caller reads it; only the temporary output file is read
    // here.
    if (jak.Wyjscie.empty())
        wynik.Wyjscie = Czytaj(plikWyjscia);
    wynik.Bledy = Czytaj(plikBledow);
    return wynik;
}
