#include "TymczasowyFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TymczasowyFolder::TymczasowyFolder()
{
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
