#include "cli/Argumenty.h"

#include "cli/BladUzycia.h"
#include "coding/Cp1250.h"
#include "files/PlikUstawien.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

namespace {

// The modes in which an option may stand.
enum : unsigned
{
    WOdsylaczu = 1,
    WPrzepisywaniu = 2,
    WSprawdzaniu = 4,
    Wszedzie = 7,
};

struct OpisOpcji
{
    std::string_view Nazwa;
    bool ZWartoscia;
    unsigned Tryby;
};

constexpr OpisOpcji Opcje[] = {
    {"--adres", true, WOdsylaczu},
    {"--tekst", true, WOdsylaczu},
    {"--temat", true, WOdsylaczu},
    {"--krok", true, WOdsylaczu | WPrzepisywaniu},
    {"--iso", false, WOdsylaczu},
    {"--szyfruj-tresc", false, WOdsylaczu | WPrzepisywaniu},
    {"--javascript", false, WOdsylaczu},
    {"--utf8", false, WOdsylaczu},
    {"--ziarno", true, WOdsylaczu | WPrzepisywaniu},
    {"--przepisz", false, Wszedzie},
    {"--sucho", false, WPrzepisywaniu},
    {"--pomin", true, WPrzepisywaniu},
    {"--sprawdz", false, Wszedzie},
    {"--help", false, Wszedzie},
    {"--version", false, Wszedzie},
};

const OpisOpcji *ZnajdzOpcje(std::string_view nazwa)
{
    for (const OpisOpcji &opcja : Opcje)
        if (opcja.Nazwa == nazwa)
            return &opcja;
    return nullptr;
}

// The options as given, each by its name; a repeated option keeps its last
// value. Flags hold an empty value.
struct PodaneOpcje
{
    std::map<std::string_view, std::string> Wartosci;
    std::vector<std::string> Pozostale; // arguments that are no option
    std::vector<std::string> Pomin;     // every --pomin, which may repeat

    bool Jest(std::string_view nazwa) const { return Wartosci.count(nazwa) != 0; }
    std::optional<std::string> Wartosc(std::string_view nazwa) const
    {
        auto it = Wartosci.find(nazwa);
        if (it == Wartosci.end())
            return std::nullopt;
        return it->second;
    }
};

// Takes "--name value" and "--name=value"; "--" ends the options.
PodaneOpcje RozbierzOpcje(const std::vector<std::string> &argumenty)
{
    PodaneOpcje podane;
    bool koniecOpcji = false;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        const std::string &argument = argumenty[i];
        if (koniecOpcji || argument.empty() || argument[0] != '-' || argument == "-") {
            podane.Pozostale.push_back(argument);
            continue;
        }
        if (argument == "--") {
            koniecOpcji = true;
            continue;
        }
        const std::size_t rownosc = argument.find('=');
        const std::string_view nazwa = std::string_view(argument).substr(0, rownosc);
        const OpisOpcji *opcja = ZnajdzOpcje(nazwa);
        if (!opcja)
            throw BladUzycia("nieznana opcja " + std::string(nazwa));
        std::string wartosc;
        if (!opcja->ZWartoscia) {
            if (rownosc != std::string::npos)
                throw BladUzycia("opcja " + std::string(nazwa) + " nie przyjmuje wartości");
        } else if (rownosc != std::string::npos) {
            wartosc = argument.substr(rownosc + 1);
        } else if (i + 1 < argumenty.size()) {
            wartosc = argumenty[++i];
        } else {
            throw BladUzycia("brak wartości opcji " + std::string(nazwa));
        }
        if (opcja->Nazwa == "--pomin")
            podane.Pomin.push_back(wartosc);
        podane.Wartosci[opcja->Nazwa] = wartosc;
    }
    return podane;
}

std::string NumerZnaku(char32_t znak)
{
    char numer[16];
    std::snprintf(numer, sizeof numer, "U+%04X", static_cast<unsigned>(znak));
    return numer;
}

// Arguments arrive in UTF-8; the program works in Windows-1250.
std::string NaCp1250(std::string_view opcja, const std::string &utf8)
{
    WynikKonwersji wynik = Utf8NaCp1250(utf8);
    if (!wynik.NiedozwolonyZnak)
        return wynik.Tekst;
    const char32_t znak = *wynik.NiedozwolonyZnak;
    if (znak == 0xFFFD)
        throw BladUzycia(std::string(opcja) + ": niepoprawny UTF-8 albo znak U+FFFD, którego nie ma w Windows-1250");
    std::string opis = std::string(opcja) + ": znaku „";
    DopiszUtf8(opis, znak);
    throw BladUzycia(opis + "” (" + NumerZnaku(znak) + ") nie ma w Windows-1250");
}

int CzytajKrok(const std::string &tekst)
{
    int krok = -1;
    const char *koniec = tekst.data() + tekst.size();
    auto [gdzie, blad] = std::from_chars(tekst.data(), koniec, krok);
    if (blad != std::errc() || gdzie != koniec || krok < 0 || krok > 10)
        throw BladUzycia("--krok: oczekiwano liczby od 0 do 10 (0 losuje krok)");
    return krok;
}

std::uint32_t CzytajZiarno(const std::string &tekst)
{
    std::uint32_t ziarno = 0;
    const char *koniec = tekst.data() + tekst.size();
    auto [gdzie, blad] = std::from_chars(tekst.data(), koniec, ziarno);
    if (blad != std::errc() || gdzie != koniec)
        throw BladUzycia("--ziarno: oczekiwano liczby od 0 do 4294967295");
    return ziarno;
}

Tryb WybierzTryb(const PodaneOpcje &podane)
{
    if (podane.Jest("--przepisz") && podane.Jest("--sprawdz"))
        throw BladUzycia("--przepisz i --sprawdz się wykluczają");
    if (podane.Jest("--przepisz"))
        return Tryb::Przepisz;
    if (podane.Jest("--sprawdz"))
        return Tryb::Sprawdz;
    return Tryb::Odsylacz;
}

// An option that has no meaning in the chosen mode is refused rather than
// silently ignored.
void SprawdzOpcjeTrybu(const PodaneOpcje &podane, Tryb tryb)
{
    const unsigned bit = tryb == Tryb::Przepisz ? WPrzepisywaniu : tryb == Tryb::Sprawdz ? WSprawdzaniu : WOdsylaczu;
    for (const auto &[nazwa, wartosc] : podane.Wartosci) {
        const unsigned tryby = ZnajdzOpcje(nazwa)->Tryby;
        if (tryby & bit)
            continue;
        if (tryb == Tryb::Przepisz)
            throw BladUzycia("opcja " + std::string(nazwa) + " nie działa z --przepisz");
        if (tryb == Tryb::Sprawdz)
            throw BladUzycia("opcja " + std::string(nazwa) + " nie działa z --sprawdz");
        throw BladUzycia("opcja " + std::string(nazwa) + " działa tylko z --przepisz");
    }
}

Ustawienia CzytajDaneOdsylacza(const PodaneOpcje &podane)
{
    const std::optional<std::string> adres = podane.Wartosc("--adres");
    if (!adres)
        throw BladUzycia("brak wymaganej opcji --adres");
    Ustawienia dane;
    dane.Adres = NaCp1250("--adres", *adres);
    dane.Tekst = NaCp1250("--tekst", podane.Wartosc("--tekst").value_or(DomyslnyTekst));
    dane.Temat = NaCp1250("--temat", podane.Wartosc("--temat").value_or(""));
    dane.KonwertujDoISO = podane.Jest("--iso");
    dane.UzywajJavaScriptu = podane.Jest("--javascript");
    return dane;
}

} // namespace

Argumenty CzytajArgumenty(const std::vector<std::string> &argumenty)
{
    const PodaneOpcje podane = RozbierzOpcje(argumenty);
    Argumenty wynik;
    if (podane.Jest("--help")) {
        wynik.TrybPracy = Tryb::Pomoc;
        return wynik;
    }
    if (podane.Jest("--version")) {
        wynik.TrybPracy = Tryb::Wersja;
        return wynik;
    }
    wynik.TrybPracy = WybierzTryb(podane);
    SprawdzOpcjeTrybu(podane, wynik.TrybPracy);
    wynik.Pliki = podane.Pozostale;
    if (wynik.TrybPracy == Tryb::Odsylacz) {
        if (!wynik.Pliki.empty())
            throw BladUzycia("nieoczekiwany argument " + wynik.Pliki.front());
        wynik.Dane = CzytajDaneOdsylacza(podane);
    } else if (wynik.Pliki.empty()) {
        throw BladUzycia("brak plików do " +
                         std::string(wynik.TrybPracy == Tryb::Przepisz ? "przepisania" : "sprawdzenia"));
    } else if (std::count(wynik.Pliki.begin(), wynik.Pliki.end(), "-") > 1) {
        throw BladUzycia("standardowe wejście („-”) można podać tylko raz");
    }
    wynik.Dane.SzyfrujCoZnak = CzytajKrok(podane.Wartosc("--krok").value_or("4"));
    wynik.Dane.SzyfrujTresc = podane.Jest("--szyfruj-tresc");
    wynik.Utf8 = podane.Jest("--utf8");
    wynik.Sucho = podane.Jest("--sucho");
    wynik.Pomin = podane.Pomin;
    if (const std::optional<std::string> ziarno = podane.Wartosc("--ziarno"))
        wynik.Ziarno = CzytajZiarno(*ziarno);
    if (wynik.Utf8 && wynik.Dane.KonwertujDoISO)
        throw BladUzycia("--utf8 i --iso się wykluczają: litery ISO-8859-2 nie mają miejsca na stronie w UTF-8");
    return wynik;
}
