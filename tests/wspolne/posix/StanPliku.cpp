/*
 * Describes a file through lstat and the l-variants of the xattr calls, so a symlink is described
 * itself and not its target.
 */
#include "StanPliku.h"

#include <cstring>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

struct stat Lstat(const std::string &sciezka)
{
    struct stat opis = {};
    if (::lstat(sciezka.c_str(), &opis) != 0)
        throw std::runtime_error("lstat " + sciezka);
    return opis;
}

} // namespace

std::ostream &operator<<(std::ostream &os, const StanPliku &stan)
{
    // The mode prints in octal (e.g. 644); attribute values show only their size, not their bytes.
    os << stan.Wlasciciel << ":" << stan.Grupa << " " << std::oct << stan.Tryb << std::dec << " names "
       << stan.Dowiazania;
    for (const auto &[nazwa, wartosc] : stan.Atrybuty)
        os << " " << nazwa << "(" << wartosc.size() << " bytes)";
    return os;
}

StanPliku OpiszPlik(const std::string &sciezka)
{
    const struct stat opis = Lstat(sciezka);
    // The mask 07777 keeps the permission, set-id and sticky bits and drops the file-type bits.
    StanPliku stan{opis.st_uid, opis.st_gid, opis.st_mode & 07777, opis.st_nlink, {}};
    char nazwy[4096];
    // The names come as one buffer of NUL-terminated strings; a negative length skips the loop and
    // leaves Atrybuty empty.
    const ssize_t dlugosc = ::llistxattr(sciezka.c_str(), nazwy, sizeof nazwy);
    for (ssize_t i = 0; i < dlugosc; i += static_cast<ssize_t>(std::strlen(nazwy + i)) + 1) {
        char wartosc[4096];
        const ssize_t n = ::lgetxattr(sciezka.c_str(), nazwy + i, wartosc, sizeof wartosc);
        // When the value cannot be read (n negative), the name is still stored, with an empty
        // value.
        stan.Atrybuty[nazwy + i] = std::string(wartosc, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    return stan;
}

std::uint64_t WezelPliku(const std::string &sciezka) { return Lstat(sciezka).st_ino; }

std::pair<long long, long long> CzasOpisu(const std::string &sciezka)
{
    struct stat opis = {};
    ::lstat(sciezka.c_str(), &opis);
    return {opis.st_ctim.tv_sec, opis.st_ctim.tv_nsec};
}
