/*
 * Creates and removes a per-test temporary folder and gives the tests small file helpers that take
 * and give UTF-8 paths. The constructor picks a random name under the system's temporary folder
 * and keeps the path with a trailing separator, so that operator/ only has to append a bare name.
 * The destructor gives the owner full rights back before it removes the whole tree. Every helper
 * turns its UTF-8 string into a path through SciezkaUtf8, so names outside ASCII reach the file
 * system unchanged.
 */
#include "TymczasowyFolder.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace {

std::string Utf8(const std::filesystem::path &sciezka)
{
    // u8string yields char8_t, which std::string cannot take directly, so the bytes are copied one
    // for one.
    const std::u8string utf8 = sciezka.u8string();
    return {utf8.begin(), utf8.end()};
}

} // namespace

TymczasowyFolder::TymczasowyFolder()
{
    // A name no other test took, open to its owner alone (as mkdtemp makes
    // it, which Windows lacks).
    static std::mt19937_64 losowe(std::random_device{}());
    const std::filesystem::path tymczasowe = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, so a clash just tries the next
    // random number; after 100 clashes the constructor throws.
    for (int proba = 0; proba < 100; ++proba) {
        const std::filesystem::path folder = tymczasowe / ("zaveron-" + std::to_string(losowe()));
        if (std::filesystem::create_directory(folder)) {
            // This replaces the whole mode with owner_all (0700 on POSIX), so no other user can
            // enter the folder.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            FSciezka = Utf8(folder) + static_cast<char>(std::filesystem::path::preferred_separator);
            return;
        }
    }
    throw std::runtime_error("no new temporary folder");
}

TymczasowyFolder::~TymczasowyFolder()
{
    std::error_code blad;
    // A test may have left the folder read-only.
    std::filesystem::permissions(SciezkaUtf8(FSciezka), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, blad);
    // Both calls report into blad instead of throwing, because a destructor must not throw; a
    // folder that cannot be removed is left behind.
    std::filesystem::remove_all(SciezkaUtf8(FSciezka), blad);
}

// The bytes go into a u8string so that path reads them as UTF-8, not in the platform's narrow
// encoding.
std::filesystem::path SciezkaUtf8(const std::string &utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string Czytaj(const std::string &sciezka)
{
    std::ifstream plik(SciezkaUtf8(sciezka), std::ios::binary);
    if (!plik)
        throw std::runtime_error("cannot read " + sciezka);
    return {std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>()};
}

void Zapisz(const std::string &sciezka, const std::string &tresc)
{
    std::ofstream plik(SciezkaUtf8(sciezka), std::ios::binary | std::ios::trunc);
    plik << tresc;
    // The stream state is checked after the write, so both a failed open and a failed write throw.
    if (!plik)
        throw std::runtime_error("cannot write " + sciezka);
}

std::set<std::string> ZawartoscFolderu(const std::string &folder)
{
    std::set<std::string> nazwy;
    // With "/" between folders on every platform, as the tests write them.
    for (const auto &wpis : std::filesystem::recursive_directory_iterator(SciezkaUtf8(folder))) {
        // lexically_relative strips the folder's prefix, e.g. <folder>/a/b.txt becomes a/b.txt,
        // and generic_u8string writes it with '/'.
        const std::u8string utf8 = wpis.path().lexically_relative(SciezkaUtf8(folder)).generic_u8string();
        nazwy.insert({utf8.begin(), utf8.end()});
    }
    return nazwy;
}

void Postarz(const std::string &sciezka, int sekundy)
{
    const std::filesystem::path plik = SciezkaUtf8(sciezka);
    // The current time is read and written back earlier, so a time t becomes t minus sekundy.
    std::filesystem::last_write_time(plik, std::filesystem::last_write_time(plik) - std::chrono::seconds(sekundy));
}
