#include "cli/Argumenty.h"

#include "cli/BladUzycia.h"
#include "coding/Cp1250.h"
#include "files/PlikUstawien.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

namespace {

struct OpisOpcji
{
    std::string_view Nazwa;
    bool ZWartoscia;
};

constexpr OpisOpcji Opcje[] = {
    {"--adres", true},    {"--tekst", true},         {"--temat", true},
    {"--krok", true},     {"--iso", false},          {"--szyfruj-tresc", false},
    {"--javascript", false}, {"--utf8", false},      {"--help", false},
    {"--version", false},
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
        if (koniecOpcji || argument.empty() || argument[0] != '-') {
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
    if (!podane.Pozostale.empty())
        throw BladUzycia("nieoczekiwany argument " + podane.Pozostale.front());

    const std::optional<std::string> adres = podane.Wartosc("--adres");
    if (!adres)
        throw BladUzycia("brak wymaganej opcji --adres");
    Ustawienia &dane = wynik.Dane;
    dane.Adres = NaCp1250("--adres", *adres);
    dane.Tekst = NaCp1250("--tekst", podane.Wartosc("--tekst").value_or(DomyslnyTekst));
    dane.Temat = NaCp1250("--temat", podane.Wartosc("--temat").value_or(""));
    dane.SzyfrujCoZnak = CzytajKrok(podane.Wartosc("--krok").value_or("4"));
    dane.KonwertujDoISO = podane.Jest("--iso");
    dane.SzyfrujTresc = podane.Jest("--szyfruj-tresc");
    dane.UzywajJavaScriptu = podane.Jest("--javascript");
    wynik.Utf8 = podane.Jest("--utf8");
    if (wynik.Utf8 && dane.KonwertujDoISO)
        throw BladUzycia("--utf8 i --iso się wykluczają: litery ISO-8859-2 nie mają miejsca na stronie w UTF-8");
    return wynik;
}
