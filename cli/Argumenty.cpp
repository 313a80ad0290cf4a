/*
 * Turns the command-line arguments of zaveron-cli into an Argumenty value, or throws BladUzycia
 * with a message. RozbierzOpcje first splits the raw arguments into option values, lists of
 * repeated patterns and the remaining arguments. CzytajArgumenty then handles help and version,
 * picks the mode, and refuses options that do not belong to that mode. After that it reads the
 * protection level, then either the link data or the file list, and finally the options common to
 * all modes. Text for 8-bit output is converted to Windows-1250 or ISO-8859-2 by NaCp1250 or
 * NaIso; text for UTF-8 output is only validated.
 */
#include "cli/Argumenty.h"

#include "cli/BladUzycia.h"
#include "cli/Jezyk.h"
#include "cli/Opcje.h"
#include "coding/Cp1250.h"
#include "coding/Iso88592.h"
#include "coding/Kodowanie.h"
#include "coding/NumerZnaku.h"
#include "coding/OchronaSkryptem.h"
#include "files/PlikUstawien.h"
#include "pages/adresy/Zbieracz.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

namespace {

// Matches the name or the alias. An empty alias is skipped, so an empty name never matches an
// option that has no alias.
const OpisOpcji *ZnajdzOpcje(std::string_view nazwa)
{
    for (const OpisOpcji &opcja : OpcjeWiersza)
        if (opcja.Nazwa == nazwa || (!opcja.Alias.empty() && opcja.Alias == nazwa))
            return &opcja;
    return nullptr;
}

// Edits (insertions, deletions, changes of one byte) between two names.
std::size_t Odleglosc(std::string_view a, std::string_view b)
{
    // Levenshtein distance kept in one row: after step i, wiersz[j] is the distance from the first
    // i bytes of a to the first j bytes of b. For example, "--sprwdz" and "--sprawdz" are 1 apart.
    std::vector<std::size_t> wiersz(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        wiersz[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // poprzedni keeps the diagonal value from the previous row, and the increment makes column
        // 0 equal to i.
        std::size_t poprzedni = wiersz[0]++;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t nad = wiersz[j];
            // Takes the cheapest of a deletion, an insertion, or a substitution (which costs 0
            // when the bytes are equal).
            wiersz[j] = std::min({wiersz[j] + 1, wiersz[j - 1] + 1, poprzedni + (a[i - 1] != b[j - 1])});
            poprzedni = nad;
        }
    }
    return wiersz[b.size()];
}

// The name nearest to a mistyped one, when one is near enough to be meant.
std::optional<std::string_view> NajblizszaOpcja(std::string_view nazwa)
{
    std::optional<std::string_view> najblizsza;
    // Accepts a distance of at most max(2, size/4). For example, "--sprwdz" (8 bytes) gives a
    // limit of 3, so distances up to 2 are suggested.
    std::size_t najmniej = std::max<std::size_t>(2, nazwa.size() / 4) + 1;
    for (const OpisOpcji &opcja : OpcjeWiersza)
        for (const std::string_view kandydat : {opcja.Nazwa, opcja.Alias})
            if (kandydat.size() > 2)
                if (const std::size_t odleglosc = Odleglosc(nazwa, kandydat); odleglosc < najmniej) {
                    najmniej = odleglosc;
                    najblizsza = kandydat;
                }
    return najblizsza;
}

BladUzycia NieznanaOpcja(std::string_view nazwa)
{
    if (const std::optional<std::string_view> najblizsza = NajblizszaOpcja(nazwa))
        return BladUzycia(
            Wstaw(Tr("nieznana opcja %s; czy chodziło o %s? (opcje: zaveron-cli --help)"), {nazwa, *najblizsza}));
    return BladUzycia(Wstaw(Tr("nieznana opcja %s (opcje: zaveron-cli --help)"), {nazwa}));
}

// The options as given, each by its name; a repeated option keeps its last
// value. Flags hold an empty value.
struct PodaneOpcje
{
    // Keys view the canonical names in OpcjeWiersza, so a name and its alias share one entry.
    std::map<std::string_view, std::string> Wartosci;
    std::vector<std::string> Pozostale; // arguments that are no option
    // Every value of the options that may repeat, by name.
    std::map<std::string_view, std::vector<std::string>> Powtarzane;

    // A flag given without a value still counts as present.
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
        // An empty argument, one not starting with "-", a lone "-" (standard input), and
        // everything after "--" are all kept as files.
        if (koniecOpcji || argument.empty() || argument[0] != '-' || argument == "-") {
            podane.Pozostale.push_back(argument);
            continue;
        }
        if (argument == "--") {
            koniecOpcji = true;
            continue;
        }
        // Only the first "=" splits, so "--temat=a=b" gives the value "a=b".
        const std::size_t rownosc = argument.find('=');
        const std::string_view nazwa = std::string_view(argument).substr(0, rownosc);
        const OpisOpcji *opcja = ZnajdzOpcje(nazwa);
        if (!opcja)
            throw NieznanaOpcja(nazwa);
        std::string wartosc;
        if (!opcja->ZWartoscia) {
            if (rownosc != std::string::npos)
                throw BladUzycia(Wstaw(Tr("opcja %s nie przyjmuje wartości"), {nazwa}));
        } else if (rownosc != std::string::npos) {
            wartosc = argument.substr(rownosc + 1);
        } else if (i + 1 < argumenty.size()) {
            // The next argument is taken as the value even if it starts with "-", so "--tekst -x"
            // gives "-x".
            wartosc = argumenty[++i];
        } else {
            throw BladUzycia(Wstaw(Tr("brak wartości opcji %s"), {nazwa}));
        }
        // Pattern options collect every value in Powtarzane. They also go into Wartosci below, so
        // the mode check still sees them. An empty value is accepted only for --pomin.
        if (opcja->Nazwa == "--pomin" || opcja->Nazwa == "--uwzglednij" || opcja->Nazwa == "--wyklucz") {
            // An empty pattern would match nothing, or for --wyklucz the
            // empty path of the folder given.
            if (opcja->Nazwa != "--pomin" && wartosc.empty())
                throw BladUzycia(Wstaw(Tr("%s: pusty wzorzec"), {opcja->Nazwa}));
            podane.Powtarzane[opcja->Nazwa].push_back(wartosc);
        }
        // A repeated option overwrites its earlier value, so the last one wins.
        podane.Wartosci[opcja->Nazwa] = wartosc;
    }
    return podane;
}

} // namespace

// Arguments arrive in UTF-8; the program works in Windows-1250.
std::string NaCp1250(std::string_view opcja, const std::string &utf8)
{
    WynikKonwersji wynik = Utf8NaCp1250(utf8);
    if (!wynik.NiedozwolonyZnak)
        return wynik.Tekst;
    const char32_t znak = *wynik.NiedozwolonyZnak;
    // U+FFFD stands both for invalid UTF-8 and for a real U+FFFD, which Windows-1250 lacks, so one
    // message covers both.
    if (znak == 0xFFFD)
        throw BladUzycia(Wstaw(Tr("%s: niepoprawny UTF-8 albo znak U+FFFD, którego nie ma w Windows-1250"), {opcja}));
    std::string litera;
    DopiszUtf8(litera, znak);
    throw BladUzycia(Wstaw(Tr("%s: znaku „%s” (%s) nie ma w Windows-1250"), {opcja, litera, NumerZnaku(znak)}));
}

// With --iso the window's bytes go through its six-letter conversion; a
// character that does not come out as itself in ISO-8859-2 is refused.
std::string NaIso(std::string_view opcja, const std::string &utf8)
{
    // The conversion throws on any character outside Windows-1250. The dereference of
    // UnicodeNaCp1250 below is therefore only reached for characters that map.
    std::string cp1250 = NaCp1250(opcja, utf8);
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t znak = CzytajUtf8(utf8, pos);
        // Converts one character at a time: its Windows-1250 byte goes through KonwertujNaIso and
        // is read back as ISO-8859-2. The character is accepted only if that round trip gives it
        // back unchanged.
        const std::string bajt = KonwertujNaIso(std::string(1, static_cast<char>(*UnicodeNaCp1250(znak))));
        if (Iso88592NaUnicode(static_cast<unsigned char>(bajt[0])) == znak)
            continue;
        std::string litera;
        DopiszUtf8(litera, znak);
        throw BladUzycia(Wstaw(Tr("%s: znaku „%s” (%s) nie ma w ISO-8859-2"), {opcja, litera, NumerZnaku(znak)}));
    }
    return cp1250;
}

namespace {

int CzytajKrok(const std::string &tekst)
{
    int krok = -1;
    const char *koniec = tekst.data() + tekst.size();
    auto [gdzie, blad] = std::from_chars(tekst.data(), koniec, krok);
    // The whole text must be a number in 0..10: "4x", "" and "+4" are refused.
    if (blad != std::errc() || gdzie != koniec || krok < 0 || krok > 10)
        throw BladUzycia(Tr("--krok: oczekiwano liczby od 0 do 10 (0 losuje krok)"));
    return krok;
}

std::uint32_t CzytajZiarno(const std::string &tekst)
{
    std::uint32_t ziarno = 0;
    const char *koniec = tekst.data() + tekst.size();
    // An unsigned parse refuses a minus sign, and a value above 4294967295 fails as out of range.
    auto [gdzie, blad] = std::from_chars(tekst.data(), koniec, ziarno);
    if (blad != std::errc() || gdzie != koniec)
        throw BladUzycia(Tr("--ziarno: oczekiwano liczby od 0 do 4294967295"));
    return ziarno;
}

Tryb WybierzTryb(const PodaneOpcje &podane)
{
    // With neither flag, the program builds a link.
    if (podane.Jest("--przepisz") && podane.Jest("--sprawdz"))
        throw BladUzycia(Tr("--przepisz i --sprawdz się wykluczają"));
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
    // Each option's Tryby mask lists the modes it works in; bit is the current mode's entry in
    // that mask.
    const unsigned bit = tryb == Tryb::Przepisz ? WPrzepisywaniu : tryb == Tryb::Sprawdz ? WSprawdzaniu : WOdsylaczu;
    for (const auto &[nazwa, wartosc] : podane.Wartosci) {
        // Every key came from ZnajdzOpcje, so the lookup cannot fail here.
        const unsigned tryby = ZnajdzOpcje(nazwa)->Tryby;
        if (tryby & bit)
            continue;
        if (tryb == Tryb::Przepisz)
            throw BladUzycia(Wstaw(Tr("opcja %s nie działa z --przepisz"), {nazwa}));
        if (tryb == Tryb::Sprawdz)
            throw BladUzycia(Wstaw(Tr("opcja %s nie działa z --sprawdz"), {nazwa}));
        // Reached only in link mode.
        throw BladUzycia(Wstaw(Tr("opcja %s działa tylko z --przepisz"), {nazwa}));
    }
}

// Arguments arrive in UTF-8; the UTF-8 output takes any character of it.
std::string SprawdzUtf8(std::string_view opcja, const std::string &utf8)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t od = pos;
        // A U+FFFD of the argument itself is as good as any other character.
        if (CzytajUtf8(utf8, pos) == 0xFFFD && utf8.compare(od, pos - od, "\xEF\xBF\xBD") != 0)
            throw BladUzycia(Wstaw(Tr("%s: niepoprawny UTF-8"), {opcja}));
    }
    // The string comes back unchanged: this only validates it.
    return utf8;
}

void CzytajDaneOdsylacza(const PodaneOpcje &podane, Argumenty &wynik)
{
    const std::optional<std::string> adres = podane.Wartosc("--adres");
    if (!adres)
        throw BladUzycia(Tr("brak wymaganej opcji --adres"));
    if (adres->empty())
        throw BladUzycia(Tr("--adres: pusty adres"));
    if (podane.Jest("--utf8") && podane.Jest("--cp1250"))
        throw BladUzycia(Tr("--utf8 i --cp1250 się wykluczają"));
    if (podane.Jest("--utf8") && podane.Jest("--iso"))
        throw BladUzycia(Tr("--utf8 i --iso się wykluczają: litery ISO-8859-2 nie mają miejsca na stronie w UTF-8"));
    // Output is UTF-8 unless --cp1250 or --iso is given.
    wynik.Unicode = !podane.Jest("--cp1250") && !podane.Jest("--iso");
    // Without --tekst the default text is used; without --temat the subject is empty.
    const std::string tekst = podane.Wartosc("--tekst").value_or(DomyslnyTekst);
    const std::string temat = podane.Wartosc("--temat").value_or("");
    if (wynik.Unicode) {
        UstawieniaUnicode &dane = wynik.DaneUnicode;
        dane.Adres = SprawdzUtf8("--adres", *adres);
        dane.Tekst = SprawdzUtf8("--tekst", tekst);
        dane.Temat = SprawdzUtf8("--temat", temat);
        dane.Kopia = SprawdzUtf8("--cc", podane.Wartosc("--cc").value_or(""));
        dane.UkrytaKopia = SprawdzUtf8("--bcc", podane.Wartosc("--bcc").value_or(""));
        dane.Tresc = SprawdzUtf8("--tresc-listu", podane.Wartosc("--tresc-listu").value_or(""));
        dane.Scisle = podane.Jest("--scisle");
        dane.UzywajJavaScriptu = podane.Jest("--javascript");
        return;
    }
    // The window's bytes have no place for what the window does not write.
    for (const std::string_view opcja : {"--scisle", "--cc", "--bcc", "--tresc-listu"})
        if (podane.Jest(opcja))
            throw BladUzycia(Wstaw(Tr("opcja %s działa tylko z wyjściem w UTF-8 (bez --cp1250 i --iso)"), {opcja}));
    Ustawienia &dane = wynik.Dane;
    dane.KonwertujDoISO = podane.Jest("--iso");
    // Both converters share a signature, so one of them is picked for all three fields.
    const auto na8Bitow = dane.KonwertujDoISO ? NaIso : NaCp1250;
    dane.Adres = na8Bitow("--adres", *adres);
    dane.Tekst = na8Bitow("--tekst", tekst);
    dane.Temat = na8Bitow("--temat", temat);
    dane.UzywajJavaScriptu = podane.Jest("--javascript");
}

// The protection level and what only the script level takes.
void CzytajOchrone(const PodaneOpcje &podane, Argumenty &wynik)
{
    // Takes Polish or English spellings. Without --ochrona, the level keeps the value Argumenty
    // starts with.
    if (const std::optional<std::string> poziom = podane.Wartosc("--ochrona")) {
        if (*poziom == "skrypt" || *poziom == "script")
            wynik.Ochrona = SposobOchrony::Skrypt;
        else if (*poziom != "odwolania" && *poziom != "references")
            throw BladUzycia(Tr("--ochrona: oczekiwano „odwolania” albo „skrypt”"));
    }
    // The check only needs the level its verdict is for and the name of
    // the script the pages load.
    if (wynik.TrybPracy == Tryb::Sprawdz) {
        if (const std::optional<std::string> skrypt = podane.Wartosc("--skrypt")) {
            if (skrypt->empty())
                throw BladUzycia(Tr("--skrypt: pusta ścieżka"));
            wynik.SciezkaSkryptu = *skrypt;
        }
        return;
    }
    if (wynik.Ochrona != SposobOchrony::Skrypt) {
        for (const std::string_view opcja : {"--tekst-zastepczy", "--strona-kontaktu", "--skrypt"})
            if (podane.Jest(opcja))
                throw BladUzycia(Wstaw(Tr("opcja %s działa tylko z --ochrona skrypt"), {opcja}));
        return;
    }
    // The script builds the link itself: the reference coding's choices
    // have no place in it.
    for (const std::string_view opcja : {"--javascript", "--cp1250", "--iso", "--szyfruj-tresc", "--krok"})
        if (podane.Jest(opcja) && (opcja != "--krok" || wynik.TrybPracy == Tryb::Odsylacz))
            throw BladUzycia(Wstaw(Tr("opcja %s nie działa z --ochrona skrypt"), {opcja}));
    // Not given, a rewrite chooses it for each page and link, --adres takes the default.
    if (const std::optional<std::string> tekst = podane.Wartosc("--tekst-zastepczy")) {
        wynik.TekstZastepczy = SprawdzUtf8("--tekst-zastepczy", *tekst);
        if (wynik.TekstZastepczy.empty())
            throw BladUzycia(Tr("--tekst-zastepczy: pusty tekst"));
        // It stands in the page as it is: it must not give the address away.
        if (!ZnajdzAdresy(wynik.TekstZastepczy).empty())
            throw BladUzycia(Tr("--tekst-zastepczy: tekst zastępczy nie może zawierać adresu"));
    }
    if (const std::optional<std::string> strona = podane.Wartosc("--strona-kontaktu")) {
        if (strona->empty())
            throw BladUzycia(Tr("--strona-kontaktu: pusty adres strony"));
        wynik.StronaKontaktu = SprawdzUtf8("--strona-kontaktu", *strona);
    }
    if (const std::optional<std::string> skrypt = podane.Wartosc("--skrypt")) {
        if (skrypt->empty())
            throw BladUzycia(Tr("--skrypt: pusta ścieżka"));
        wynik.SciezkaSkryptu = *skrypt;
    }
}

} // namespace

Argumenty CzytajArgumenty(const std::vector<std::string> &argumenty)
{
    // Unknown options and missing values throw before --help is looked at, so "--help --bogus"
    // still fails.
    const PodaneOpcje podane = RozbierzOpcje(argumenty);
    Argumenty wynik;
    // Help and version return before the mode checks, so options given alongside them are not
    // checked.
    if (podane.Jest("--help")) {
        wynik.TrybPracy = Tryb::Pomoc;
        return wynik;
    }
    if (podane.Jest("--version")) {
        wynik.TrybPracy = Tryb::Wersja;
        return wynik;
    }
    wynik.TrybPracy = WybierzTryb(podane);
    // The mode check runs before any value is read, so an option from the wrong mode is reported
    // first.
    SprawdzOpcjeTrybu(podane, wynik.TrybPracy);
    wynik.Pliki = podane.Pozostale;
    CzytajOchrone(podane, wynik);
    if (wynik.TrybPracy == Tryb::Odsylacz) {
        // Link mode takes no files.
        if (!wynik.Pliki.empty())
            throw BladUzycia(Wstaw(Tr("nieoczekiwany argument %s"), {wynik.Pliki.front()}));
        CzytajDaneOdsylacza(podane, wynik);
    } else if (wynik.Pliki.empty()) {
        throw BladUzycia(wynik.TrybPracy == Tryb::Przepisz ? Tr("brak plików do przepisania")
                                                           : Tr("brak plików do sprawdzenia"));
    } else if (std::count(wynik.Pliki.begin(), wynik.Pliki.end(), "-") > 1) {
        throw BladUzycia(Tr("standardowe wejście („-”) można podać tylko raz"));
    }
    // Without --krok the step is 4.
    wynik.Krok = CzytajKrok(podane.Wartosc("--krok").value_or("4"));
    wynik.SzyfrujTresc = podane.Jest("--szyfruj-tresc");
    if (wynik.TrybPracy == Tryb::Odsylacz) {
        // Only link mode copies the step and the flag into both data structures; the other modes
        // read them from wynik.
        wynik.Dane.SzyfrujCoZnak = wynik.DaneUnicode.SzyfrujCoZnak = wynik.Krok;
        wynik.Dane.SzyfrujTresc = wynik.DaneUnicode.SzyfrujTresc = wynik.SzyfrujTresc;
    }
    wynik.Sucho = podane.Jest("--sucho");
    wynik.Dekoduj = podane.Jest("--dekoduj");
    wynik.PozaFolder = podane.Jest("--poza-folder");
    wynik.Wszystko = podane.Jest("--verbose");
    wynik.Cicho = podane.Jest("--cicho");
    // --verbose and --cicho together are refused.
    if (wynik.Wszystko && wynik.Cicho)
        throw BladUzycia(Tr("--verbose i --cicho się wykluczają"));
    if (const std::optional<std::string> format = podane.Wartosc("--format")) {
        if (*format != "json" && *format != "tekst")
            throw BladUzycia(Tr("--format: oczekiwano „tekst” albo „json”"));
        wynik.Json = *format == "json";
        // The page of standard input goes to standard output.
        if (wynik.Json && wynik.TrybPracy == Tryb::Przepisz &&
            std::find(wynik.Pliki.begin(), wynik.Pliki.end(), "-") != wynik.Pliki.end())
            throw BladUzycia(Tr("--format json nie działa z przepisywaniem standardowego wejścia („-”)"));
    }
    // Copies each collected pattern list into its field; a field for an option not given is left
    // as it was.
    for (auto [nazwa, cel] : {std::pair{"--pomin", &wynik.Pomin}, std::pair{"--uwzglednij", &wynik.Uwzglednij},
                              std::pair{"--wyklucz", &wynik.Wyklucz}})
        if (const auto wartosci = podane.Powtarzane.find(nazwa); wartosci != podane.Powtarzane.end())
            *cel = wartosci->second;
    // Without --ziarno, Ziarno keeps the value Argumenty starts with.
    if (const std::optional<std::string> ziarno = podane.Wartosc("--ziarno"))
        wynik.Ziarno = CzytajZiarno(*ziarno);
    return wynik;
}
