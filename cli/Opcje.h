#pragma once

#include <string_view>

// The modes in which an option may stand.
enum : unsigned
{
    WOdsylaczu = 1,
    WPrzepisywaniu = 2,
    WSprawdzaniu = 4,
    WStronach = WPrzepisywaniu | WSprawdzaniu,
    Wszedzie = 7,
};

struct OpisOpcji
{
    std::string_view Nazwa;
    std::string_view Alias; // English, or a short one; may be empty
    bool ZWartoscia;
    unsigned Tryby;
};

// Every option of the command line: what the arguments are read by, and
// what the help (Pomoc.cpp, its English in po/en.po), the bash completion
// and both manual pages (dist/) name; tests/cli/TabelaOpcjiTest.cpp holds
// them against it.
inline constexpr OpisOpcji OpcjeWiersza[] = {
    {"--adres", "--address", true, WOdsylaczu},
    {"--tekst", "--text", true, WOdsylaczu},
    {"--temat", "--subject", true, WOdsylaczu},
    {"--krok", "--step", true, WOdsylaczu | WPrzepisywaniu},
    {"--iso", "", false, WOdsylaczu},
    {"--szyfruj-tresc", "--encode-text", false, WOdsylaczu | WPrzepisywaniu},
    {"--javascript", "", false, WOdsylaczu},
    {"--utf8", "", false, WOdsylaczu},
    {"--cp1250", "", false, WOdsylaczu},
    {"--scisle", "--strict", false, WOdsylaczu},
    {"--cc", "", true, WOdsylaczu},
    {"--bcc", "", true, WOdsylaczu},
    {"--tresc-listu", "--body", true, WOdsylaczu},
    {"--ziarno", "--seed", true, WOdsylaczu | WPrzepisywaniu},
    {"--ochrona", "--protection", true, Wszedzie},
    {"--tekst-zastepczy", "--fallback-text", true, WOdsylaczu | WPrzepisywaniu},
    {"--strona-kontaktu", "--contact-page", true, WOdsylaczu | WPrzepisywaniu},
    {"--skrypt", "--script", true, WOdsylaczu | WPrzepisywaniu | WSprawdzaniu},
    {"--przepisz", "--rewrite", false, Wszedzie},
    {"--sucho", "--dry-run", false, WPrzepisywaniu},
    {"--pomin", "--skip", true, WStronach},
    {"--sprawdz", "--check", false, Wszedzie},
    {"--format", "", true, WStronach},
    {"--dekoduj", "--decode", false, WSprawdzaniu},
    {"--poza-folder", "--outside-folder", false, WStronach},
    {"--uwzglednij", "--include", true, WStronach},
    {"--wyklucz", "--exclude", true, WStronach},
    {"--verbose", "", false, WStronach},
    {"--cicho", "--quiet", false, Wszedzie},
    {"--help", "-h", false, Wszedzie},
    {"--version", "-V", false, Wszedzie},
};
