#pragma once

#include <functional>
#include <optional>
#include <string>

// A fresh folder under the system's temporary folder, removed at the end of
// the test. Its path ends in '/', as the program's folder does.
class TymczasowyFolder
{
public:
    TymczasowyFolder();
    ~TymczasowyFolder();
    TymczasowyFolder(const TymczasowyFolder &) = delete;
    TymczasowyFolder &operator=(const TymczasowyFolder &) = delete;

    const std::string &Sciezka() const { return m_sciezka; }
    std::string operator/(const std::string &nazwa) const { return m_sciezka + nazwa; }

private:
    std::string m_sciezka;
};

std::string Czytaj(const std::string &sciezka);
void Zapisz(const std::string &sciezka, const std::string &tresc);

// Permission bits stop no write for root, so a permission fault is made
// real by running the step as the unprivileged user "nobody" (65534) in a
// child process. The step returns a text for the parent to check. Nothing
// when the system offers no way to drop the rights.
std::optional<std::string> JakoNieuprzywilejowany(const std::function<std::string()> &krok);
inline constexpr unsigned NieuprzywilejowanyUzytkownik = 65534;
