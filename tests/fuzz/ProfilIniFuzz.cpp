// The profile-string layer on a file of any bytes: reading never crashes;
// an entry written reads back as written; every byte outside that entry is
// kept, and every other entry reads as before. Several entries written in
// one pass give what writing them one by one gives, and read back in one
// pass as they do one by one.

#include "files/ProfilIni.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool Odstep(char znak) { return znak == ' ' || znak == '\t'; }

std::string BezOdstepowNaKoncach(std::string tekst)
{
    while (!tekst.empty() && Odstep(tekst.back()))
        tekst.pop_back();
    std::size_t poczatek = 0;
    while (poczatek < tekst.size() && Odstep(tekst[poczatek]))
        ++poczatek;
    return tekst.substr(poczatek);
}

std::string BezZnakow(std::string tekst, std::string_view zakazane)
{
    std::erase_if(tekst, [&](char znak) { return zakazane.find(znak) != std::string_view::npos; });
    return tekst;
}

// A section name that a section line can carry.
std::string NazwaSekcji(std::string surowa)
{
    std::string nazwa = BezOdstepowNaKoncach(BezZnakow(std::move(surowa), std::string_view("\r\n\0]", 4)));
    return nazwa.empty() ? "S" : nazwa;
}

// A key that an entry line can carry: not a comment, not a section line.
std::string NazwaKlucza(std::string surowa)
{
    std::string nazwa = BezOdstepowNaKoncach(BezZnakow(std::move(surowa), std::string_view("\r\n\0=", 4)));
    while (!nazwa.empty() && (nazwa[0] == ';' || nazwa[0] == '['))
        nazwa = BezOdstepowNaKoncach(nazwa.substr(1));
    return nazwa.empty() ? "k" : nazwa;
}

std::string Wartosc(std::string surowa)
{
    std::string wartosc = BezZnakow(std::move(surowa), std::string_view("\r\n\0", 3));
    if (wartosc.size() > NajdluzszaWartosc)
        wartosc.resize(NajdluzszaWartosc);
    return wartosc;
}

bool RowneBezWielkosciLiter(std::string_view a, std::string_view b)
{
    auto maly = [](char znak) { return znak >= 'A' && znak <= 'Z' ? static_cast<char>(znak + 32) : znak; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return maly(x) == maly(y); });
}

// Names that the file itself seems to use, so that the checks of other
// entries meet real ones: the text between "[" and "]" of a line and the
// text before "=".
std::vector<std::pair<std::string, std::string>> WpisyZPliku(std::string_view tresc)
{
    std::vector<std::pair<std::string, std::string>> wpisy;
    std::string sekcja;
    std::size_t poczatek = 0;
    while (poczatek < tresc.size() && wpisy.size() < 32) {
        std::size_t koniec = tresc.find_first_of("\r\n", poczatek);
        if (koniec == std::string_view::npos)
            koniec = tresc.size();
        const std::string linia = BezOdstepowNaKoncach(std::string(tresc.substr(poczatek, koniec - poczatek)));
        if (!linia.empty() && linia[0] == '[')
            sekcja = BezOdstepowNaKoncach(linia.substr(1, linia.find(']') - 1));
        else if (const std::size_t rowna = linia.find('='); rowna != std::string::npos)
            wpisy.emplace_back(sekcja, BezOdstepowNaKoncach(linia.substr(0, rowna)));
        poczatek = koniec + 1;
    }
    return wpisy;
}

void SprawdzInneWpisy(std::string_view stara, std::string_view nowa, std::string_view sekcja, std::string_view klucz)
{
    for (const auto &[innaSekcja, innyKlucz] : WpisyZPliku(stara)) {
        if (RowneBezWielkosciLiter(innaSekcja, sekcja) && RowneBezWielkosciLiter(innyKlucz, klucz))
            continue;
        if (CzytajWpisZTresci(stara, innaSekcja, innyKlucz) != CzytajWpisZTresci(nowa, innaSekcja, innyKlucz))
            std::abort();
    }
}

// Whatever the write changed lies within one line: what the old content
// lost between the common beginning and the common end holds no line break.
void SprawdzZmianeWJednejLinii(std::string_view stara, std::string_view nowa)
{
    std::size_t wspolnyPoczatek = 0;
    while (wspolnyPoczatek < stara.size() && wspolnyPoczatek < nowa.size() &&
           stara[wspolnyPoczatek] == nowa[wspolnyPoczatek])
        ++wspolnyPoczatek;
    std::size_t wspolnyKoniec = 0;
    while (wspolnyKoniec < stara.size() - wspolnyPoczatek && wspolnyKoniec < nowa.size() - wspolnyPoczatek &&
           stara[stara.size() - 1 - wspolnyKoniec] == nowa[nowa.size() - 1 - wspolnyKoniec])
        ++wspolnyKoniec;
    const std::string_view utracone = stara.substr(wspolnyPoczatek, stara.size() - wspolnyPoczatek - wspolnyKoniec);
    if (utracone.find_first_of("\r\n") != std::string_view::npos)
        std::abort();
}

// The entry above, entries of names the file uses, and the first again:
// all at once as one by one, in reading as in writing.
void SprawdzWieleWpisow(std::string_view stara, const std::string &sekcja, const std::string &klucz,
                        const std::string &wartosc)
{
    std::vector<std::pair<std::string, std::string>> nazwy = {{sekcja, klucz}};
    for (const auto &[innaSekcja, innyKlucz] : WpisyZPliku(stara))
        if (nazwy.size() < 6)
            nazwy.emplace_back(NazwaSekcji(innaSekcja), NazwaKlucza(innyKlucz));
    nazwy.emplace_back(sekcja, klucz);
    std::vector<std::string> wartosci;
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        wartosci.push_back(i == 0 ? wartosc : std::to_string(i));

    std::vector<Wpis> wpisy;
    std::vector<MiejsceWpisu> miejsca;
    std::string poJednym(stara);
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
        wpisy.push_back({nazwy[i].first, nazwy[i].second, wartosci[i]});
        miejsca.push_back({nazwy[i].first, nazwy[i].second});
        poJednym = WpiszDoTresci(poJednym, nazwy[i].first, nazwy[i].second, wartosci[i]);
    }
    if (WpiszDoTresci(stara, wpisy) != poJednym)
        std::abort();
    const auto odczytane = CzytajWpisyZTresci(stara, miejsca);
    for (std::size_t i = 0; i < miejsca.size(); ++i)
        if (odczytane[i] != CzytajWpisZTresci(stara, miejsca[i].Sekcja, miejsca[i].Klucz))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    FuzzedDataProvider dostawca(dane, rozmiar);
    const std::string sekcja = NazwaSekcji(dostawca.ConsumeRandomLengthString(24));
    const std::string klucz = NazwaKlucza(dostawca.ConsumeRandomLengthString(24));
    const std::string wartosc = Wartosc(dostawca.ConsumeRandomLengthString(2100));
    const std::string stara = dostawca.ConsumeRemainingBytesAsString();

    (void)CzytajWpisZTresci(stara, sekcja, klucz);
    const std::string nowa = WpiszDoTresci(stara, sekcja, klucz, wartosc);
    if (CzytajWpisZTresci(nowa, sekcja, klucz) != wartosc)
        std::abort();
    SprawdzZmianeWJednejLinii(stara, nowa);
    SprawdzInneWpisy(stara, nowa, sekcja, klucz);
    // Writing the same entry again changes nothing more.
    if (WpiszDoTresci(nowa, sekcja, klucz, wartosc) != nowa)
        std::abort();
    SprawdzWieleWpisow(stara, sekcja, klucz, wartosc);
    return 0;
}
