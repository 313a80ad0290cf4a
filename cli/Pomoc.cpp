#include "cli/Pomoc.h"

#include "coding/Cp1250.h"
#include "coding/Program.h"

std::string TekstPomocy()
{
    return R"(Użycie:
  zaveron-cli --adres ADRES [--tekst TEKST] [--temat TEMAT] [--krok N]
              [--iso] [--szyfruj-tresc] [--javascript] [--utf8] [--ziarno N]
  zaveron-cli --przepisz [--krok N] [--szyfruj-tresc] [--sucho] [--ziarno N]
              [--pomin WZORZEC]...
              PLIK|FOLDER|-...
  zaveron-cli --sprawdz PLIK|FOLDER|-...

Wypisuje odsyłacz mailto, w którym co N-ty znak adresu jest zapisany jako
numeryczne odwołanie znakowe HTML, tak że zbieracze adresów go nie poznają.

  --adres ADRES     adres e-mail (wymagany)
  --tekst TEKST     tekst odsyłacza (domyślnie „Napisz do mnie”)
  --temat TEMAT     temat wiadomości (domyślnie bez tematu)
  --krok N          co który znak kodować, 1..10; 0 losuje krok (domyślnie 4)
  --iso             polskie litery tekstu, adresu i tematu w ISO-8859-2
  --szyfruj-tresc   koduj także tekst odsyłacza
  --javascript      wstaw odsyłacz przez document.write
  --utf8            wypisz kod w UTF-8 (bez tej opcji: Windows-1250)
  --ziarno N        ziarno losowania kroków (0..4294967295): te same bajty
                    przy każdym uruchomieniu
  --help            ten opis
  --version         wersja programu

Strony (UTF-8, Windows-1250 lub ISO-8859-2, wg BOM lub znacznika meta):
  --przepisz        koduje na nowo adres każdego odsyłacza mailto: w podanych
                    plikach (z --szyfruj-tresc także jego tekst, gdy jest
                    samym tekstem); reszta pliku zostaje bajt w bajt
                    Koduje też adresy z pól to, cc, bcc odsyłacza i kolejne
                    po przecinku, w area href i form action, adresy w
                    tekście strony, w atrybutach title, alt, aria-label,
                    data-* i content (meta) oraz w napisach JSON-LD (\u0040).
                    Adresów w skryptach, stylach, komentarzach i w polach
                    subject i body nie da się ukryć: wypisuje je jako
                    „PLIK:WIERSZ: ADRES: powód” (kod wyjścia bez zmian).
                    Pomija element z atrybutem data-zaveron="pomin" i jego
                    zawartość oraz wszystko między komentarzami
                    <!-- zaveron:wylacz --> i <!-- zaveron:wlacz -->.
  --pomin WZORZEC   nie koduje adresów pasujących do wzorca powłoki (np.
                    '*@example.com', bez względu na wielkość liter);
                    można podać wiele razy
  --sucho           nic nie zapisuje, wypisuje „PLIK: N” - ile odsyłaczy
                    by się zmieniło (odsyłaczy i innych miejsc)
  --sprawdz         wypisuje „PLIK:WIERSZ: ADRES” dla każdego adresu, który
                    zbieracz wziąłby z surowych bajtów strony
  FOLDER            strony .html, .htm i .xhtml w folderze i jego podfolderach,
                    w kolejności nazw; dowiązania do folderów są pomijane
  -                 jedna strona ze standardowego wejścia, przepisana na
                    standardowe wyjście (komunikaty na standardowe wyjście
                    błędów)

Argumenty podaje się w UTF-8. Kod wyjścia: 0 gdy się udało, 2 przy błędnym
wywołaniu, 1 gdy plik lub odsyłacz się nie udał, --sprawdz znalazł adres
albo nie dało się zapisać wyjścia.
)";
}

std::string TekstWersji()
{
    return std::string("zaveron-cli (") + TytulAplikacji + ") " + WersjaProgramu + "\n" +
           Cp1250NaUtf8(NotaPrawAutorskich) + "\n";
}
