/*
 * Checks the INI profile code at three levels. WpiszDoTresci rewrites INI text for one (section,
 * key, value) entry or for a list of them. CzytajWpisZTresci reads one value back, or reports it
 * missing. ZapiszWpisy applies entries to a file on disk and runs a callback between its read and
 * its replacement, which lets a test change the file meanwhile.
 */
#include "files/ProfilIni.h"

#include "files/BladPliku.h"

#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

namespace {

// One write case: the starting text, the entries applied in the listed order, and the exact text
// expected afterwards.
struct Zapis
{
    const char *nazwa;
    std::string przed;
    std::vector<std::tuple<std::string, std::string, std::string>> wpisy;
    std::string po;
};

TEST(ProfilIni, ZapisPoprawiaPlikNaMiejscu)
{
    // In the second case, z and y are new to S, so each goes after the section's last entry a, in
    // the order given, while b and a are emptied where they stand. A text with no final line end
    // gains CR LF, and the LF-only file stays all LF.
    const std::vector<Zapis> zapisy = {
        {"new file", "", {{"Dane", "Tekst", ""}}, "[Dane]\r\nTekst=\r\n"},
        {"new keys after the section's last entry, existing ones where they stand",
         "[S]\r\nb=value\r\na=value\r\n",
         {{"S", "z", ""}, {"S", "b", ""}, {"S", "y", ""}, {"S", "a", ""}},
         "[S]\r\nb=\r\na=\r\nz=\r\ny=\r\n"},
        {"comments stay where they are",
         ";c0\r\n[S]\r\n;c1\r\nb=v\r\n;c2\r\na=v\r\n",
         {{"S", "z", ""}, {"S", "y", ""}},
         ";c0\r\n[S]\r\n;c1\r\nb=v\r\n;c2\r\na=v\r\nz=\r\ny=\r\n"},
        {"names in other case, no final line end",
         "[SectionName]\r\nTestKey=TestValue",
         {{"SECTIONNAME", "testkey", "X"}},
         "[SectionName]\r\nTestKey=X\r\n"},
        {"new section at the end", "[A]\r\nk=1\r\n", {{"B", "k", "2"}}, "[A]\r\nk=1\r\n[B]\r\nk=2\r\n"},
        {"new section after a file without final line end",
         "[A]\r\nk=1",
         {{"B", "k", "2"}},
         "[A]\r\nk=1\r\n[B]\r\nk=2\r\n"},
        {"new key keeps the blank line before the next section",
         "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n",
         {{"A", "n", "3"}},
         "[A]\r\nk=1\r\nn=3\r\n\r\n[B]\r\nj=2\r\n"},
        {"new key in an empty section goes right after its line",
         "[A]\r\n; note\r\n[B]\r\n",
         {{"A", "n", "3"}},
         "[A]\r\nn=3\r\n; note\r\n[B]\r\n"},
        {"LF file: untouched lines keep their ends",
         "; c\n[A]\nk=1\nj=2\n[x]\n",
         {{"A", "k", "v v"}},
         "; c\n[A]\nk=v v\nj=2\n[x]\n"},
        {"spacing before '=' kept, value replaced",
         "[A]\r\n  Key  = old \r\n",
         {{"a", "KEY", " new "}},
         "[A]\r\n  Key  = new \r\n"},
    };
    // Each case runs twice: once feeding every call the previous result, once with the whole list
    // in one call. Both must give the same text, so the list form has to behave like repeated
    // single writes.
    for (const auto &z : zapisy) {
        std::string tresc = z.przed;
        std::vector<Wpis> wpisy;
        for (const auto &[sekcja, klucz, wartosc] : z.wpisy) {
            tresc = WpiszDoTresci(tresc, sekcja, klucz, wartosc);
            wpisy.push_back({sekcja, klucz, wartosc});
        }
        EXPECT_EQ(tresc, z.po) << z.nazwa << ", one by one";
        EXPECT_EQ(WpiszDoTresci(z.przed, wpisy), z.po) << z.nazwa << ", all at once";
    }
}

// One read case; an empty optional means the key must read as missing, which is kept apart from an
// empty value.
struct Odczyt
{
    const char *nazwa;
    std::string tresc;
    std::string sekcja, klucz;
    std::optional<std::string> wartosc;
};

// Another program's change between the read and the replacement stays: the
// entries are written again into what it left, three times at most.
TEST(ProfilIni, ZmianaInnegoProgramuWTrakcieZapisuZostaje)
{
    TymczasowyFolder folder;
    const std::string plik = folder / "a.ini";
    Zapisz(plik, "[A]\r\nx=1\r\n");
    const Wpis wpis{"B", "y", "2"};
    int zmiany = 0;
    // Each call appends a section named from a running count, [C1], [C2] and so on, imitating
    // another program's write.
    const auto zmien = [&] { Zapisz(plik, Czytaj(plik) + "[C" + std::to_string(++zmiany) + "]\r\n"); };

    // The callback changes the file only on its first run, so the next try finds [C1] and writes
    // section B after it.
    ZapiszWpisy(plik, std::span(&wpis, 1), [&] {
        if (zmiany == 0)
            zmien();
    });
    EXPECT_EQ(Czytaj(plik), "[A]\r\nx=1\r\n[C1]\r\n[B]\r\ny=2\r\n");

    // A file that changes before every try is left as the other program wrote it.
    zmiany = 0;
    // With zmiany reset, the file changes before every try. After the third change ZapiszWpisy
    // gives up with PowodZmienionyPlik, and the restarted names [C1] to [C3] follow the first
    // run's result.
    try {
        ZapiszWpisy(plik, std::span(&wpis, 1), zmien);
        ADD_FAILURE() << "no error";
    } catch (const BladPliku &blad) {
        EXPECT_EQ(blad.Powod(), PowodZmienionyPlik);
    }
    EXPECT_EQ(zmiany, 3);
    EXPECT_EQ(Czytaj(plik), "[A]\r\nx=1\r\n[C1]\r\n[B]\r\ny=2\r\n[C1]\r\n[C2]\r\n[C3]\r\n");
}

TEST(ProfilIni, Odczyt)
{
    const std::vector<Odczyt> odczyty = {
        {"LF line ends, names in other case", "[Test]\nProfileInt=123\n", "test", "profileint", "123"},
        {"lone CR line ends", "[A]\rk=1\rj=2", "A", "j", "2"},
        {"first of two keys wins", "[S]\r\nk=v1\r\nk=v2", "S", "k", "v1"},
        {"first of two sections wins", "[S]\r\na=1\r\n[S]\r\nk=2\r\n", "S", "k", std::nullopt},
        {"entries before the first section cannot be read", "k=v\r\n[S]\r\n", "S", "k", std::nullopt},
        {"comments never match", "[S]\r\n;k=v\r\n", "S", ";k", std::nullopt},
        {"blanks around names", "[ S ] trailing\r\n  k  =v\r\n", "S", "k", "v"},
        {"value kept exactly, blanks and quotes included", "[S]\r\nk= \"Hi\" \r\n", "S", "k", " \"Hi\" "},
        {"everything after the first '='", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"an empty value is not a missing key", "[S]\r\nk=\r\n", "S", "k", ""},
        {"missing key", "[S]\r\nj=1\r\n", "S", "k", std::nullopt},
        {"missing section", "[T]\r\nk=1\r\n", "S", "k", std::nullopt},
        {"lines without '=' never match", "[S]\r\nk\r\n", "S", "k", std::nullopt},
        {"a key in the next section is not this section's", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", std::nullopt},
        {"a byte-order mark spoils the first section line", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", std::nullopt},
        {"8-bit bytes pass unchanged", "[S]\r\nk=\xB9\x9C\xFF\r\n", "S", "k", "\xB9\x9C\xFF"},
    };
    for (const auto &o : odczyty)
        EXPECT_EQ(CzytajWpisZTresci(o.tresc, o.sekcja, o.klucz), o.wartosc) << o.nazwa;
}

// A 3000-byte value cycling through a to z is written into the text, yet reads back only as its
// first 2047 bytes.
TEST(ProfilIni, DlugieWartosciCzytaSieJakoIchPierwsze2047Bajtow)
{
    std::string wartosc;
    for (int i = 0; i < 3000; ++i)
        wartosc += static_cast<char>('a' + i % 26);
    const std::string tresc = WpiszDoTresci("", "S", "k", wartosc);
    EXPECT_EQ(CzytajWpisZTresci(tresc, "S", "k"), wartosc.substr(0, 2047));
    // A value of exactly 2047 bytes reads back whole, so the cut falls at that length and not
    // earlier.
    EXPECT_EQ(CzytajWpisZTresci(WpiszDoTresci("", "S", "k", wartosc.substr(0, 2047)), "S", "k"),
              wartosc.substr(0, 2047));
}

} // namespace
