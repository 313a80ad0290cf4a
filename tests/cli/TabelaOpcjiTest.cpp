// The option table that the arguments are read by, against every list of
// options people read: the help in Polish and in English (po/en.po), the
// bash completion and both manual pages.
#include "cli/Opcje.h"

#include "ProgramCli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string Plik(const std::string &sciezka)
{
    std::ifstream plik(ZRODLA_PROGRAMU + sciezka, std::ios::binary);
    EXPECT_TRUE(plik) << sciezka;
    std::ostringstream tresc;
    tresc << plik.rdbuf();
    return tresc.str();
}

// A manual page as it reads: roff's "\-" is a hyphen.
std::string BezRoffa(std::string tekst)
{
    for (std::size_t pos = 0; (pos = tekst.find("\\-", pos)) != std::string::npos;)
        tekst.erase(pos, 1);
    return tekst;
}

bool CzescNazwy(char znak) { return std::isalnum(static_cast<unsigned char>(znak)) || znak == '-'; }

// Every "-x" and "--name" standing as a word of the text.
std::set<std::string> NazwyOpcji(const std::string &tekst)
{
    std::set<std::string> nazwy;
    for (std::size_t pos = 0; pos < tekst.size(); ++pos) {
        if (tekst[pos] != '-' || (pos > 0 && CzescNazwy(tekst[pos - 1])))
            continue;
        std::size_t koniec = pos + (tekst.compare(pos, 2, "--") == 0 ? 2 : 1);
        if (koniec >= tekst.size() || !std::isalpha(static_cast<unsigned char>(tekst[koniec])))
            continue;
        while (koniec < tekst.size() && CzescNazwy(tekst[koniec]))
            ++koniec;
        nazwy.insert(tekst.substr(pos, koniec - pos));
        pos = koniec;
    }
    return nazwy;
}

struct Lista
{
    const char *Nazwa;
    std::string Tekst;
    bool Krotkie; // names "-h" and "-V" too
};

std::vector<Lista> Listy()
{
    JakUruchomic poAngielsku;
    poAngielsku.Jezyk = {"", "", "C.UTF-8", ""};
    return {{"pomoc", UruchomCli({"--help"}).Wyjscie, true},
            {"pomoc po angielsku", UruchomCli({"--help"}, poAngielsku).Wyjscie, true},
            {"uzupelnianie", Plik("dist/zaveron-cli.bash"), false},
            {"man", BezRoffa(Plik("dist/zaveron-cli.1")), true},
            {"man po angielsku", BezRoffa(Plik("dist/en/zaveron-cli.1")), true}};
}

TEST(TabelaOpcji, KazdaListaNazywaKazdaOpcjeZTabeli)
{
    for (const Lista &lista : Listy()) {
        const std::set<std::string> nazwy = NazwyOpcji(lista.Tekst);
        for (const OpisOpcji &opcja : OpcjeWiersza)
            for (const std::string_view nazwa : {opcja.Nazwa, opcja.Alias})
                if (!nazwa.empty() && (lista.Krotkie || nazwa.substr(0, 2) == "--")) {
                    EXPECT_TRUE(nazwy.count(std::string(nazwa))) << lista.Nazwa << " does not name " << nazwa;
                }
    }
}

TEST(TabelaOpcji, ZadnaListaNieNazywaOpcjiSpozaTabeli)
{
    std::set<std::string> wTabeli;
    for (const OpisOpcji &opcja : OpcjeWiersza)
        wTabeli.insert({std::string(opcja.Nazwa), std::string(opcja.Alias)});
    // The manual pages' placeholder where they tell how an option is given.
    wTabeli.insert({"--nazwa", "--name"});
    for (const Lista &lista : Listy())
        for (const std::string &nazwa : NazwyOpcji(lista.Tekst))
            if (nazwa.substr(0, 2) == "--") {
                EXPECT_TRUE(wTabeli.count(nazwa)) << lista.Nazwa << " names " << nazwa << ", which is no option";
            }
}

} // namespace
