#pragma once

#include <filesystem>
#include <set>
#include <string>

// A fresh folder under the system's temporary folder, removed at the end of
// the test. Its path ends in the platform's separator, as the program's folder does.
class TymczasowyFolder
{
public:
    TymczasowyFolder();
    ~TymczasowyFolder();
    TymczasowyFolder(const TymczasowyFolder &) = delete;
    TymczasowyFolder &operator=(const TymczasowyFolder &) = delete;

    const std::string &Sciezka() const { return FSciezka; }
    std::string operator/(const std::string &nazwa) const { return FSciezka + nazwa; }

private:
    std::string FSciezka;
};

// Paths are UTF-8, as in the program, on Windows too.
std::filesystem::path SciezkaUtf8(const std::string &utf8);

std::string Czytaj(const std::string &sciezka);
void Zapisz(const std::string &sciezka, const std::string &tresc);

// The names under a folder, its subfolders' included, relative to it.
std::set<std::string> ZawartoscFolderu(const std::string &folder);

// Moves the file's time of change the given seconds back, so that any
// write gives it a new one even where the clock moves in coarse steps.
void Postarz(const std::string &sciezka, int sekundy);
