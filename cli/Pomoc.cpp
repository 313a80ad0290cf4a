#include "cli/Pomoc.h"

#include "coding/Cp1250.h"
#include "coding/Program.h"

std::string TekstPomocy()
{
    return R"(Użycie:
  zaveron-cli --adres ADRES [--tekst TEKST] [--temat TEMAT] [--krok N]
              [--iso] [--szyfruj-tresc] [--javascript] [--utf8]

Wypisuje odsyłacz mailto, w którym co N-ty znak adresu jest zapisany jako
numeryczne odwołanie znakowe HTML, tak że zbieracze adresów go nie poznają.

  --adres ADRES     adres e-mail (wymagany)
  --tekst TEKST     tekst odsyłacza (domyślnie „Napisz do mnie”)
  --temat TEMAT     temat wiadomości (domyślnie bez tematu)
  --krok N          co który znak kodować, 1..10; 0 losuje krok (domyślnie 4)
  --iso             polskie litery tekstu odsyłacza w ISO-8859-2
  --szyfruj-tresc   koduj także tekst odsyłacza
  --javascript      wstaw odsyłacz przez document.write
  --utf8            wypisz kod w UTF-8 (bez tej opcji: Windows-1250)
  --help            ten opis
  --version         wersja programu

Argumenty podaje się w UTF-8. Kod wyjścia: 0 gdy się udało,
2 przy błędnym wywołaniu, 1 przy błędzie zapisu.
)";
}

std::string TekstWersji()
{
    return std::string("zaveron-cli (") + TytulAplikacji + ") " + WersjaProgramu + "\n" +
           Cp1250NaUtf8(NotaPrawAutorskich) + "\n";
}
