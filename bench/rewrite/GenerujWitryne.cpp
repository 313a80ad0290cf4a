// Writes a site for the rewrite benchmark: N UTF-8 pages of about the given
// size, each with a few mailto links among paragraphs, a list and a table.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {

// The word pool includes Polish letters, so pages carry multi-byte UTF-8 characters.
const char *const Slowa[] = {"strona", "kontakt", "zażółć",  "gęślą",  "jaźń",   "napisz",  "do",
                             "mnie",   "w",       "sprawie", "oferty", "cennik", "godziny", "otwarcia",
                             "dojazd", "i",       "oraz",    "Łódź",   "Kraków"};

std::string Zdanie(std::mt19937 &los, int slowa)
{
    std::string zdanie;
    for (int i = 0; i < slowa; ++i)
        zdanie += std::string(i ? " " : "") + Slowa[los() % std::size(Slowa)];
    return zdanie + ".";
}

std::string Strona(std::mt19937 &los, int numer, std::size_t rozmiar)
{
    std::string strona = "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">\n<title>Strona " +
                         std::to_string(numer) +
                         "</title>\n<link rel=\"stylesheet\" href=\"styl.css\"></head>\n<body>\n"
                         "<nav><a href=\"index.html\">Start</a> <a href=\"kontakt.html\">Kontakt</a></nav>\n";
    // Each page gets 3 to 5 links.
    const int odsylaczy = 3 + static_cast<int>(los() % 3);
    // Links are spaced evenly. For example, rozmiar 10000 with 4 links gives co 2000, so links
    // follow once the page passes 2000, 4000, 6000 and 8000 bytes.
    const std::size_t co = rozmiar / static_cast<std::size_t>(odsylaczy + 1);
    int wstawione = 0;
    // The page ends up to one paragraph, table and link past rozmiar.
    while (strona.size() < rozmiar) {
        strona +=
            "<p class=\"tresc\">" + Zdanie(los, 12) + " <b>" + Zdanie(los, 3) + "</b> " + Zdanie(los, 10) + "</p>\n";
        if (los() % 6 == 0)
            strona += "<table><tr><td>" + Zdanie(los, 2) + "</td><td>" + Zdanie(los, 2) + "</td></tr></table>\n";
        // At most one link goes in per paragraph. If paragraphs are longer than co, the loop can
        // end with fewer links than odsylaczy.
        if (wstawione < odsylaczy && strona.size() > co * static_cast<std::size_t>(wstawione + 1)) {
            // The domain depends only on the page number modulo 50, so pages 0 and 50 share a
            // domain.
            const std::string adres =
                "osoba" + std::to_string(los() % 100) + "@firma" + std::to_string(numer % 50) + ".pl";
            strona +=
                "<p>Pisz: <a href=\"mailto:" + adres + "?subject=Pytanie\" class=\"poczta\">" + adres + "</a></p>\n";
            ++wstawione;
        }
    }
    // The commented-out mailto and the script tag come after the last paragraph of every page.
    strona += "<!-- mailto:stary@firma.pl -->\n<script>var s = 1;</script>\n</body></html>\n";
    return strona;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " FOLDER PAGES BYTES\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // std::stoi and std::stoul throw on text that is not a number.
    const int stron = std::stoi(argv[2]);
    const std::size_t rozmiar = std::stoul(argv[3]);
    // The fixed seed means the same arguments produce the same site.
    std::mt19937 los(12345);
    for (int numer = 0; numer < stron; ++numer) {
        // Puts 500 pages in each subfolder: dzial0 holds pages 0–499, dzial1 holds 500–999, and so
        // on.
        const std::filesystem::path podfolder = folder / ("dzial" + std::to_string(numer / 500));
        std::filesystem::create_directories(podfolder);
        // Binary mode writes "\n" as is. The temporary stream closes at the end of the statement.
        std::ofstream(podfolder / ("strona" + std::to_string(numer) + ".html"), std::ios::binary)
            << Strona(los, numer, rozmiar);
    }
    return 0;
}
