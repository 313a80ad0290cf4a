/*
 * Builds and takes apart the names beside a file: "." + the cut name + "." followed either by pid
 * "." counter, or by "dziennik" for a journal. Parsing reads from the end of the name, so a file
 * name that holds dots itself still comes out whole, and both parsers reject an Obok longer than
 * the cut.
 */
#include "files/NazwyTymczasowe.h"

#include <charconv>

namespace {

// Shared by the builder and both parsers, so a parsed Obok always matches a start
// PoczatekTymczasowych makes.
constexpr std::size_t NajdluzszaNazwa = 200;
constexpr std::string_view KoniecDziennika = "dziennik";

} // namespace

std::string PoczatekTymczasowych(std::string_view obok)
{
    return "." + std::string(obok.substr(0, NajdluzszaNazwa)) + ".";
}

std::optional<NazwaTymczasowa> RozbierzNazweTymczasowa(std::string_view nazwa)
{
    // The counter after the last dot must be non-empty and all digits; e.g. ".a.b.htm.1234.7"
    // gives counter "7".
    const auto kropka = nazwa.rfind('.');
    if (!nazwa.starts_with('.') || kropka == std::string_view::npos || kropka == 0 || kropka + 1 == nazwa.size())
        return std::nullopt;
    for (const char c : nazwa.substr(kropka + 1))
        if (c < '0' || c > '9')
            return std::nullopt;
    // The dot before the pid; przed <= 1 means an empty name (".." at the start) or the leading
    // dot itself. In the example, Obok is "a.b.htm" and the pid text is "1234".
    const auto przed = nazwa.rfind('.', kropka - 1);
    if (przed == std::string_view::npos || przed <= 1)
        return std::nullopt;
    const std::string_view numer = nazwa.substr(przed + 1, kropka - przed - 1);
    NazwaTymczasowa wynik{nazwa.substr(1, przed - 1), 0};
    // from_chars fails on an empty pid or a uint64 overflow, and the end check rejects trailing
    // bytes; pid 0 is refused.
    const auto [koniec, blad] = std::from_chars(numer.data(), numer.data() + numer.size(), wynik.Proces);
    if (blad != std::errc() || wynik.Proces == 0 || koniec != numer.data() + numer.size() ||
        wynik.Obok.size() > NajdluzszaNazwa)
        return std::nullopt;
    return wynik;
}

std::string NazwaDziennika(std::string_view obok) { return PoczatekTymczasowych(obok) + std::string(KoniecDziennika); }

std::optional<std::string_view> RozbierzNazweDziennika(std::string_view nazwa)
{
    // At least '.', one name byte, '.' and "dziennik"; e.g. ".x.dziennik" has 11 bytes and gives
    // Obok "x".
    if (!nazwa.starts_with('.') || !nazwa.ends_with(KoniecDziennika) || nazwa.size() < KoniecDziennika.size() + 3)
        return std::nullopt;
    const std::string_view obok = nazwa.substr(1, nazwa.size() - KoniecDziennika.size() - 2);
    // The byte just before "dziennik" must be the separating dot.
    if (nazwa[nazwa.size() - KoniecDziennika.size() - 1] != '.' || obok.size() > NajdluzszaNazwa)
        return std::nullopt;
    return obok;
}
