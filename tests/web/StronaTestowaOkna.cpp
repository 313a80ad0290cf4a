// The window's test page for the web page's tests: the code's bytes from
// standard input, the options as arguments (ISO, text, JavaScript: 0 or 1;
// the step), the page written by ZapiszStroneTestowa as Testuj writes it,
// and its bytes on standard output.

#include "coding/Program.h"
#include "files/StronaTestowa.h"

#include "TymczasowyFolder.h"

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr << "usage: StronaTestowaOkna ISO TRESC JAVA KROK < KOD\n";
        return 2;
    }
    DaneStronyTestowej dane;
    dane.KonwertujDoISO = std::string(argv[1]) == "1";
    dane.SzyfrujTresc = std::string(argv[2]) == "1";
    dane.UzywajJavaScriptu = std::string(argv[3]) == "1";
    dane.Krok = std::atoi(argv[4]);
    dane.Tytul = TytulAplikacji;
    dane.Kod.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    TymczasowyFolder folder;
    const ZapisanaStrona strona = ZapiszStroneTestowa(ZbudujStroneTestowa(dane), folder.Sciezka());
    std::cout << Czytaj(strona.Sciezka) << std::flush;
    return 0;
}
