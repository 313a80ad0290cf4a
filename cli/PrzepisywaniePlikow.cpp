/*
 * Runs the rewrite of pages on behalf of the command line. PrzepiszPliki turns the Argumenty into
 * options for PrzepiszStrony, which calls back once per page. Each call adds the page to the run's
 * totals, prints or groups the addresses it left, reports the file system's limits once, writes
 * notes and errors at once, and feeds the JSON report when one is asked for. After all pages, the
 * grouped addresses, the folders without pages, the protection scripts and the summary follow on
 * the error stream, and the exit status is chosen.
 */
#include "cli/PrzepisywaniePlikow.h"

#include "cli/BezStron.h"
#include "cli/Jezyk.h"
#include "cli/NapisJson.h"
#include "cli/Zestawienie.h"
#include "coding/OchronaSkryptem.h"
#include "coding/Tlumaczenie.h"
#include "files/BladPliku.h"
#include "pages/PowodyZostawienia.h"

#include "witryny/PrzepisywanieStron.h"

#include <map>
#include <optional>
#include <sstream>
#include <utility>

namespace {

// A report "LINE: rest" of the rewrite, taken apart.
struct Wiersz
{
    unsigned long Linia = 0;
    std::string Reszta;
};

Wiersz RozbierzWiersz(const std::string &raport)
{
    const std::size_t dwukropek = raport.find(": ");
    if (dwukropek == std::string::npos)
        return {0, raport};
    return {std::stoul(raport.substr(0, dwukropek)), raport.substr(dwukropek + 2)};
}

// The report of a left address in the language of the messages: the
// rewrite's reasons are the catalogue's too.
std::string Przetlumaczony(const PozostawionyAdres &pozostawiony)
{
    return pozostawiony.Adres + ": " + Wstaw(Tr("nie można zakodować: %s"), {Tr(TekstPowodu(pozostawiony.Powod))});
}

// The summaries name the reasons in the order of their Polish phrases.
struct PoTekscie
{
    // The order goes by the Polish phrases even when the messages are English, so the summary
    // lists reasons in the same order in every language.
    bool operator()(PowodZostawienia a, PowodZostawienia b) const
    {
        return std::string_view(TekstPowodu(a)) < std::string_view(TekstPowodu(b));
    }
};

// The run's totals, for its summary line.
struct Sumy
{
    std::size_t Strony = 0, Zmienione = 0, BezZmian = 0, Bledne = 0;
    long long Adresy = 0;
    // Kept in PoTekscie order, so the text summary and the JSON "addresses_left" both list the
    // reasons in that order.
    std::map<PowodZostawienia, std::size_t, PoTekscie> Pozostawione; // by why
    // Counts every left address, so it equals the sum of the per-reason counts in Pozostawione.
    std::size_t WszystkiePozostawione = 0;
};

// Writes one line on the error stream. The six numbers fill the pattern's %s in the order given,
// and the per-reason counts follow in parentheses, as in "(reason one: 2, reason two: 1)". A dry
// run picks the pattern with "would change" wording.
void WypiszSumy(const Sumy &sumy, bool sucho, std::ostream &bledy)
{
    const char *wzor =
        sucho ? Tr("bez zapisu: strony: %s (do zmiany: %s, bez zmian: %s, z błędem: %s), miejsca do zakodowania: %s, "
                   "pozostawione adresy: %s")
              : Tr("strony: %s (zmienione: %s, bez zmian: %s, z błędem: %s), zakodowane miejsca: %s, pozostawione "
                   "adresy: %s");
    bledy << "zaveron-cli: "
          << Wstaw(wzor, {std::to_string(sumy.Strony), std::to_string(sumy.Zmienione), std::to_string(sumy.BezZmian),
                          std::to_string(sumy.Bledne), std::to_string(sumy.Adresy),
                          std::to_string(sumy.WszystkiePozostawione)});
    if (!sumy.Pozostawione.empty()) {
        const char *odstep = " (";
        for (const auto &[powod, ile] : sumy.Pozostawione) {
            bledy << odstep << Tr(TekstPowodu(powod)) << ": " << ile;
            odstep = ", ";
        }
        bledy << ")";
    }
    bledy << "\n";
}

// One JSON report of the run, written page by page.
class RaportJson final
{
public:
    // The opening of the document is written at construction, before any page. Koniec has to be
    // called once at the end to close it.
    explicit RaportJson(std::ostream &wyjscie) : FWyjscie(wyjscie) { FWyjscie << "{\n  \"files\": ["; }

    void Dodaj(const PrzepisanyPlik &plik)
    {
        // FPliki counts the entries written so far; every entry after the first is preceded by a
        // comma.
        FWyjscie << (FPliki++ ? "," : "") << "\n    {\"file\": " << NapisJson(plik.Nazwa)
                 << ", \"changed\": " << plik.ZmienioneOdsylacze;
        if (plik.Blad)
            FWyjscie << ", \"error\": " << NapisJson(*plik.Blad);
        FWyjscie << ", \"notes\": [";
        for (std::size_t i = 0; i < plik.Uwagi.size(); ++i) {
            // Each note "LINE: text" is split so the JSON carries the line as a number.
            const Wiersz wiersz = RozbierzWiersz(plik.Uwagi[i]);
            FWyjscie << (i ? ", " : "") << "{\"line\": " << wiersz.Linia << ", \"text\": " << NapisJson(wiersz.Reszta)
                     << "}";
        }
        FWyjscie << "], \"left\": [";
        for (std::size_t i = 0; i < plik.Pozostawione.size(); ++i) {
            const PozostawionyAdres &pozostawiony = plik.Pozostawione[i];
            FWyjscie << (i ? ", " : "") << "{\"line\": " << pozostawiony.Linia
                     << ", \"address\": " << NapisJson(pozostawiony.Adres)
                     << ", \"reason\": " << NapisJson(NazwaPowodu(pozostawiony.Powod)) << "}";
        }
        FWyjscie << "]}";
    }

    void Koniec(const Sumy &sumy, bool sucho, const std::vector<std::string> &bezStron,
                const std::vector<SkryptStron> &skrypty)
    {
        // With entries written, the closing bracket goes on its own indented line; with none, the
        // list reads "[]".
        FWyjscie << (FPliki ? "\n  " : "") << "],\n  \"folders_without_pages\": [";
        for (std::size_t i = 0; i < bezStron.size(); ++i)
            FWyjscie << (i ? ", " : "") << NapisJson(bezStron[i]);
        FWyjscie << "],\n  \"scripts\": [";
        for (std::size_t i = 0; i < skrypty.size(); ++i) {
            FWyjscie << (i ? ", " : "") << "{\"path\": " << NapisJson(skrypty[i].Sciezka)
                     << ", \"written\": " << (skrypty[i].Zapisany ? "true" : "false") << ", \"integrity\": \""
                     << SkrotSri(SkryptOchrony()) << "\"";
            if (skrypty[i].Blad)
                FWyjscie << ", \"error\": " << NapisJson(*skrypty[i].Blad);
            FWyjscie << "}";
        }
        FWyjscie << "],\n  \"dry_run\": " << (sucho ? "true" : "false") << ",\n  \"pages_read\": " << sumy.Strony
                 << ",\n  \"pages_changed\": " << sumy.Zmienione << ",\n  \"pages_unchanged\": " << sumy.BezZmian
                 << ",\n  \"pages_failed\": " << sumy.Bledne << ",\n  \"places_encoded\": " << sumy.Adresy
                 << ",\n  \"addresses_left\": {";
        const char *odstep = "";
        // Keys follow the map's PoTekscie order, so the object names each reason once.
        for (const auto &[powod, ile] : sumy.Pozostawione) {
            FWyjscie << odstep << NapisJson(NazwaPowodu(powod)) << ": " << ile;
            odstep = ", ";
        }
        FWyjscie << "}\n}\n";
    }

private:
    std::ostream &FWyjscie;
    std::size_t FPliki = 0;
};

// What the pages' file systems could not give, said once per run (at the
// first page it concerns) rather than for each page.
class Ustepstwa final
{
public:
    // One reporter lives for a whole run; each of its flags starts false and turns true at the
    // first report of its kind.
    explicit Ustepstwa(std::ostream &bledy) : FBledy(bledy) {}

    void Zglos(const PrzepisanyPlik &plik, bool sucho)
    {
        // std::exchange sets the flag and returns its old value, so only the first page on such a
        // file system prints this. A dry run gets the wording about what a write would do.
        if (plik.BezZamiany && !std::exchange(FBezZamiany, true))
            FBledy << "zaveron-cli: "
                   << Wstaw(sucho ? Tr("%s: system plików nie zamienia dwóch plików w jednym kroku: zapis zastąpi "
                                       "strony na nim przemianowaniem po sprawdzeniu, więc zapis innego programu "
                                       "między sprawdzeniem a przemianowaniem może przepaść")
                                  : Tr("%s: system plików nie zamienia dwóch plików w jednym kroku: strony na nim są "
                                       "zastępowane przemianowaniem po sprawdzeniu, więc zapis innego programu "
                                       "między sprawdzeniem a przemianowaniem może przepaść"),
                            {plik.Nazwa})
                   << "\n";
        // BezListyAtrybutow holds a system error code, with zero meaning none; BladSystemu turns
        // it into the reason shown.
        if (plik.BezListyAtrybutow != 0 && !std::exchange(FBezListyAtrybutow, true))
            FBledy << "zaveron-cli: "
                   << Wstaw(Tr("%s: system plików nie podaje atrybutów rozszerzonych (%s): strony na nim są "
                               "zapisywane tak, jakby ich nie miały"),
                            {plik.Nazwa, BladSystemu(plik.BezListyAtrybutow).Powod()})
                   << "\n";
        // This warning names no page, only that some page was written this way.
        if (plik.BezDziennika && !std::exchange(FBezDziennika, true))
            FBledy << "zaveron-cli: "
                   << Tr("uwaga: strony w folderach bez prawa zapisu zapisano w miejscu bez dziennika: przerwany zapis "
                         "mógłby zostawić je rozerwane")
                   << "\n";
    }

private:
    std::ostream &FBledy;
    bool FBezZamiany = false, FBezListyAtrybutow = false, FBezDziennika = false;
};

} // namespace

int PrzepiszPliki(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    OpcjePrzepisywaniaStron opcje;
    opcje.Strona.Krok = argumenty.Krok;
    opcje.Strona.SzyfrujTresc = argumenty.SzyfrujTresc;
    opcje.Sucho = argumenty.Sucho;
    opcje.PozaFolder = argumenty.PozaFolder;
    // Without --ziarno the rewrite uses seed 0, so a page rebuilt from the same source comes out
    // the same.
    opcje.Ziarno = argumenty.Ziarno.value_or(0);
    opcje.Strona.Pomin = argumenty.Pomin;
    opcje.Wybor = {argumenty.Uwzglednij, argumenty.Wyklucz};
    opcje.Strona.Ochrona = argumenty.Ochrona;
    // The fallback text, contact page and script path only reach the rewrite with script
    // protection; otherwise they keep their defaults.
    if (argumenty.Ochrona == SposobOchrony::Skrypt) {
        opcje.Strona.TekstZastepczy = argumenty.TekstZastepczy;
        opcje.Strona.StronaKontaktu = argumenty.StronaKontaktu;
        opcje.SciezkaSkryptu = argumenty.SciezkaSkryptu;
    }

    // The report is built only with --format json, because its constructor already writes to the
    // output.
    std::optional<RaportJson> json;
    if (argumenty.Json)
        json.emplace(wyjscie);
    Zestawienie pozostawione;
    Sumy sumy;
    Ustepstwa ustepstwa(bledy);
    bool bezBledow = true;
    std::vector<SkryptStron> skrypty;
    // PrzepiszStrony calls the lambda once per page, fills skrypty with the protection scripts it
    // handled, and returns the folders named in which it found no page.
    const std::vector<std::string> bezStron = PrzepiszStrony(
        argumenty.Pliki, opcje,
        [&](PrzepisanyPlik &&plik) {
            ++sumy.Strony;
            sumy.Adresy += plik.ZmienioneOdsylacze;
            // Exactly one of the three page counters goes up. An error takes precedence, so a
            // failed page with 3 changed places counts as failed, yet its 3 still go into Adresy.
            ++(plik.Blad ? sumy.Bledne : plik.ZmienioneOdsylacze > 0 ? sumy.Zmienione : sumy.BezZmian);
            for (const PozostawionyAdres &pozostawiony : plik.Pozostawione) {
                // The totals count every left address even when JSON or quiet mode prints none of
                // them, so the summary and the report stay complete.
                ++sumy.Pozostawione[pozostawiony.Powod];
                ++sumy.WszystkiePozostawione;
                if (json || argumenty.Cicho)
                    continue;
                // --verbose writes each place at once. Otherwise the places are grouped in the
                // Zestawienie and printed after the last page.
                if (argumenty.Wszystko)
                    bledy << "zaveron-cli: " << plik.Nazwa << ":" << pozostawiony.Linia << ": "
                          << Przetlumaczony(pozostawiony) << "\n";
                else
                    pozostawione.Dodaj(plik.Nazwa, pozostawiony.Linia, Przetlumaczony(pozostawiony));
            }
            ustepstwa.Zglos(plik, argumenty.Sucho);
            // Links left and pages that failed fail the run: said at once.
            for (const std::string &uwaga : plik.Uwagi)
                bledy << "zaveron-cli: " << plik.Nazwa << ":" << uwaga << "\n";
            // The dry run's "FILE: N" line goes to the output only for a page without an error,
            // and not with JSON or --cicho.
            if (plik.Blad)
                bledy << "zaveron-cli: " << plik.Nazwa << ": " << *plik.Blad << "\n";
            else if (argumenty.Sucho && !json && !argumenty.Cicho)
                wyjscie << plik.Nazwa << ": " << plik.ZmienioneOdsylacze << "\n";
            if (json)
                json->Dodaj(plik);
            // When the rewrite hands back a page's new content, such as a page read from standard
            // input, it goes to the output after this page's messages.
            if (plik.Wyjscie)
                wyjscie << *plik.Wyjscie;
            // One page that did not succeed is enough to make the run's status 1.
            bezBledow = bezBledow && plik.Udany();
        },
        &skrypty);
    // Closed after all pages, so the report carries the complete totals, the folders without pages
    // and the scripts.
    if (json)
        json->Koniec(sumy, argumenty.Sucho, bezStron, skrypty);
    if (!pozostawione.Puste()) {
        std::ostringstream lista;
        pozostawione.Wypisz(lista);
        // Each line a message of the program's, as the full list's are.
        std::istringstream wiersze(lista.str());
        for (std::string wiersz; std::getline(wiersze, wiersz);)
            bledy << "zaveron-cli: " << wiersz << "\n";
    }
    ZglosBezStron(bezStron, bledy);
    for (const SkryptStron &skrypt : skrypty) {
        // A script's error is printed and fails the run even with --cicho. Otherwise the wording
        // is chosen in order: dry run, then written, then left unchanged.
        if (skrypt.Blad)
            bledy << "zaveron-cli: " << skrypt.Sciezka << ": " << *skrypt.Blad << "\n";
        else if (!argumenty.Cicho)
            bledy << "zaveron-cli: "
                  << Wstaw(argumenty.Sucho   ? Tr("skrypt ochrony %s: bez zapisu, integrity %s")
                           : skrypt.Zapisany ? Tr("skrypt ochrony %s: zapisany, integrity %s")
                                             : Tr("skrypt ochrony %s: bez zmian, integrity %s"),
                           {skrypt.Sciezka, SkrotSri(SkryptOchrony())})
                  << "\n";
        bezBledow = bezBledow && !skrypt.Blad;
    }
    // --cicho drops only the summary; errors were already written above.
    if (!argumenty.Cicho)
        WypiszSumy(sumy, argumenty.Sucho, bledy);
    // A failure outranks an empty folder: a failed page together with a folder without pages gives
    // 1, not StatusBezStron.
    return !bezBledow ? 1 : !bezStron.empty() ? StatusBezStron : 0;
}
