/*
 * Runs pages in Chromium and reads back what it made of them. ZbadajWChromium writes a harness
 * page that frames each page in an iframe and takes the DOM that Chromium dumps, and CzytajRaport
 * turns the report written by the harness script into WynikBadania. Each field of the report is a
 * comma list of code points, so a ";" or a newline never appears inside a field.
 */
#include "Badanie.h"

#include "Chromium.h"
#include "Teksty.h"
#include "TymczasowyFolder.h"

#include <sstream>
#include <stdexcept>

namespace {

// The harness reports every text as a list of code points, so that the
// dumped DOM carries nothing that its serialisation would escape.
constexpr const char *SkryptBadania = R"(<script>
function kody(s) { return Array.from(s || '').map(function (c) { return c.codePointAt(0); }).join(','); }
window.addEventListener('load', function () {
  var wiersze = [];
  document.querySelectorAll('iframe').forEach(function (ramka, i) {
    var d = ramka.contentDocument;
    if (!d || !d.body) { wiersze.push('B;' + i); return; }
    wiersze.push(['R', i, kody(d.characterSet), kody(d.body.textContent)].join(';'));
    for (var a of d.links) {
      var przypadek = a.closest('[data-case]');
      var obrazy = Array.from(a.querySelectorAll('img')).map(function (o) { return o.getAttribute('src'); });
      wiersze.push(['L', i, kody(przypadek ? przypadek.getAttribute('data-case') : ''),
                    kody(a.getAttribute('href')), kody(a.href), kody(a.textContent),
                    kody(a.outerHTML), kody(obrazy.join('|'))].join(';'));
    }
  });
  document.getElementById('wynik').textContent = wiersze.join('\n');
});
</script>)";

// getline drops a last empty field, so one is added when the text ends with the separator: "R;0;;"
// gives R, 0 and "" from getline, then a fourth "". Empty text gives no parts.
std::vector<std::string> Podziel(const std::string &tekst, char separator)
{
    std::vector<std::string> czesci;
    std::string czesc;
    std::istringstream strumien(tekst);
    while (std::getline(strumien, czesc, separator))
        czesci.push_back(czesc);
    if (!tekst.empty() && tekst.back() == separator)
        czesci.emplace_back();
    return czesci;
}

WynikBadania CzytajRaport(const std::string &dom)
{
    const std::string poczatek = "<pre id=\"wynik\">";
    const std::size_t od = dom.find(poczatek);
    // Searching from npos finds nothing, so a missing start is caught by the check below as well.
    const std::size_t doo = dom.find("</pre>", od);
    if (od == std::string::npos || doo == std::string::npos)
        throw std::runtime_error("the harness page wrote no report");
    WynikBadania wynik;
    for (const std::string &wiersz : Podziel(dom.substr(od + poczatek.size(), doo - od - poczatek.size()), '\n')) {
        const std::vector<std::string> pola = Podziel(wiersz, ';');
        // Field counts are fixed because fields hold no ";"; a "B" row, written for a frame with
        // no document or body, ends in the throw below.
        if (pola.size() == 4 && pola[0] == "R") {
            wynik.Strony.push_back({Utf8ZKodow(pola[2]), Utf8ZKodow(pola[3])});
        } else if (pola.size() == 8 && pola[0] == "L") {
            wynik.Odnosniki.push_back({std::stoul(pola[1]), Utf8ZKodow(pola[2]), Utf8ZKodow(pola[3]),
                                       Utf8ZKodow(pola[4]), Utf8ZKodow(pola[5]), Utf8ZKodow(pola[6]),
                                       Utf8ZKodow(pola[7])});
        } else {
            throw std::runtime_error("the harness could not read a framed page: " + wiersz);
        }
    }
    return wynik;
}

} // namespace

WynikBadania ZbadajWChromium(const std::string &folder, const std::vector<std::string> &strony)
{
    std::string badanie = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n";
    for (const std::string &strona : strony)
        badanie += "<iframe src=\"file://" + strona + "\"></iframe>\n";
    badanie += "<pre id=\"wynik\"></pre>\n" + std::string(SkryptBadania) + "</body></html>\n";
    // The folder is joined without a separator, so it must end with one.
    const std::string plik = folder + "badanie.htm";
    Zapisz(plik, badanie);
    WynikBadania wynik = CzytajRaport(ZrzutDomZChromium(plik));
    // Each reported frame gives one R row, so fewer rows than pages means frames went unreported.
    if (wynik.Strony.size() != strony.size())
        throw std::runtime_error("the browser reported " + std::to_string(wynik.Strony.size()) + " of " +
                                 std::to_string(strony.size()) + " pages");
    return wynik;
}
