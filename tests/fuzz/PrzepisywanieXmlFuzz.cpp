// The rewrite of XML documents on a document of any bytes, checked by its
// properties: the same fixed step again changes nothing; the pieces of the
// document, the characters its text and attribute values decode to, and
// every other byte stay; and the check finds afterwards what it called not
// fixable before, what the rewrite reported as left among it.

#include "pages/PrzepisywanieXml.h"
#include "pages/SprawdzanieStron.h"

#include "DwaPrzebiegi.h"
#include "ZdekodowanyXml.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dane, std::size_t rozmiar)
{
    FuzzedDataProvider dostawca(dane, rozmiar);
    const OpcjePrzepisywania opcje{dostawca.ConsumeIntegralInRange(1, 10), false, {}};
    const std::string dokument = dostawca.ConsumeRemainingBytesAsString();

    WynikPrzepisania pierwszy;
    const std::optional<std::string> przepisany =
        DwaPrzebiegi(PrzepiszXml, RozpoznajZestawXml, dokument, opcje, pierwszy);
    if (!przepisany)
        return 0;
    const std::string &nowy = *przepisany;
    const ZestawStrony zestaw = RozpoznajZestawXml(dokument);
    if (ZdekodowanyXml(dokument, zestaw.Zestaw) != ZdekodowanyXml(nowy, zestaw.Zestaw))
        Blad("the rewritten document means something else");

    // The rewrite takes away exactly what the check calls fixable, and
    // reports what it leaves (but where it is switched off).
    const auto niepoprawione = [](const std::string &tresc, bool tylkoNiepoprawialne) {
        SprawdzonyPlik plik;
        SprawdzXml(tresc, false, plik);
        std::vector<std::string> adresy;
        for (const AdresNaStronie &znaleziony : plik.Adresy)
            if (!tylkoNiepoprawialne || !znaleziony.Miejsce.DoPrzepisania)
                adresy.push_back(std::to_string(znaleziony.Adres.Linia) + ": " + znaleziony.Adres.Adres);
        return adresy;
    };
    const std::vector<std::string> po = niepoprawione(nowy, false);
    if (po != niepoprawione(dokument, true))
        Blad("the check finds after the rewrite other addresses than it called not fixable before");
    std::size_t znaleziony = 0;
    for (const PozostawionyAdres &pozostawiony : pierwszy.Pozostawione) {
        const std::string adres = std::to_string(pozostawiony.Linia) + ": " + pozostawiony.Adres;
        while (znaleziony < po.size() && po[znaleziony] != adres)
            ++znaleziony;
        if (znaleziony++ == po.size())
            Blad("the rewrite reports an address the check does not find");
    }
    return 0;
}
