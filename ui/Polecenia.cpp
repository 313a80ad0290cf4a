/*
 * Holds the main window's commands apart from any widget toolkit. Polecenia reaches the window
 * only through Okno and the files only through MiejscaPlikow. The free functions convert between
 * the controls' text and Ustawienia, build the message boxes, and translate between UTF-8, UTF-16
 * and code page 1250. FormCreate seeds FLosuj, which GenerujClick draws from, and GenerujClick
 * stores the step that TestujClick writes into the test page. TestujClick remembers the page it
 * saved, so FormClose deletes only that page before it saves the settings; Wykonaj turns an
 * exception thrown by any command into an error message.
 */
#include "ui/Polecenia.h"

#include "coding/Cp1250.h"
#include "coding/Odsylacz.h"
#include "coding/Program.h"
#include "files/PlikUstawien.h"
#include "files/RegulaLiczb.h"
#include "files/StronaTestowa.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace {
// UTF-8 alone, with nothing malformed, overlong or a surrogate in it.
bool JestUtf8(std::string_view tekst)
{
    constexpr std::string_view Zastepczy = "\xEF\xBF\xBD";
    // CzytajUtf8 moves i past each sequence. A result of U+FFFD whose bytes are not Zastepczy
    // itself marks a malformed, overlong or surrogate sequence, while the real replacement
    // character passes.
    for (std::size_t i = 0; i < tekst.size();) {
        const std::size_t poczatek = i;
        if (CzytajUtf8(tekst, i) == U'\xFFFD' && tekst.substr(poczatek, i - poczatek) != Zastepczy)
            return false;
    }
    return true;
}
} // namespace

Ustawienia ZbierzUstawienia(const StanKontrolek &k)
{
    Ustawienia u;
    u.Tekst = k.ETekst;
    u.Adres = k.EAdres;
    u.Temat = k.ETemat;
    u.KonwertujDoISO = k.DoIso;
    u.SzyfrujTresc = k.SzyfrujTresc;
    u.UzywajJavaScriptu = k.Java;
    u.SzyfrujCoZnak = OdczytajKrok(k.KodujCo);
    return u;
}

StanKontrolek KontrolkiZUstawien(const Ustawienia &u)
{
    return {
        u.Tekst, u.Adres, u.Temat, u.KonwertujDoISO, u.SzyfrujTresc, u.UzywajJavaScriptu, TekstKroku(u.SzyfrujCoZnak)};
}

// Text that CzytajLiczbe cannot read as a number gives 0.
std::int32_t OdczytajKrok(std::string_view tekst) { return CzytajLiczbe(tekst).value_or(0); }

// The value is clamped to 0..10 before formatting, e.g. 15 shows as 10 and -3 as 0.
std::string TekstKroku(std::int64_t wartosc) { return std::to_string(std::clamp<std::int64_t>(wartosc, 0, 10)); }

// Gives nothing when the value read is already within 0..10, and otherwise the clamped text: "12"
// gives "10", while "abc" reads as 0, which is in range, and so gives nothing.
std::optional<std::string> KrokPoWyjsciu(std::string_view tekst)
{
    const std::int32_t odczyt = OdczytajKrok(tekst);
    if (std::clamp(odczyt, 0, 10) == odczyt)
        return std::nullopt;
    return TekstKroku(odczyt);
}

// Control characters other than '\r' pass (backspace, for example), as do digits, both signs and
// the separator; '\r' is refused although it lies below 32.
bool ZnakPolaKroku(char32_t znak, char32_t separator)
{
    return znak != U'\r' &&
           (znak < 32 || (znak >= U'0' && znak <= U'9') || znak == U'+' || znak == U'-' || znak == separator);
}

// Any key other than a digit becomes 0.
char32_t KodujCoKeyPress(char32_t Key) { return Key >= U'0' && Key <= U'9' ? Key : 0; }

Komunikat KomunikatBrakKodu()
{
    return {Komunikat::Informacja, "Informacja",
            "Podaj, proszę wszystkie potrzebne dane, a następnie kliknij przycisk Generuj."};
}

Komunikat KomunikatBrakPomocy() { return {Komunikat::Blad, "Błąd", "Nie można odnaleźć pliku Info.txt."}; }

Komunikat KomunikatNieOtwarty(std::string_view sciezka, std::string_view powod)
{
    return BladAplikacji("System nie otworzył pliku " + std::string(sciezka) + ": " + std::string(powod));
}

Komunikat BladAplikacji(std::string_view komunikat)
{
    std::string tekst(komunikat);
    // A period is added only when the last byte sorts after '.', e.g. after a letter or a digit;
    // text ending in '.', '!' or ')' is left unchanged.
    if (!tekst.empty() && static_cast<unsigned char>(tekst.back()) > static_cast<unsigned char>('.'))
        tekst += '.';
    // The title is converted from code page 1250. The text is used as it is when it is valid UTF-8
    // and is read as code page 1250 otherwise, so messages from either source display correctly.
    return {Komunikat::Blad, Cp1250NaUtf8(TytulAplikacji), JestUtf8(tekst) ? tekst : Cp1250NaUtf8(tekst)};
}

std::u16string Utf16Z1250(std::string_view bajty)
{
    std::u16string tekst;
    tekst.reserve(bajty.size());
    for (unsigned char bajt : bajty)
        tekst.push_back(static_cast<char16_t>(Cp1250NaUnicode(bajt))); // all of the code page lies in the BMP
    return tekst;
}

std::optional<std::string> Cp1250ZUtf16(std::u16string_view tekst)
{
    std::string bajty;
    bajty.reserve(tekst.size());
    for (char16_t znak : tekst) {
        const auto bajt = UnicodeNaCp1250(znak); // a surrogate has no byte either
        if (!bajt)
            return std::nullopt;
        bajty.push_back(static_cast<char>(*bajt));
    }
    return bajty;
}

std::u16string Utf16ZUtf8(std::string_view utf8)
{
    std::u16string tekst;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t znak = CzytajUtf8(utf8, i);
        // A code point above the BMP becomes a surrogate pair: for U+1F600, 0xF600 splits into
        // 0x3D and 0x200, giving D83D DE00.
        if (znak >= 0x10000) {
            tekst.push_back(static_cast<char16_t>(0xD800 + ((znak - 0x10000) >> 10)));
            tekst.push_back(static_cast<char16_t>(0xDC00 + ((znak - 0x10000) & 0x3FF)));
        } else {
            tekst.push_back(static_cast<char16_t>(znak));
        }
    }
    return tekst;
}

Polecenia::Polecenia(Okno &okno, MiejscaPlikow miejsca) : FOkno(okno), FMiejsca(std::move(miejsca)) {}

void Polecenia::FormCreate()
{
    // The random source is seeded once, from the time of day in
    // milliseconds (UTC).
    using namespace std::chrono;
    const auto teraz = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The seed is the number of milliseconds since midnight UTC, at most 86399999, which fits in
    // 32 bits.
    FLosuj = ZrodloKrokow(static_cast<std::uint32_t>(teraz % (24LL * 60 * 60 * 1000)));

    // Someone else's folder gives the defaults, quietly: the close's save says why.
    const std::optional<std::string> ustawienia = FMiejsca.FolderUstawienDoOdczytu();
    // When FolderUstawienDoOdczytu gives nothing, no file is read at all.
    FOkno.WpiszKontrolki(KontrolkiZUstawien(ustawienia ? CzytajUstawienia(*ustawienia) : DomyslneUstawienia()));
}

bool Polecenia::SprawdzKod()
{
    // An empty HTML field means no code has been generated yet, so the message asks for the data
    // and for Generuj.
    if (!FOkno.CzytajKod().empty())
        return true;
    FOkno.PokazKomunikat(KomunikatBrakKodu());
    return false;
}

void Polecenia::GenerujClick()
{
    // FKrok keeps this generation's step, so TestujClick writes the page with the same step the
    // code used.
    const Odsylacz wynik = ZlozOdsylacz(ZbierzUstawienia(FOkno.CzytajKontrolki()), FLosuj);
    FKrok = wynik.Krok;
    FOkno.WpiszKod(wynik.Kod);
}

void Polecenia::TestujClick()
{
    if (!SprawdzKod())
        return;
    // The options are the controls as they stand now, and the code is the field's text; the step
    // is FKrok, which is 0 before any Generate.
    const StanKontrolek kontrolki = FOkno.CzytajKontrolki();
    DaneStronyTestowej dane;
    dane.KonwertujDoISO = kontrolki.DoIso;
    dane.SzyfrujTresc = kontrolki.SzyfrujTresc;
    dane.UzywajJavaScriptu = kontrolki.Java;
    dane.Krok = FKrok;
    dane.Tytul = TytulAplikacji;
    dane.Kod = FOkno.CzytajKod();
    const ZapisanaStrona strona = ZapiszStroneTestowa(ZbudujStroneTestowa(dane), FMiejsca.FolderStronyDoZapisu());
    // Remembering the identifier lets FormClose delete this run's page and no other.
    FStrona = strona.Identyfikator;
    Otworz(strona.Sciezka);
}

void Polecenia::Otworz(const std::string &sciezka)
{
    // OtworzWPowloce returns a reason only on failure, and that reason goes into an error message
    // that names the path.
    if (const std::optional<std::string> powod = FOkno.OtworzWPowloce(sciezka))
        FOkno.PokazKomunikat(KomunikatNieOtwarty(sciezka, *powod));
}

void Polecenia::KopiujClick()
{
    if (SprawdzKod())
        FOkno.WstawDoSchowka(FOkno.CzytajKod());
}

void Polecenia::PomocClick()
{
    const std::string sciezka = FMiejsca.Pomoc + "Info.txt";
    // Info.txt is looked for in FMiejsca.Pomoc; when the file is missing, the error message is
    // shown instead of a failed open.
    if (JestPlikiem(sciezka))
        Otworz(sciezka);
    else
        FOkno.PokazKomunikat(KomunikatBrakPomocy());
}

void Polecenia::FormClose()
{
    // Only a page of this run, from a folder that is still the user's own.
    if (FStrona)
        UsunStroneTestowa(FMiejsca.StronaTestowa, *FStrona, !FMiejsca.Przenosne);
    // The settings are saved as the controls stand at closing, after the page has been deleted.
    ZapiszUstawienia(ZbierzUstawienia(FOkno.CzytajKontrolki()), FMiejsca.FolderUstawienDoZapisu());
}

bool Polecenia::Wykonaj(const std::function<void()> &polecenie)
{
    try {
        polecenie();
        return true;
    } catch (const std::exception &blad) { // Blad and the rest alike
        FOkno.PokazKomunikat(BladAplikacji(blad.what()));
    }
    // Gives false after the message has been shown; an exception not derived from std::exception
    // is not caught here.
    return false;
}
