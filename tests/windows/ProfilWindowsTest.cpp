// Our profile layer against the platform's profile service, on generated
// files: CR LF lines, section and key names in mixed case, comments,
// duplicate sections and keys, entries before the first section, no final
// line end; values with blanks, quotes and Windows-1250 letters. After the
// same writes both files hold the same bytes, and every read gives the
// same value but for the one documented difference: here values read back
// exactly, the service drops the blanks around them and one outer pair of
// matching quotes.
//
// Wine's service parts from the documented Windows one in a few ways, so
// those forms are left out of the generated files; each is pinned to the
// documented behaviour in ProfilIniTest:
//  - it writes the whole file anew: LF or lone CR line ends become CR LF,
//    blank lines go, blanks around section names, keys, "=" and values go
//    (a value it is given too), and a missing final line end is added;
//  - it leaves the file alone when a key gets the value it holds, so that
//    a last line without line end stays so, though it was written;
//  - it puts a new key after the comments that end a section, not right
//    after the section's last entry;
//  - it takes a comment line holding "=" for an entry: it reads it (key
//    ";k" finds ";k=v") and drops the blanks around its "=";
//  - it skips a UTF-8 byte-order mark, which Windows takes as part of the
//    first line.

#include "files/PlikUstawien.h"
#include "files/ProfilIni.h"
#include "files/RegulaLiczb.h"

#include "TymczasowyFolder.h"
#include "ZiarnoTestu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include <windows.h>

namespace {

std::string Czytaj(const std::string &plik)
{
    std::ifstream wejscie(plik, std::ios::binary);
    return {std::istreambuf_iterator<char>(wejscie), std::istreambuf_iterator<char>()};
}

void Zapisz(const std::string &plik, const std::string &tresc) { std::ofstream(plik, std::ios::binary) << tresc; }

// Line ends shown, for the failure messages.
std::string Widoczne(std::string_view tekst)
{
    std::string wynik;
    for (const char znak : tekst)
        wynik += znak == '\r' ? "\\r" : znak == '\n' ? "\\n\n" : std::string(1, znak);
    return wynik;
}

// What the documented service gives for a stored value: blanks around it
// and one outer pair of matching quotes dropped.
std::string JakUslugaCzyta(std::string wartosc)
{
    const auto Odstep = [](char znak) { return znak == ' ' || znak == '\t'; };
    while (!wartosc.empty() && Odstep(wartosc.front()))
        wartosc.erase(0, 1);
    while (!wartosc.empty() && Odstep(wartosc.back()))
        wartosc.pop_back();
    if (wartosc.size() >= 2 && (wartosc.front() == '"' || wartosc.front() == '\'') && wartosc.back() == wartosc.front())
        wartosc = wartosc.substr(1, wartosc.size() - 2);
    return wartosc;
}

const std::vector<std::string> Sekcje = {"Dane", "DANE", "dane", "Opcje", "oPCJE", "Inna"};
const std::vector<std::string> Klucze = {"Tekst", "TEKST", "tekst", "Adres", "SzyfrujCoZnak", "szyfrujcoznak", "K"};

class Generator
{
public:
    explicit Generator(unsigned ziarno) : FLosowe(ziarno) {}

    std::size_t Do(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(FLosowe); }
    const std::string &Z(const std::vector<std::string> &lista) { return lista[Do(lista.size())]; }

    // Blanks inside a value, none at its ends (Wine drops them).
    std::string Wartosc()
    {
        static const std::string Znaki = "abcXYZ019 \t\"'=;[]\xB9\xEA\x9C\xBF";
        std::string wartosc;
        for (std::size_t i = Do(8); i > 0; --i)
            wartosc += Znaki[Do(Znaki.size())];
        while (!wartosc.empty() && (wartosc.back() == ' ' || wartosc.back() == '\t'))
            wartosc.pop_back();
        while (!wartosc.empty() && (wartosc.front() == ' ' || wartosc.front() == '\t'))
            wartosc.erase(0, 1);
        return wartosc;
    }

    // Wine takes a comment with "=" for an entry and drops the blanks around it.
    std::string Komentarz()
    {
        std::string tekst = Wartosc();
        std::replace(tekst.begin(), tekst.end(), '=', '-');
        return tekst;
    }

    // A comment always stands right before an entry, so that no section
    // ends in one (Wine's new keys go after such comments).
    std::string Plik()
    {
        std::string tresc;
        const auto Wpisy = [&](std::size_t ile) {
            for (std::size_t i = 0; i < ile; ++i) {
                if (Do(4) == 0)
                    tresc += ";" + Komentarz() + "\r\n";
                tresc += Z(Klucze) + "=" + Wartosc() + "\r\n";
            }
        };
        Wpisy(Do(3) == 0 ? 1 + Do(2) : 0); // before the first section
        for (std::size_t s = Do(5); s > 0; --s) {
            tresc += "[" + Z(Sekcje) + "]\r\n";
            Wpisy(Do(4));
        }
        if (!tresc.empty() && Do(3) == 0)
            tresc.resize(tresc.size() - 2); // no final line end
        return tresc;
    }

private:
    std::mt19937 FLosowe;
};

TEST(ProfilWindows, WygenerowanePlikiPoprawianeICzytaneJakUslugaSystemu)
{
    const unsigned ziarno = ZiarnoTestu();
    SCOPED_TRACE("ZAVERON_SEED=" + std::to_string(ziarno));
    Generator generator(ziarno);
    TymczasowyFolder folder;
    for (int przypadek = 0; przypadek < 200; ++przypadek) {
        const std::string poczatek = generator.Plik();
        // A new name each time: the service keeps files it read in a cache.
        const std::string nasz = folder / ("nasz" + std::to_string(przypadek) + ".ini");
        const std::string uslugi = folder / ("usluga" + std::to_string(przypadek) + ".ini");
        const bool brakPliku = poczatek.empty() && generator.Do(2) == 0;
        if (!brakPliku) {
            Zapisz(nasz, poczatek);
            Zapisz(uslugi, poczatek);
        }
        SCOPED_TRACE("case " + std::to_string(przypadek) + ", file:\n" + Widoczne(poczatek));

        std::vector<std::string> zapisy; // section, key, value in turn, kept alive for the Wpis views
        for (std::size_t i = 1 + generator.Do(4); i > 0; --i) {
            zapisy.push_back(generator.Z(Sekcje));
            zapisy.push_back(generator.Z(Klucze));
            zapisy.push_back(generator.Wartosc());
        }
        std::vector<Wpis> wpisy;
        std::string opis;
        for (std::size_t i = 0; i < zapisy.size(); i += 3) {
            wpisy.push_back({zapisy[i], zapisy[i + 1], zapisy[i + 2]});
            opis += "[" + zapisy[i] + "] " + zapisy[i + 1] + "=" + zapisy[i + 2] + "\n";
            ASSERT_TRUE(::WritePrivateProfileStringA(zapisy[i].c_str(), zapisy[i + 1].c_str(), zapisy[i + 2].c_str(),
                                                     uslugi.c_str()));
        }
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, uslugi.c_str()); // out of the cache
        ZapiszWpisy(nasz, wpisy);
        SCOPED_TRACE("writes:\n" + opis);
        const std::string wynik = Czytaj(nasz);
        const std::string odUslugi = Czytaj(uslugi);
        // Where the file lacked a final line end, Wine's may differ from ours in that alone.
        const bool rozneKonceLinii = !poczatek.empty() && !poczatek.ends_with('\n') &&
                                     (odUslugi == wynik + "\r\n" || wynik == odUslugi + "\r\n");
        if (!rozneKonceLinii) {
            ASSERT_EQ(Widoczne(wynik), Widoczne(odUslugi));
        }
        EXPECT_EQ(WpiszDoTresci(poczatek, wpisy), wynik) << "all at once differs from one by one";

        for (const std::string &sekcja : Sekcje)
            for (const std::string &klucz : Klucze) {
                char bufor[2048];
                const DWORD n = ::GetPrivateProfileStringA(sekcja.c_str(), klucz.c_str(), "\x01", bufor, sizeof bufor,
                                                           uslugi.c_str());
                const auto nasza = CzytajWpisZTresci(wynik, sekcja, klucz);
                EXPECT_EQ(nasza ? JakUslugaCzyta(*nasza) : "\x01", std::string(bufor, n))
                    << "[" << sekcja << "] " << klucz;
            }
    }
}

// A hand-edited Zaveron.ini: the step and the flags read as the number
// rule reads what the platform's service gives, and the texts as stored.
TEST(ProfilWindows, RecznieZmienioneLiczbyIFlagiCzytaneJakPrzezUslugeSystemu)
{
    TymczasowyFolder folder;
    const std::string ini = folder / "Zaveron.ini";
    int przypadek = 0;
    for (const std::string wartosc :
         {"5 ", " 5", "\"6\"", "'6'", " '7' ", "\t8\t", "\" 6 \"", "\"6", "''", "\"\"6\"\"", "1 ", "0x0A ", "abc"}) {
        SCOPED_TRACE("\"" + wartosc + "\"");
        Zapisz(ini, "[Dane]\r\nTemat=" + wartosc + "\r\n[Opcje]\r\nUzywajJavaScriptu=" + wartosc +
                        "\r\nSzyfrujCoZnak=" + wartosc + "\r\n");
        // A copy under a new name each time: the service keeps files it read in a cache.
        const std::string kopia = folder / ("kopia" + std::to_string(przypadek++) + ".ini");
        Zapisz(kopia, Czytaj(ini));
        char bufor[2048];
        const DWORD n = ::GetPrivateProfileStringA("Opcje", "SzyfrujCoZnak", "", bufor, sizeof bufor, kopia.c_str());
        const auto liczba = CzytajLiczbe(std::string_view(bufor, n));
        const Ustawienia u = CzytajUstawienia(folder.Sciezka());
        EXPECT_EQ(u.SzyfrujCoZnak, liczba ? OgraniczKrok(*liczba) : 4);
        EXPECT_EQ(u.UzywajJavaScriptu, liczba && *liczba != 0);
        EXPECT_EQ(u.Temat, wartosc);
    }
}

} // namespace
