#include "TymczasowyFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

TymczasowyFolder::TymczasowyFolder()
{
    // A name no other test took, open to its owner alone (as mkdtemp makes
    // it, which Windows lacks).
    static std::mt19937_64 losowe(std::random_device{}());
    const std::filesystem::path tymczasowe = std::filesystem::temp_directory_path();
    for (int proba = 0; proba < 100; ++proba) {
        const std::filesystem::path folder = tymczasowe / ("zaveron-" + std::to_string(losowe()));
        if (std::filesystem::create_directory(folder)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            FSciezka = folder.string() + static_cast<char>(std::filesystem::path::preferred_separator);
            return;
        }
    }
    throw std::runtime_error("no new temporary folder");
}

TymczasowyFolder::~TymczasowyFolder()
{
    std::error_code blad;
    // A test may have left the folder read-only.
    std::filesystem::permissions(FSciezka, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, blad);
    std::filesystem::remove_all(FSciezka, blad);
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
