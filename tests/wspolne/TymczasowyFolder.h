#pragma once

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

std::string Czytaj(const std::string &sciezka);
void Zapisz(const std::string &sciezka, const std::string &tresc);
