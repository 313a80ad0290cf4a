#include "cli/SprawdzaniePlikow.h"

#include "coding/Cp1250.h"
#include "pages/SprawdzanieStron.h"

#include <cstdio>

namespace {

// A JSON string; bytes that are no UTF-8 (a file name may hold them)
// become U+FFFD, so that the report always parses.
std::string Json(std::string_view tekst)
{
    std::string wynik = "\"";
    for (std::size_t pos = 0; pos < tekst.size();) {
        const std::size_t od = pos;
        const char32_t znak = CzytajUtf8(tekst, pos);
        if (znak == '"' || znak == '\\') {
            wynik += '\\';
            wynik += static_cast<char>(znak);
        } else if (znak < 0x20) {
            char kod[8];
            std::snprintf(kod, sizeof kod, "\\u%04x", static_cast<unsigned>(znak));
            wynik += kod;
        } else if (znak == 0xFFFD) {
            DopiszUtf8(wynik, znak);
        } else {
            wynik.append(tekst.substr(od, pos - od));
        }
    }
    return wynik + "\"";
}

class RaportJson final
{
public:
    explicit RaportJson(std::ostream &wyjscie) : FWyjscie(wyjscie) {}

    void Dodaj(const SprawdzonyPlik &plik)
    {
        if (plik.Blad)
            FBledy += std::string(FBledy.empty() ? "" : ",") + "\n    {\"file\": " + Json(plik.Nazwa) +
                      ", \"error\": " + Json(*plik.Blad) + "}";
        for (const AdresNaStronie &znaleziony : plik.Adresy) {
            const ZnalezionyAdres &adres = znaleziony.Adres;
            FWyjscie << (FAdresy++ ? "," : "") << "\n    {\"file\": " << Json(plik.Nazwa)
                     << ", \"line\": " << adres.Linia << ", \"column\": " << adres.Kolumna
                     << ", \"address\": " << Json(adres.Adres) << ", \"where\": \""
                     << NazwaMiejsca(znaleziony.Miejsce.Gdzie)
                     << "\", \"fixable\": " << (znaleziony.Miejsce.DoPrzepisania ? "true" : "false")
                     << ", \"decoded\": " << (adres.Zdekodowany ? "true" : "false") << "}";
        }
    }

    void Poczatek() { FWyjscie << "{\n  \"addresses\": ["; }

    void Koniec(std::size_t pliki, std::size_t nieczytelne)
    {
        FWyjscie << (FAdresy ? "\n  " : "") << "],\n  \"errors\": [" << FBledy << (FBledy.empty() ? "" : "\n  ")
                 << "],\n  \"files_checked\": " << pliki << ",\n  \"addresses_found\": " << FAdresy
                 << ",\n  \"files_unreadable\": " << nieczytelne << "\n}\n";
    }

private:
    std::ostream &FWyjscie;
    std::string FBledy;
    std::size_t FAdresy = 0;
};

} // namespace

int SprawdzPliki(const Argumenty &argumenty, std::ostream &wyjscie, std::ostream &bledy)
{
    OpcjeSprawdzania opcje;
    opcje.Dekoduj = argumenty.Dekoduj;
    opcje.PozaFolder = argumenty.PozaFolder;
    opcje.Wybor = {argumenty.Uwzglednij, argumenty.Wyklucz};
    RaportJson json(wyjscie);
    if (argumenty.Json)
        json.Poczatek();
    std::size_t pliki = 0, adresy = 0, nieczytelne = 0;
    SprawdzStrony(argumenty.Pliki, opcje, [&](SprawdzonyPlik &&plik) {
        ++pliki;
        adresy += plik.Adresy.size();
        // A page that was not read has not been shown to be clean.
        if (plik.Blad) {
            ++nieczytelne;
            bledy << "zaveron-cli: " << plik.Nazwa << ": " << *plik.Blad << "\n";
        }
        if (argumenty.Json)
            json.Dodaj(plik);
        else
            for (const AdresNaStronie &znaleziony : plik.Adresy)
                wyjscie << plik.Nazwa << ":" << znaleziony.Adres.Linia << ": " << znaleziony.Adres.Adres << "\n";
    });
    if (argumenty.Json)
        json.Koniec(pliki, nieczytelne);
    bledy << "zaveron-cli: sprawdzone pliki: " << pliki << ", znalezione adresy: " << adresy
          << ", nieczytelne pliki: " << nieczytelne << "\n";
    return nieczytelne ? StatusNieczytelne : adresy ? StatusZnalezione : StatusCzysto;
}
