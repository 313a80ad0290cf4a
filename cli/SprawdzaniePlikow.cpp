/*
 * Runs the check over the named pages and reports each address found, either as text lines or as
 * one JSON object built by RaportJson. SprawdzStrony calls the lambda once per page. The lambda
 * adds to the counters and writes read failures and missing-script warnings to the error stream
 * straight away. Text lines go out at once when Wszystko is set, otherwise through Zestawienie,
 * which groups them. The exit status is chosen from the counts only after every page has been
 * seen.
 */
#include "cli/SprawdzaniePlikow.h"

#include "cli/BezStron.h"
#include "cli/Jezyk.h"
#include "cli/NapisJson.h"
#include "cli/Zestawienie.h"
#include "coding/OchronaSkryptem.h"
#include "coding/Tlumaczenie.h"
#include "files/Deskryptor.h"

#include "witryny/SprawdzanieWitryny.h"

#include <utility>

namespace {

// Why a page with protected elements fails the check.
std::string PowodBezSkryptu(const SprawdzonyPlik &plik, std::string_view nazwaSkryptu)
{
    // The count of protected elements and the script's name fill the two %s in that order.
    return Wstaw(Tr("elementy chronione skryptem: %s, ale żaden element script nie wczytuje %s; bez niego nie "
                    "odsłonią odsyłaczy"),
                 {std::to_string(plik.ChronioneSkryptem), nazwaSkryptu});
}

// Streams the "addresses" array while pages arrive but keeps the "errors" entries in FBledy,
// because that array follows the addresses in the object and can only be written at Koniec;
// Poczatek must come before any Dodaj and Koniec last.
class RaportJson final
{
public:
    // Only a reference to the stream is kept, so the stream must outlive the report.
    RaportJson(std::ostream &wyjscie, std::string nazwaSkryptu)
        : FWyjscie(wyjscie), FNazwaSkryptu(std::move(nazwaSkryptu))
    {
    }

    void Dodaj(const SprawdzonyPlik &plik)
    {
        // One error entry per page that failed or lacks the script; when both hold, the read error
        // is the one reported, and the comma goes only before entries after the first.
        if (plik.Blad || plik.BezSkryptu)
            FBledy += std::string(FBledy.empty() ? "" : ",") + "\n    {\"file\": " + NapisJson(plik.Nazwa) +
                      ", \"error\": " + NapisJson(plik.Blad ? *plik.Blad : PowodBezSkryptu(plik, FNazwaSkryptu)) + "}";
        for (const AdresNaStronie &znaleziony : plik.Adresy) {
            const ZnalezionyAdres &adres = znaleziony.Adres;
            // FAdresy is zero only for the first address, so a comma precedes each later one; it
            // ends as the count of addresses written, reported as addresses_found.
            FWyjscie << (FAdresy++ ? "," : "") << "\n    {\"file\": " << NapisJson(plik.Nazwa)
                     << ", \"line\": " << adres.Linia << ", \"column\": " << adres.Kolumna
                     << ", \"address\": " << NapisJson(adres.Adres) << ", \"where\": \""
                     << NazwaMiejsca(znaleziony.Miejsce.Gdzie)
                     << "\", \"fixable\": " << (znaleziony.Miejsce.DoPrzepisania ? "true" : "false")
                     << ", \"decoded\": " << (adres.Zdekodowany ? "true" : "false") << "}";
        }
    }

    void Poczatek() { FWyjscie << "{\n  \"addresses\": ["; }

    void Koniec(std::size_t pliki, std::size_t nieczytelne, std::size_t pominiete,
                const std::vector<std::string> &bezStron, std::size_t chronione, std::size_t bezSkryptu)
    {
        // The closing bracket gets its own indented line only when the array has entries, so an
        // empty array is written as "[]".
        FWyjscie << (FAdresy ? "\n  " : "") << "],\n  \"errors\": [" << FBledy << (FBledy.empty() ? "" : "\n  ")
                 << "],\n  \"folders_without_pages\": [";
        for (std::size_t i = 0; i < bezStron.size(); ++i)
            FWyjscie << (i ? ", " : "") << NapisJson(bezStron[i]);
        FWyjscie << "],\n  \"files_checked\": " << pliki << ",\n  \"addresses_found\": " << FAdresy
                 << ",\n  \"places_skipped\": " << pominiete << ",\n  \"files_unreadable\": " << nieczytelne
                 << ",\n  \"protected_by_script\": " << chronione << ",\n  \"pages_without_script\": " << bezSkryptu
                 << "\n}\n";
    }

private:
    std::ostream &FWyjscie;
    std::string FNazwaSkryptu;
    // Error entries already joined with commas, waiting for Koniec.
    std::string FBledy;
    std::size_t FAdresy = 0;
};

// Why an address was found where it was, and what --przepisz does with it
// at the level asked.
std::string Powod(const AdresNaStronie &znaleziony, bool skrypt)
{
    // Indexed by the MiejsceAdresu value, so these six names must follow that enum's order.
    const char *const Miejsca[] = {Tr("adres URL"), Tr("tekst"), Tr("znacznik"),
                                   Tr("skrypt"),    Tr("styl"),  Tr("komentarz")};
    const OpisMiejsca &miejsce = znaleziony.Miejsce;
    // What the rewrite writes of a tag is an attribute's value, of a script a JSON-LD string.
    // A place the script level leaves with references is one the rewrite writes.
    const bool piszacy = miejsce.DoPrzepisania || znaleziony.PowodOchrony.has_value();
    // A place the rewrite writes is named by what is written: a script place as a JSON-LD string,
    // an attribute place as an attribute; other places keep their general name.
    std::string powod = !piszacy                                  ? Miejsca[static_cast<int>(miejsce.Gdzie)]
                        : miejsce.Gdzie == MiejsceAdresu::Skrypt  ? Tr("napis JSON-LD")
                        : miejsce.Gdzie == MiejsceAdresu::Atrybut ? Tr("atrybut")
                                                                  : Miejsca[static_cast<int>(miejsce.Gdzie)];
    if (znaleziony.Adres.Zdekodowany)
        powod += Tr(" (po rozwinięciu odwołań)");
    // A protection reason wins over DoPrzepisania: the address stays visible to this harvester
    // even at the script level.
    if (znaleziony.PowodOchrony.has_value())
        return powod + Wstaw(Tr("; --przepisz --ochrona skrypt nie ukryje go przed tym zbieraczem (%s)"),
                             {Tr(TekstPowodu(*znaleziony.PowodOchrony))});
    // At the script level a rewritable place is hidden; at other levels it is encoded, and a place
    // the rewrite does not write is left visible.
    if (skrypt && miejsce.DoPrzepisania)
        return powod + Tr("; --przepisz --ochrona skrypt go ukryje");
    return powod + (miejsce.DoPrzepisania ? Tr("; --przepisz go zakoduje") : Tr("; --przepisz go nie ukryje"));
}

} // namespace

int SprawdzPliki(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    OpcjeSprawdzania opcje;
    opcje.Dekoduj = argumenty.Dekoduj;
    const bool skrypt = argumenty.Ochrona == SposobOchrony::Skrypt;
    opcje.Ochrona = argumenty.Ochrona;
    opcje.PozaFolder = argumenty.PozaFolder;
    opcje.Wybor = {argumenty.Uwzglednij, argumenty.Wyklucz};
    opcje.Pomin = argumenty.Pomin;
    // Only the file-name part of the path is kept; without a path, the name OpcjeSprawdzania
    // already holds stays.
    if (argumenty.SciezkaSkryptu)
        opcje.NazwaSkryptu = NazwaPliku(*argumenty.SciezkaSkryptu);
    RaportJson json(wyjscie, opcje.NazwaSkryptu);
    if (argumenty.Json)
        json.Poczatek();
    Zestawienie zestawienie;
    std::size_t pliki = 0, adresy = 0, nieczytelne = 0, pominiete = 0, chronione = 0, bezSkryptu = 0;
    // The returned list names the folders that held no page; it feeds both the JSON report and the
    // exit status.
    const std::vector<std::string> bezStron = SprawdzStrony(argumenty.Pliki, opcje, [&](SprawdzonyPlik &&plik) {
        ++pliki;
        adresy += plik.Adresy.size();
        pominiete += plik.Pominiete;
        // A page that was not read has not been shown to be clean.
        if (plik.Blad) {
            ++nieczytelne;
            bledy << "zaveron-cli: " << plik.Nazwa << ": " << *plik.Blad << "\n";
        }
        // Protected elements are counted even on pages that also failed to read.
        chronione += plik.ChronioneSkryptem;
        if (plik.BezSkryptu) {
            ++bezSkryptu;
            bledy << "zaveron-cli: " << plik.Nazwa << ": " << PowodBezSkryptu(plik, opcje.NazwaSkryptu) << "\n";
        }
        // With JSON the page's addresses go only into the report, and returning here skips the
        // text output.
        if (argumenty.Json)
            return json.Dodaj(plik);
        for (const AdresNaStronie &znaleziony : plik.Adresy) {
            const std::string tresc = znaleziony.Adres.Adres + ": " + Powod(znaleziony, skrypt);
            // Each text is "ADDRESS: reason". With Wszystko every place is printed at once;
            // otherwise identical texts on several pages become one line.
            if (argumenty.Wszystko)
                wyjscie << plik.Nazwa << ":" << znaleziony.Adres.Linia << ": " << tresc << "\n";
            else
                zestawienie.Dodaj(plik.Nazwa, znaleziony.Adres.Linia, tresc);
        }
    });
    // Koniec is called only after SprawdzStrony returns, so every count is final.
    if (argumenty.Json)
        json.Koniec(pliki, nieczytelne, pominiete, bezStron, chronione, bezSkryptu);
    // With JSON nothing was added, so this writes nothing.
    zestawienie.Wypisz(wyjscie);
    ZglosBezStron(bezStron, bledy);
    if (!argumenty.Cicho)
        bledy << "zaveron-cli: "
              << Wstaw(Tr("sprawdzone pliki: %s, znalezione adresy: %s, pominięte miejsca: %s, nieczytelne pliki: %s"),
                       {std::to_string(pliki), std::to_string(adresy), std::to_string(pominiete),
                        std::to_string(nieczytelne)})
              << "\n";
    if (!argumenty.Cicho && chronione > 0)
        bledy << "zaveron-cli: "
              << Wstaw(Tr("elementy chronione skryptem: %s, strony bez skryptu: %s"),
                       {std::to_string(chronione), std::to_string(bezSkryptu)})
              << "\n";
    // An unreadable page outranks everything, then folders without pages, then found addresses or
    // pages lacking the script; for example, 2 addresses plus one unreadable page gives
    // StatusNieczytelne.
    return nieczytelne            ? StatusNieczytelne
           : !bezStron.empty()    ? StatusBezStron
           : adresy || bezSkryptu ? StatusZnalezione
                                  : StatusCzysto;
}
