// "zaveron-cli --przepisz": the rewritten bytes, the dry run, seeds and
// files that fail.
#include "cli/Uruchom.h"
#include "coding/Kodowanie.h"
#include "coding/Losowanie.h"

#include "ProcesPotomny.h"
#include "ProgramCli.h"
#include "StronyProbne.h"
#include "TylkoPosix.h"
#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

namespace {

std::vector<std::string> Polecenie(std::vector<std::string> poczatek, const std::vector<std::string> &opcje,
                                   const std::vector<std::string> &pliki)
{
    poczatek.insert(poczatek.end(), opcje.begin(), opcje.end());
    poczatek.insert(poczatek.end(), pliki.begin(), pliki.end());
    return poczatek;
}

// The page table runs the command line in this process: the same code as
// the program, without a process start per step. Exit status and the
// program's own I/O are checked on the real program below.
WynikCli UruchomWProcesie(const std::vector<std::string> &argumenty)
{
    std::ostringstream wyjscie, bledy;
    WynikCli wynik;
    wynik.Status = Uruchom(argumenty, wyjscie, bledy);
    wynik.Wyjscie = wyjscie.str();
    wynik.Bledy = bledy.str();
    return wynik;
}

class PrzepisanieStrony : public testing::TestWithParam<StronaProbna>
{
};

TEST_P(PrzepisanieStrony, ZmieniaTylkoAdresyITekstyIDrugiRazNic)
{
    const StronaProbna &strona = GetParam();
    TymczasowyFolder folder;
    const std::string plik = folder / "strona.html";
    Zapisz(plik, strona.Tresc);

    const WynikCli sucho = UruchomWProcesie(Polecenie({"--przepisz", "--sucho"}, strona.Opcje, {plik}));
    EXPECT_EQ(sucho.Status, 0) << sucho.Bledy;
    EXPECT_EQ(sucho.Wyjscie, plik + ": " + std::to_string(strona.Zmienione) + "\n");
    EXPECT_EQ(Czytaj(plik), strona.Tresc) << "a dry run wrote the file";

    const WynikCli przepisanie = UruchomWProcesie(Polecenie({"--przepisz"}, strona.Opcje, {plik}));
    EXPECT_EQ(przepisanie.Status, 0) << przepisanie.Bledy;
    EXPECT_EQ(przepisanie.Wyjscie, "");
    std::string pozostawione;
    for (const std::string &adres : strona.Pozostawione)
        pozostawione += "zaveron-cli: " + plik + adres + "\n";
    EXPECT_EQ(BezPodsumowania(przepisanie.Bledy), pozostawione);
    EXPECT_EQ(Czytaj(plik), strona.Przepisana);

    // The same fixed step again changes nothing.
    EXPECT_EQ(UruchomWProcesie(Polecenie({"--przepisz"}, strona.Opcje, {plik})).Status, 0);
    EXPECT_EQ(Czytaj(plik), strona.Przepisana);
    EXPECT_EQ(UruchomWProcesie(Polecenie({"--przepisz", "--sucho"}, strona.Opcje, {plik})).Wyjscie, plik + ": 0\n");
}

INSTANTIATE_TEST_SUITE_P(Strony, PrzepisanieStrony, testing::ValuesIn(StronyProbne),
                         [](const testing::TestParamInfo<StronaProbna> &info) {
                             return std::string(info.param.Nazwa);
                         });

// The steps that --ziarno N gives a single link: std::mt19937(N), each draw modulo 10, plus 1.
std::vector<int> KrokiZZiarna(std::uint32_t ziarno, int ile)
{
    std::mt19937 generator(ziarno);
    std::vector<int> kroki;
    for (int i = 0; i < ile; ++i)
        kroki.push_back(static_cast<int>(generator() % 10) + 1);
    return kroki;
}

// The address as the rewrite writes it with a step: the "@" encoded too
// where the step alone leaves a tail that a harvester's pattern finds, and
// a last reference with its ";".
std::string Przepisany(const std::string &adres, int krok)
{
    const std::regex zbieracz("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}");
    std::string zakodowany = SzyfrujCoNty(adres, krok);
    if (std::regex_search(zakodowany, zbieracz))
        zakodowany = SzyfrujCoNty(adres, krok, "@");
    return std::regex_search(zakodowany, std::regex("&#[0-9]+$")) ? zakodowany + ";" : zakodowany;
}

TEST(Ziarno, DajeTeSameBajtyIKrokiZeZnanegoCiagu)
{
    const std::string adres = "abcdefghijkl@mnop.pl", inny = "zz@mnop.pl";
    const WynikCli odsylacz = UruchomCli({"--adres", adres, "--krok", "0", "--ziarno", "2024"});
    EXPECT_EQ(odsylacz.Wyjscie,
              "<a href=mailto:" + SzyfrujCoNty(adres, KrokiZZiarna(2024, 1)[0]) + ">Napisz do mnie</a>\n");

    // A page's links draw from the seed, the link's address and how many
    // links with it stand before it on the page; not from the page's place
    // in the run, nor from the other addresses.
    TymczasowyFolder folder;
    const std::vector<std::string> adresy = {adres, inny, adres, adres};
    const auto strona = [&](std::optional<std::uint32_t> ziarno) {
        std::string tresc;
        std::map<std::string, std::uint32_t> ktory;
        for (const std::string &a : adresy)
            tresc +=
                "<a href=\"mailto:" + (ziarno ? Przepisany(a, KrokAdresu(*ziarno, "mailto:" + a, ktory[a]++)) : a) +
                "\">x</a>\n";
        return tresc;
    };
    const std::pair<std::vector<std::string>, std::uint32_t> przypadki[] = {
        {{"--ziarno", "2024"}, 2024}, {{"--ziarno", "4294967295"}, 4294967295u}, {{}, 0}};
    for (const auto &[opcje, ziarno] : przypadki) {
        for (const char *nazwa : {"a.html", "b.html"})
            Zapisz(folder / nazwa, strona(std::nullopt));
        const WynikCli wynik =
            UruchomCli(Polecenie({"--przepisz", "--krok", "0"}, opcje, {folder / "a.html", folder / "b.html"}));
        EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
        for (const char *nazwa : {"a.html", "b.html"})
            EXPECT_EQ(Czytaj(folder / nazwa), strona(ziarno)) << nazwa << " seed " << ziarno;
    }
    // The seeds draw otherwise, so each case above shows its own.
    EXPECT_NE(strona(2024), strona(0));
    EXPECT_NE(strona(4294967295u), strona(0));
}

TEST(Zestawy, ZestawWKtorymBajtAsciiBywaCzesciaZnakuJestZgloszonyIPlikZostaje)
{
    TymczasowyFolder folder;
    struct Odmowa
    {
        std::string Plik, Zestaw, Powod;
    };
    const std::vector<Odmowa> odmowy = {
        {"sjis.html", "„shift_jis”", "drugi bajt jego znaku może być bajtem ASCII"},
        {"big5.html", "„big5”", "drugi bajt jego znaku może być bajtem ASCII"},
        {"jis.html", "„csiso2022jp” (ISO-2022-JP)", "po sekwencji ESC jego bajty ASCII są znakami japońskimi"},
        {"nieznany.html", "„x-zaveron”", ""},
    };
    const std::vector<std::string> strony = {
        // "表" in Shift_JIS and "功" in Big5 end in the byte of "\\".
        "<meta charset=Shift_JIS><a href=mailto:ab@cd.ef>\x95\x5C</a>",
        "<meta charset=big5><a href=mailto:ab@cd.ef>\xA5\x5C</a>",
        "<meta charset=csISO2022JP><a href=mailto:ab@cd.ef>\x1B$B$\"\x1B(B</a>",
        "<meta charset=x-zaveron><a href=mailto:ab@cd.ef>x</a>",
    };
    std::string utf16 = "\xFF\xFE";
    for (char znak : std::string("<a href=mailto:ab@cd.ef>x</a>"))
        utf16 += {znak, '\0'};
    const std::string dobra = "<a href=mailto:ab@cd.ef>x</a>";
    std::vector<std::string> polecenie = {"--przepisz"};
    for (std::size_t i = 0; i < odmowy.size(); ++i) {
        Zapisz(folder / odmowy[i].Plik, strony[i]);
        polecenie.push_back(folder / odmowy[i].Plik);
    }
    Zapisz(folder / "utf16.html", utf16);
    Zapisz(folder / "dobra.html", dobra);
    polecenie.push_back(folder / "utf16.html");
    polecenie.push_back(folder / "dobra.html");

    const WynikCli wynik = UruchomCli(polecenie);
    EXPECT_EQ(wynik.Status, 1);
    const std::string Obslugiwane = "obsługiwane są UTF-8 i zestawy, w których bajt ASCII jest zawsze znakiem ASCII";
    for (std::size_t i = 0; i < odmowy.size(); ++i) {
        const std::string poczatek =
            folder / odmowy[i].Plik + ": " +
            (odmowy[i].Powod.empty() ? "nieznany zestaw znaków " + odmowy[i].Zestaw + "; "
                                     : "zestaw znaków " + odmowy[i].Zestaw + ": " + odmowy[i].Powod + "; ") +
            Obslugiwane;
        EXPECT_NE(wynik.Bledy.find(poczatek), std::string::npos) << wynik.Bledy;
        EXPECT_EQ(Czytaj(folder / odmowy[i].Plik), strony[i]);
    }
    EXPECT_NE(wynik.Bledy.find(folder / "utf16.html" + ": strona w UTF-16; " + Obslugiwane), std::string::npos)
        << wynik.Bledy;
    EXPECT_EQ(Czytaj(folder / "utf16.html"), utf16);
    EXPECT_EQ(Czytaj(folder / "dobra.html"), "<a href=mailto:" + Adres4 + ">x</a>");
}

// Pages that a browser may read in a set whose second byte can be ASCII
// are left, whether undeclared, declared past the pre-scan or only in an
// XHTML page's XML declaration ("プ" is 0x83 0x76 in Shift_JIS, its second
// byte "v"); UTF-8 with Japanese text and single-byte pages are rewritten.
TEST(Zestawy, StronaMozeWZestawieZDrugimBajtemAsciiZostajeZPowodem)
{
    struct Przypadek
    {
        std::string Plik, Tresc;
        std::optional<std::string> Przepisana; // none: left, reported with Powod
        std::string Powod;
    };
    const std::string sjis = "\x83\x76@example.jp";
    const std::string dwuznaczna =
        "strona nie deklaruje zestawu znaków w pierwszych 1024 bajtach i nie jest w UTF-8, a "
        "w wierszu 2 bajt spoza ASCII stoi tuż przed znakiem ASCII adresu";
    const std::string shiftJis = "zestaw znaków „shift_jis”: drugi bajt jego znaku może być bajtem ASCII";
    const std::vector<Przypadek> przypadki = {
        {"bez-deklaracji.html", "<p>Kontakt:\n" + sjis + "</p>\n", std::nullopt, dwuznaczna},
        {"po-1024-bajtach.html", "<p>" + std::string(1100, ' ') + "<meta charset=shift_jis>" + sjis, std::nullopt,
         shiftJis},
        {"deklaracja-xml.xhtml",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>" + sjis +
             "</p></html>\n",
         std::nullopt, shiftJis},
        {"utf8.html", "<p>\xE3\x83\x97 <a href=\"mailto:ab@cd.ef\">\xE9\x80\xA3\xE7\xB5\xA1</a></p>\n",
         "<p>\xE3\x83\x97 <a href=\"mailto:" + Adres4 + "\">\xE9\x80\xA3\xE7\xB5\xA1</a></p>\n", ""},
        {"windows-1250.html", "<meta charset=windows-1250><p>Micha\xB3 <a href=\"mailto:ab@cd.ef\">Pawe\xB3</a>",
         "<meta charset=windows-1250><p>Micha\xB3 <a href=\"mailto:" + Adres4 + "\">Pawe\xB3</a>", ""},
        {"windows-1250-bez-deklaracji.html", "<p>Micha\xB3 <a href=\"mailto:ab@cd.ef\">Pawe\xB3</a>",
         "<p>Micha\xB3 <a href=\"mailto:" + Adres4 + "\">Pawe\xB3</a>", ""},
    };
    TymczasowyFolder folder;
    std::vector<std::string> polecenie = {"--przepisz"};
    for (const Przypadek &przypadek : przypadki) {
        Zapisz(folder / przypadek.Plik, przypadek.Tresc);
        polecenie.push_back(folder / przypadek.Plik);
    }
    const WynikCli wynik = UruchomCli(polecenie);
    EXPECT_EQ(wynik.Status, 1) << wynik.Bledy;
    for (const Przypadek &przypadek : przypadki) {
        SCOPED_TRACE(przypadek.Plik);
        EXPECT_EQ(Czytaj(folder / przypadek.Plik), przypadek.Przepisana.value_or(przypadek.Tresc));
        const std::string komunikat = "zaveron-cli: " + folder / przypadek.Plik + ": ";
        if (przypadek.Przepisana) {
            EXPECT_EQ(wynik.Bledy.find(komunikat), std::string::npos) << wynik.Bledy;
        } else {
            EXPECT_NE(wynik.Bledy.find(komunikat + przypadek.Powod), std::string::npos) << wynik.Bledy;
        }
    }
    // Standard input too, as a site generator pipes its pages.
    Zapisz(folder / "wejscie", "<p>" + sjis + "</p>");
    JakUruchomic jak;
    jak.Wejscie = folder / "wejscie";
    const WynikCli potok = UruchomCli({"--przepisz", "-"}, jak);
    EXPECT_EQ(potok.Status, 1);
    EXPECT_EQ(potok.Wyjscie, "<p>" + sjis + "</p>");
    EXPECT_NE(potok.Bledy.find("w wierszu 1 bajt spoza ASCII"), std::string::npos) << potok.Bledy;
}

// A file of binary data named as a page (an image, an archive) is no page:
// reported and left, whatever its bytes happen to spell; from standard input
// it comes out as it went in.
TEST(Zestawy, DaneBinarneSaZgloszoneIZostaja)
{
    TymczasowyFolder folder;
    const std::string obraz =
        std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + "<a href=mailto:ab@cd.ef>ab@cd.ef</a>\n";
    Zapisz(folder / "obraz.html", obraz);
    const WynikCli wynik = UruchomCli({"--przepisz", folder / "obraz.html"});
    EXPECT_EQ(wynik.Status, 1);
    EXPECT_NE(wynik.Bledy.find(folder / "obraz.html" +
                               ": dane binarne (bajty sterujące), nie strona HTML; pozostawiona bez zmian\n"),
              std::string::npos)
        << wynik.Bledy;
    EXPECT_EQ(Czytaj(folder / "obraz.html"), obraz);

    JakUruchomic jak;
    jak.Wejscie = folder / "obraz.html";
    const WynikCli zWejscia = UruchomCli({"--przepisz", "-"}, jak);
    EXPECT_EQ(zWejscia.Status, 1);
    EXPECT_EQ(zWejscia.Wyjscie, obraz);
    EXPECT_NE(zWejscia.Bledy.find("dane binarne (bajty sterujące)"), std::string::npos) << zWejscia.Bledy;
}

// Bytes beyond ASCII of a set read for its ASCII alone are no character
// the rewrite can write as a reference: a link text keeps them (and the
// rest of it is encoded), a mailto address holding one is left.
TEST(Zestawy, ZnakiSpozaAsciiZestawuCzytanegoTylkoWAsciiZostajaIZgloszone)
{
    TymczasowyFolder folder;
    const std::string strona = "<meta charset=latin1><a href=mailto:ab@cd.ef>Ren\xE9\x65</a>\n"
                               "<a href=\"mailto:jos\xE9@cd.ef\">x</a>\n"
                               "<a href=\"mailto:ab@cd.ef?cc=&eacute;@cd.ef\">y</a>\n";
    Zapisz(folder / "strona.html", strona);
    const WynikCli wynik = UruchomCli({"--przepisz", "--szyfruj-tresc", "--krok", "2", folder / "strona.html"});
    EXPECT_EQ(wynik.Status, 1);
    const std::string znaki = "znaki spoza ASCII (zestaw strony czytany tylko w ASCII)";
    EXPECT_EQ(BezPodsumowania(wynik.Bledy), "zaveron-cli: " + folder / "strona.html" + ":1: " + znaki +
                                                " w tekście odsyłacza; te bajty pozostawione bez zmian\n" +
                                                "zaveron-cli: " + folder / "strona.html" + ":2: " + znaki +
                                                " w adresie; odsyłacz pozostawiony bez zmian\n");
    // An address that starts with a reference ("&eacute;") is no address to
    // a harvester of raw bytes: it keeps its bytes.
    EXPECT_EQ(Czytaj(folder / "strona.html"), "<meta charset=latin1><a href=mailto:" + Adres2 +
                                                  ">&#82;e&#110;\xE9\x65</a>\n"
                                                  "<a href=\"mailto:jos\xE9@cd.ef\">x</a>\n"
                                                  "<a href=\"mailto:" +
                                                  Adres2 + "?cc=&eacute;@cd.ef\">&#121;</a>\n");
}

// The link's coding takes Windows-1250 alone; an address beyond it is
// written with references to its code points, as any attribute's.
TEST(Zestawy, AdresSpozaWindows1250ZapisanyJakWAtrybucie)
{
    TymczasowyFolder folder;
    const std::string strona = "<a href=\"mailto:иван@cd.ef\">1</a>\n<a href=\"mailto:ab@cd.ef\">2</a>\n";
    Zapisz(folder / "strona.html", strona);
    const WynikCli wynik = UruchomCli({"--przepisz", folder / "strona.html"});
    EXPECT_EQ(wynik.Status, 0) << wynik.Bledy;
    EXPECT_EQ(BezPodsumowania(wynik.Bledy), "");
    EXPECT_EQ(Czytaj(folder / "strona.html"),
              "<a href=\"mailto:&#1080;ван&#64;cd.&#101;f\">1</a>\n<a href=\"mailto:" + Adres4 + "\">2</a>\n");
}

const std::string Strona = "<p>Pisz: <a href=\"mailto:ab@cd.ef\">tutaj</a></p>\n";
const std::string Przepisana = "<p>Pisz: <a href=\"mailto:" + Adres4 + "\">tutaj</a></p>\n";

TEST(BledyPlikow, BrakujacyINieczytelnyPlikSaZgloszoneAResztaPrzepisana)
{
    TymczasowyFolder folder;
    Zapisz(folder / "dobra.html", Strona);
    Zapisz(folder / "zwykly-plik", "x");
    const std::string brak = folder / "nie-ma.html";
    const std::string przezPlik = folder / "zwykly-plik/strona.html";

    const WynikCli wynik = UruchomCli({"--przepisz", brak, przezPlik, folder / "dobra.html"});
    EXPECT_EQ(wynik.Status, 1);
    EXPECT_EQ(BezPodsumowania(wynik.Bledy),
              "zaveron-cli: " + brak + ": nie można odczytać pliku: nie ma takiego pliku\n" +
                  "zaveron-cli: " + przezPlik + ": nie można odczytać pliku: część ścieżki nie jest folderem\n");
    EXPECT_EQ(Czytaj(folder / "dobra.html"), Przepisana);
}

struct PrzypadekUprawnien
{
    const char *Nazwa;
    mode_t Tryb; // of the page, which stays root's
    const char *Powod;
};

void PrintTo(const PrzypadekUprawnien &przypadek, std::ostream *wyjscie) { *wyjscie << przypadek.Nazwa; }

class BezUprawnien : public testing::TestWithParam<PrzypadekUprawnien>
{
};

TEST_P(BezUprawnien, StronaJestZgloszonaIZostajeJakBylaAResztaPrzepisana)
{
    // Permission bits stop no write for root: the run drops to "nobody",
    // who may write in the folder and the second page but not the first.
    WYMAGA(Potrzeba::InnyUzytkownik);
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the page to another user";
    TymczasowyFolder folder;
    const std::string zablokowana = folder / "zablokowana.html";
    const std::string dobra = folder / "dobra.html";
    Zapisz(zablokowana, Strona);
    Zapisz(dobra, Strona);
    ASSERT_EQ(chmod(folder.Sciezka().c_str(), 0755), 0);
    ASSERT_EQ(chmod(zablokowana.c_str(), GetParam().Tryb), 0);
    ASSERT_EQ(chown(folder.Sciezka().c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik), 0);
    ASSERT_EQ(chown(dobra.c_str(), NieuprzywilejowanyUzytkownik, NieuprzywilejowanyUzytkownik), 0);
    const std::string id = std::to_string(NieuprzywilejowanyUzytkownik);
    JakUruchomic jak;
    jak.Przedrostek = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};

    const WynikCli wynik = UruchomCli({"--przepisz", zablokowana, dobra}, jak);
    EXPECT_EQ(wynik.Status, 1) << wynik.Bledy;
    EXPECT_EQ(BezPodsumowania(wynik.Bledy),
              "zaveron-cli: " + zablokowana + ": nie można zapisać pliku: " + GetParam().Powod + "\n");
    EXPECT_EQ(Czytaj(zablokowana), Strona);
    struct stat opis = {};
    ASSERT_EQ(stat(zablokowana.c_str(), &opis), 0);
    EXPECT_EQ(opis.st_uid, 0u);
    EXPECT_EQ(Czytaj(dobra), Przepisana);
}

INSTANTIATE_TEST_SUITE_P(
    Strony, BezUprawnien,
    testing::Values(PrzypadekUprawnien{"tylkoDoOdczytu", 0444, "brak uprawnień"},
                    // Writable, but a new file in its place would be nobody's.
                    PrzypadekUprawnien{"cudzaDoZapisu", 0666, "nie można zachować właściciela ani grupy pliku"}),
    [](const testing::TestParamInfo<PrzypadekUprawnien> &info) { return std::string(info.param.Nazwa); });

TEST(BledyPlikow, DowiazanieSymbolicznePrzepisujeStroneNaKtoraWskazuje)
{
    WYMAGA(Potrzeba::DowiazaniaSymboliczne);
    TymczasowyFolder folder;
    Zapisz(folder / "strona.html", Strona);
    ASSERT_EQ(symlink("strona.html", (folder / "dowiazanie.html").c_str()), 0);
    EXPECT_EQ(UruchomCli({"--przepisz", folder / "dowiazanie.html"}).Status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dowiazanie.html"));
    EXPECT_EQ(Czytaj(folder / "strona.html"), Przepisana);
}

TEST(BledyPlikow, StronaBezMailtoNieJestZapisywana)
{
    TymczasowyFolder folder;
    Zapisz(folder / "strona.html", "<p>nic</p>");
    Zapisz(folder / "juz.html", Przepisana);
    struct stat przed = {}, po = {}, przedJuz = {}, poJuz = {};
    stat((folder / "strona.html").c_str(), &przed);
    stat((folder / "juz.html").c_str(), &przedJuz);
    EXPECT_EQ(UruchomCli({"--przepisz", folder / "strona.html", folder / "juz.html"}).Status, 0);
    stat((folder / "strona.html").c_str(), &po);
    stat((folder / "juz.html").c_str(), &poJuz);
    // Replacing would give the name a new inode.
    EXPECT_EQ(przed.st_ino, po.st_ino);
    EXPECT_EQ(przedJuz.st_ino, poJuz.st_ino);
}

} // namespace
