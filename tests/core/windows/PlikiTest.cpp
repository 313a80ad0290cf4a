// What only Windows has: the read-only attribute, names that reach the
// platform in UTF-16 (Polish letters, spaces), attributes that a
// replacement must keep, hard links written in place, ReplaceFileW
// failing halfway.

#include "files/Blad.h"
#include "files/MiejscePlikow.h"
#include "files/NazwyTymczasowe.h"
#include "files/PlikUstawien.h"
#include "files/PlikZwykly.h"
#include "files/StronaTestowa.h"
#include "files/windows/Windows.h"

#include "TymczasowyFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <windows.h>

namespace {

// A UTF-8 path as the standard library takes it on Windows.
std::filesystem::path Sciezka(const std::string &utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// Reads the whole file as bytes through a UTF-8 path; the stream's state is not checked, so a file
// that cannot be opened reads as an empty string.
std::string CzytajUtf8(const std::string &utf8)
{
    std::ifstream plik(Sciezka(utf8), std::ios::binary);
    return {std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>()};
}

void ZapiszUtf8(const std::string &utf8, const std::string &tresc)
{
    // The unnamed stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line reads it.
    std::ofstream(Sciezka(utf8), std::ios::binary) << tresc;
}

// GetFileAttributesW gets the UTF-16 form of the path that Sciezka builds from the UTF-8 bytes.
DWORD Atrybuty(const std::string &utf8) { return ::GetFileAttributesW(Sciezka(utf8).c_str()); }

// Returns the Blad message of a failed save of the default settings, or an empty string when the
// save went through, so a test can compare it as a plain value.
std::string BladZapisu(const std::string &folder)
{
    try {
        ZapiszUstawienia(DomyslneUstawienia(), folder);
    } catch (const Blad &blad) {
        return blad.what();
    }
    return "";
}

class PlikiWindows : public ::testing::Test
{
protected:
    // Each test gets a new empty folder, removed after the test even when an assertion ends it
    // early.
    TymczasowyFolder folder;
};

// Both the settings file and the test page carry the read-only attribute; each save must name its
// own file, keep the old bytes and leave no other file beside them.
TEST_F(PlikiWindows, PlikTylkoDoOdczytuNieJestAniZapisanyAniZastapiony)
{
    const std::string ini = folder / "Zaveron.ini";
    const std::string strona = folder / "test.htm";
    ZapiszUtf8(ini, "[Dane]\r\nTekst=stary\r\n");
    ZapiszUtf8(strona, "old");
    for (const std::string &plik : {ini, strona})
        ASSERT_TRUE(::SetFileAttributesW(Sciezka(plik).c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_EQ(BladZapisu(folder.Sciezka()), "Unable to write to " + ini);
    try {
        ZapiszStroneTestowa("new", folder.Sciezka());
        ADD_FAILURE() << "the read-only page was replaced";
    } catch (const Blad &blad) {
        EXPECT_EQ(std::string(blad.what()), "Cannot create file " + strona);
    }
    EXPECT_EQ(CzytajUtf8(ini), "[Dane]\r\nTekst=stary\r\n");
    EXPECT_EQ(CzytajUtf8(strona), "old");
    // Exactly the two files written above remain, so neither failed save left a temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Sciezka()), {}), 2) << "a file was left";
    // The destructor only adds rights to the folder itself, so the attribute on the files is
    // cleared here before remove_all meets them.
    for (const std::string &plik : {ini, strona})
        ::SetFileAttributesW(Sciezka(plik).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(PlikiWindows, FolderyZPolskimiLiteramiISpacjamiDzialaja)
{
    // Each name has a space or letters outside ASCII, so the saves work only if the path reaches
    // the system unchanged.
    for (const std::string nazwa : {"Zażółć gęślą jaźń", "Moje pliki", "ĄĘŁŃÓŚŹŻ ąęłńóśźż"}) {
        SCOPED_TRACE(nazwa);
        // The subfolder path ends in a backslash, as the folder arguments of the save functions
        // take it.
        const std::string podfolder = folder / nazwa + "\\";
        ASSERT_TRUE(std::filesystem::create_directory(Sciezka(podfolder)));
        Ustawienia u = DomyslneUstawienia();
        u.Tekst = "Napisz do mnie, pro\x9C\xEA";
        u.SzyfrujCoZnak = 7;
        ZapiszUstawienia(u, podfolder);
        u.Temat = "druga";
        ZapiszUstawienia(u, podfolder); // replaces the file it made
        // Reading back must give the second subject, so the second save really replaced the file
        // the first one made.
        EXPECT_EQ(CzytajUstawienia(podfolder), u);

        const ZapisanaStrona zapisana = ZapiszStroneTestowa("a\nb", podfolder);
        EXPECT_EQ(zapisana.Sciezka, podfolder + "test.htm");
        // The page is written with CRLF line ends and a final line break: "a\nb" comes back as
        // "a\r\nb\r\n".
        EXPECT_EQ(CzytajUtf8(podfolder + "test.htm"), "a\r\nb\r\n");
        UsunStroneTestowa(podfolder, zapisana.Identyfikator, false);
        // After the page is removed only the settings file remains in the subfolder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Sciezka(podfolder)), {}), 1);
    }
}

TEST_F(PlikiWindows, ZastapienieZachowujeAtrybutyPliku)
{
    const std::string plik = folder / "Zaveron.ini";
    ZapiszUtf8(plik, "[Dane]\r\nTekst=stary\r\n");
    // HIDDEN and ARCHIVE are set on the old file; the replacement must carry them over, checked by
    // masking the new attributes with the same bits.
    const DWORD ustawione = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(Sciezka(plik).c_str(), ustawione));
    // The identity taken here is what the replacement compares with, to tell whether the file
    // changed since it was read.
    const PrzeczytanyPlik stary = CzytajZwyklyPlik(plik);
    ZastapZwyklyPlik(plik, "nowy", &stary.Tozsamosc, Trwalosc::Natychmiast, GdyWlascicielaNieDaSieZachowac::Odmow);
    EXPECT_EQ(CzytajUtf8(plik), "nowy");
    EXPECT_EQ(Atrybuty(plik) & ustawione, ustawione);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Sciezka()), {}), 1) << "a file was left";
}

TEST_F(PlikiWindows, PlikNazwanyBezFolderuJestZastapiony)
{
    ZapiszUtf8(folder / "strona.html", "stara");
    const std::filesystem::path biezacy = std::filesystem::current_path();
    // The current folder is moved into the fixture so that the file is named without any folder
    // part.
    std::filesystem::current_path(Sciezka(folder.Sciezka()));
    const PrzeczytanyPlik stary = CzytajZwyklyPlik("strona.html");
    ZastapZwyklyPlik("strona.html", "nowa", &stary.Tozsamosc, Trwalosc::Pozniej, GdyWlascicielaNieDaSieZachowac::Odmow);
    // The old current folder is restored before the checks, so later tests do not run inside a
    // folder the fixture deletes.
    std::filesystem::current_path(biezacy);
    EXPECT_EQ(CzytajUtf8(folder / "strona.html"), "nowa");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Sciezka()), {}), 1) << "a file was left";
}

TEST_F(PlikiWindows, PlikODwochNazwachJestZapisanyNaMiejscu)
{
    const std::string a = folder / "a.ini";
    const std::string b = folder / "b.ini";
    ZapiszUtf8(a, "stary");
    // b.ini becomes a second name of the same file as a.ini; a replacement through a new file
    // would leave b.ini with the old text, so the check passes only if a.ini is written in place.
    ASSERT_TRUE(::CreateHardLinkW(Sciezka(b).c_str(), Sciezka(a).c_str(), nullptr));
    ZastapZwyklyPlik(a, "nowy, dłuższy", nullptr, Trwalosc::Natychmiast, GdyWlascicielaNieDaSieZachowac::Odmow);
    EXPECT_EQ(CzytajUtf8(b), "nowy, dłuższy") << "the names no longer share the file";
}

// Another writer changes the file between the read and the replacement; the identity taken before
// must reveal it, and the other writer's text must survive untouched.
TEST_F(PlikiWindows, PlikZmienionyOdOdczytuZostajeNietkniety)
{
    const std::string plik = folder / "Zaveron.ini";
    ZapiszUtf8(plik, "stary");
    const PrzeczytanyPlik stary = CzytajZwyklyPlik(plik);
    ZapiszUtf8(plik, "inny program, dłuższy");
    try {
        ZastapZwyklyPlik(plik, "nowy", &stary.Tozsamosc, Trwalosc::Natychmiast, GdyWlascicielaNieDaSieZachowac::Odmow);
        ADD_FAILURE() << "replaced";
    } catch (const BladPliku &blad) {
        EXPECT_EQ(blad.Powod(), PowodZmienionyPlik);
    }
    EXPECT_EQ(CzytajUtf8(plik), "inny program, dłuższy");
}

// A folder and the NUL device must each be refused, for reading and for replacing, with its own
// reason.
TEST_F(PlikiWindows, FolderAniUrzadzenieNieSaCzytaneAniPisane)
{
    std::filesystem::create_directory(Sciezka(folder / "folder"));
    // Returns the BladPliku reason, or an empty string when nothing was thrown, so a step that
    // went through fails the comparison.
    const auto Powod = [](const std::function<void()> &krok) -> std::string {
        try {
            krok();
        } catch (const BladPliku &blad) {
            return blad.Powod();
        }
        return "";
    };
    for (const auto &[sciezka, powod] :
         {std::pair<std::string, std::string>{folder / "folder", "to jest folder"}, {"NUL", PowodNieZwyklyPlik}}) {
        SCOPED_TRACE(sciezka);
        EXPECT_EQ(Powod([&] { CzytajZwyklyPlik(sciezka); }), powod);
        EXPECT_EQ(Powod([&] {
                      // Even with writing in place allowed when the owner cannot be kept, the
                      // replacement must still refuse these paths.
                      ZastapZwyklyPlik(sciezka, "x", nullptr, Trwalosc::Natychmiast,
                                       GdyWlascicielaNieDaSieZachowac::ZapiszNaMiejscu);
                  }),
                  powod);
    }
}

// A stand-in for ReplaceFileW that fails as Windows documents it can (a
// scanner or an indexer holding a file open is enough): 1176, the new file
// not renamed, with the old one deleted when no backup was named; 1177,
// the old file already moved to the backup name (or to a name of Windows'
// own when none was named), the new one not moved in. Such a scanner may
// also hold the new file or the backup open, so that they cannot be moved.
struct NieudaneZastapienie
{
    // Label shown through SCOPED_TRACE.
    const char *nazwa;
    DWORD kod;
    bool trzymaNowy, trzymaKopie;
    const char *tresc;                // of the page afterwards; none: no page
    const char *powod;                // the error's reason, its start; none: no error
    std::vector<std::string> zostaja; // the contents of the files left beside the page
};

// The case in force, read by ZastapZBledem, which has the fixed ReplaceFileW signature and so no
// other way to get it.
NieudaneZastapienie zastapienie;
// Handles opened by Trzymaj, closed by the test after each case so the files can be checked and
// deleted.
std::vector<HANDLE> skaner;

// The handle shares reading and writing but not deleting, so other readers get in while a rename
// or deletion of the file fails until it is closed.
void Trzymaj(LPCWSTR plik)
{
    skaner.push_back(
        ::CreateFileW(plik, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
}

// Does the part of the work each failure leaves done, then fails: for 1176 with no backup the old
// file is deleted, for 1177 it is moved away; the new file is never moved in.
BOOL WINAPI ZastapZBledem(LPCWSTR stary, LPCWSTR nowy, LPCWSTR zapasowy, DWORD, LPVOID, LPVOID)
{
    if (zastapienie.kod == ERROR_UNABLE_TO_MOVE_REPLACEMENT && !zapasowy)
        ::DeleteFileW(stary);
    if (zastapienie.kod == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        ::MoveFileW(stary, zapasowy ? zapasowy : (std::wstring(stary) + L".~windows").c_str());
    if (zastapienie.trzymaNowy)
        Trzymaj(nowy);
    if (zastapienie.trzymaKopie && zapasowy)
        Trzymaj(zapasowy);
    ::SetLastError(zastapienie.kod);
    return FALSE;
}

TEST_F(PlikiWindows, NieudaneReplaceFileNieGubiStrony)
{
    const std::string bladKopii = "nie udało się zastąpić pliku (błąd systemu Windows 1177); jego poprzednia treść "
                                  "jest w pliku ";
    // Unheld, a 1177 failure must end with the new page moved in and no error; with the new page
    // held the old one must come back; with the backup held too, no page is left and the error
    // names the file with the old text.
    const NieudaneZastapienie przypadki[] = {
        {"1176: nothing moved, the old page stays",
         ERROR_UNABLE_TO_MOVE_REPLACEMENT,
         false,
         false,
         "stara",
         "błąd systemu Windows 1176",
         {}},
        {"1177: the new page is moved in", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, false, "nowa", nullptr, {}},
        {"1177, the new page held: the old one goes back",
         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
         true,
         false,
         "stara",
         "błąd systemu Windows 1177",
         {"nowa"}},
        {"1177, the new page and the backup held: the error names the old page's file",
         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
         true,
         true,
         nullptr,
         bladKopii.c_str(),
         {"nowa", "stara"}},
    };
    const std::string strona = folder / "strona.html";
    // The hook is saved so that it can be put back after each case, before the checks and before
    // the next case runs.
    const ZastepowaniePliku prawdziwe = ZastapPlikWindows;
    for (const NieudaneZastapienie &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ZapiszUtf8(strona, "stara");
        const PrzeczytanyPlik stary = CzytajZwyklyPlik(strona);
        zastapienie = p;
        ZastapPlikWindows = &ZastapZBledem;
        std::string powod;
        try {
            ZastapZwyklyPlik(strona, "nowa", &stary.Tozsamosc, Trwalosc::Natychmiast,
                             GdyWlascicielaNieDaSieZachowac::Odmow);
        } catch (const BladPliku &b) {
            powod = b.Powod();
        }
        // The hook is restored and the held handles closed before any check, so the files below
        // can be read and deleted.
        ZastapPlikWindows = prawdziwe;
        for (HANDLE uchwyt : skaner)
            ::CloseHandle(uchwyt);
        skaner.clear();
        // Only the start of the reason is compared, as the 1177 message goes on with the name of
        // the file that holds the old text.
        EXPECT_EQ(powod.substr(0, p.powod ? std::strlen(p.powod) : 0), p.powod ? p.powod : "");
        EXPECT_EQ(std::filesystem::exists(Sciezka(strona)), p.tresc != nullptr);
        if (p.tresc) {
            EXPECT_EQ(CzytajUtf8(strona), p.tresc);
        }
        // What the scanner kept from being removed or moved; the old page's
        // file is the one the error names, which a later run's cleanup of
        // temporary files leaves alone.
        std::vector<std::string> zostaja;
        // Every file beside the page is read, recorded and deleted, so the next case starts with
        // the page alone.
        for (const std::string &nazwa : ZawartoscFolderu(folder.Sciezka())) {
            if (nazwa == "strona.html")
                continue;
            zostaja.push_back(CzytajUtf8(folder / nazwa));
            // A file holding the old text must be exactly the one the error names.
            if (zostaja.back() == "stara") {
                EXPECT_EQ(powod, bladKopii + (folder / nazwa));
                EXPECT_FALSE(RozbierzNazweTymczasowa(nazwa)) << nazwa;
            }
            ::DeleteFileW(Sciezka(folder / nazwa).c_str());
        }
        // Sorted because the folder listing has no fixed order; the expected lists are already in
        // order.
        std::sort(zostaja.begin(), zostaja.end());
        EXPECT_EQ(zostaja, p.zostaja);
    }
}

// Where the window keeps its files: beside the program, unless it lies
// where the user cannot write and has no Zaveron.ini (Program Files).
TEST(MiejscaWindows, PrzenosneAlboWFolderachUzytkownika)
{
    // By default (Program Files, not writable, no Zaveron.ini beside it, AppData known) settings
    // go to roaming AppData, the test page to Temp, each under Zaveron, and help stays beside the
    // program.
    const std::string program = "C:\\Program Files\\Zaveron\\";
    Otoczenie o;
    o.FolderProgramu = program;
    o.AppData = "C:\\Users\\ja\\AppData\\Roaming";
    o.Tmpdir = "C:\\Users\\ja\\AppData\\Local\\Temp\\";
    MiejscaPlikow uzytkownika;
    uzytkownika.Ustawienia = "C:\\Users\\ja\\AppData\\Roaming\\Zaveron\\";
    uzytkownika.StronaTestowa = "C:\\Users\\ja\\AppData\\Local\\Temp\\Zaveron\\";
    uzytkownika.Pomoc = program;
    EXPECT_EQ(WybierzMiejsca(o), uzytkownika);

    // Each of the three facts alone makes the program portable: a Zaveron.ini beside it, a
    // writable folder, or no AppData; the places are then MiejscaPlikow built from the program
    // folder.
    Otoczenie zUstawieniami = o, zapisywalny = o, bezAppData = o;
    zUstawieniami.UstawieniaObokProgramu = true;
    zapisywalny.FolderZapisywalny = true;
    bezAppData.AppData.clear();
    for (const Otoczenie &przenosne : {zUstawieniami, zapisywalny, bezAppData})
        EXPECT_EQ(WybierzMiejsca(przenosne), MiejscaPlikow(program));
}

TEST(MiejscaWindows, BadanieProbujeZapisuIZostawiaFolderPustym)
{
    TymczasowyFolder folder;
    // Probing the fresh folder must find it writable yet remove whatever it wrote to find out.
    const Otoczenie o = ZbadajOtoczenie(folder.Sciezka());
    EXPECT_TRUE(o.FolderZapisywalny);
    EXPECT_TRUE(ZawartoscFolderu(folder.Sciezka()).empty());
    EXPECT_FALSE(o.AppData.empty());
    EXPECT_FALSE(o.Tmpdir.empty());
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(ZbadajOtoczenie(folder / "brak\\").FolderZapisywalny);
}

TEST(MiejscaWindows, FolderyUzytkownikaPowstajaPrzyPierwszymZapisie)
{
    TymczasowyFolder folder;
    MiejscaPlikow m;
    m.Ustawienia = folder / "Roaming\\Zaveron\\";
    m.StronaTestowa = folder / "Temp\\Zaveron\\";
    EXPECT_EQ(m.FolderUstawienDoOdczytu(), m.Ustawienia);
    EXPECT_TRUE(ZawartoscFolderu(folder.Sciezka()).empty()); // reading makes nothing
    // The folders for writing are asked for only here, and the checks below show that the nested
    // Roaming and Temp folders exist afterwards.
    ZapiszUstawienia(DomyslneUstawienia(), m.FolderUstawienDoZapisu());
    ZapiszStroneTestowa("strona", m.FolderStronyDoZapisu());
    EXPECT_TRUE(std::filesystem::is_regular_file(Sciezka(m.Ustawienia + "Zaveron.ini")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Sciezka(m.StronaTestowa + "test.htm")));
}

} // namespace
