/*
 * Builds the usage and version texts. Each Polish text is handed whole to Tr, so the Polish
 * literal is itself the key under which the translator looks up the English, as Jezyk.h describes.
 */
#include "cli/Pomoc.h"

#include "cli/Jezyk.h"
#include "coding/Program.h"

// The text's options, their defaults and the exit statuses are meant to agree with the option
// table in Opcje.h and with what the code does.
std::string TekstPomocy()
{
    // The whole raw string is one message id. Changing any character, a space or a line break
    // included, makes the lookup miss, and the reader sees the Polish text until the English
    // catalogue gets the new id. The defaults named here agree with Argumenty: a step of 4, the
    // references protection and UTF-8. The seed range 0..4294967295 is that of std::uint32_t, and
    // a rewrite without a seed uses 0, as PrzepiszPliki does with value_or(0). The paragraph of
    // English names lists the table's non-empty aliases, so options with no alias, such as --iso,
    // --cc, --format and --verbose, are not in it. Exit status 2 is the one BladUzycia ends with,
    // and 4 is StatusBezStron.
    return Tr(R"(Użycie:
  zaveron-cli --adres ADRES [--tekst TEKST] [--temat TEMAT] [--krok N]
              [--iso] [--szyfruj-tresc] [--javascript] [--utf8] [--ziarno N]
              [--cp1250] [--scisle] [--cc ADRESY] [--bcc ADRESY]
              [--tresc-listu TEKST] [--ochrona odwolania|skrypt]
              [--tekst-zastepczy TEKST] [--strona-kontaktu URL]
              [--skrypt PLIK] [--cicho]
  zaveron-cli --przepisz [--krok N] [--szyfruj-tresc] [--sucho] [--ziarno N]
              [--pomin WZORZEC]... [--poza-folder] [--uwzglednij WZORZEC]...
              [--wyklucz WZORZEC]... [--format tekst|json]
              [--ochrona odwolania|skrypt] [--tekst-zastepczy TEKST]
              [--strona-kontaktu URL] [--skrypt PLIK]
              [--verbose|--cicho] PLIK|FOLDER|-...
  zaveron-cli --sprawdz [--dekoduj] [--ochrona odwolania|skrypt]
              [--pomin WZORZEC]... [--poza-folder] [--uwzglednij WZORZEC]...
              [--wyklucz WZORZEC]... [--skrypt PLIK] [--format tekst|json]
              [--verbose|--cicho] PLIK|FOLDER|-...
  zaveron-cli -h|--help
  zaveron-cli -V|--version

Wypisuje odsyłacz mailto, w którym co N-ty znak adresu jest zapisany jako
numeryczne odwołanie znakowe HTML, tak że zbieracze adresów go nie poznają.

  --adres ADRES     adres e-mail (wymagany)
  --tekst TEKST     tekst odsyłacza (domyślnie „Napisz do mnie”)
  --temat TEMAT     temat wiadomości (domyślnie bez tematu)
  --krok N          co który znak kodować, 1..10; 0 losuje krok (domyślnie 4)
  --iso             kod w ISO-8859-2 (polskie litery tekstu, adresu i tematu)
  --szyfruj-tresc   koduj także tekst odsyłacza
  --javascript      wstaw odsyłacz przez document.write
  --utf8            kod w UTF-8 (domyślnie): każdy znak Unicode, odwołania
                    liczą znaki, nie bajty
  --cp1250          kod w Windows-1250, bajt w bajt jak z okna programu
  --scisle          kod zgodny ze standardami (dla walidatorów): href
                    w cudzysłowie, „;” po każdym odwołaniu, spacje tematu
                    jako %20 zamiast &nbsp;
  --cc ADRESY       kopia (adresy po przecinku, zakodowane jak adres)
  --bcc ADRESY      ukryta kopia
  --tresc-listu TEKST
                    treść listu (zapisana kodami %XX)
  --ochrona odwolania|skrypt
                    odwolania (domyślnie): adres odwołaniami znakowymi;
                    skrypt: na stronie nie ma adresu w żadnej postaci,
                    odsyłacz składa skrypt zaveron.js dopiero, gdy
                    użytkownik do niego dotrze (wskaźnik, fokus, dotyk,
                    kliknięcie); bez skryptów widać tekst odsyłacza, a
                    gdy ten zawiera adres: tekst zastępczy
  --tekst-zastepczy TEKST
                    z --ochrona skrypt: tekst w miejsce tekstu z adresem
                    (domyślnie z --adres „Napisz e-mail”, z --przepisz
                    słowa odsyłacza bez adresu albo tekst w języku strony)
  --strona-kontaktu URL
                    z --ochrona skrypt: dokąd odsyłacz prowadzi bez skryptu
  --skrypt PLIK     z --ochrona skrypt: gdzie zapisać skrypt (nie przez
                    dowiązanie symboliczne); z --adres bez tej opcji nic nie
                    zapisuje, z --przepisz domyślnie zaveron.js w każdym
                    podanym folderze (przy pliku: obok niego); z --adres
                    znacznik <script> z wartością integrity do wstawienia na
                    stronach idzie na standardowe wyjście błędów; z --sprawdz
                    nazwa skryptu, który wczytuje każda strona z elementami
                    chronionymi (bez tej opcji zaveron.js)
  --ziarno N        ziarno losowania kroków (0..4294967295): te same bajty
                    przy każdym uruchomieniu; z --przepisz krok zależy od
                    ziarna (bez niego 0), adresu i tego, który raz stoi na
                    stronie, więc przebudowana strona wychodzi taka sama
  -h, --help        ten opis
  -V, --version     wersja programu i licencja

Strony (zestaw znaków wg BOM lub znacznika meta: UTF-8 i każdy, w którym bajt
ASCII jest zawsze znakiem ASCII: ISO-8859-*, Windows-125x, KOI8-R, KOI8-U,
US-ASCII, EUC-JP...; litery spoza ASCII czyta w UTF-8, Windows-1250 i
ISO-8859-2, w pozostałych zostawia ich bajty; stronę w Shift_JIS, Big5, GBK,
gb18030, EUC-KR, ISO-2022-JP lub nieznanym zestawie zgłasza i zostawia):
  --przepisz        koduje na nowo adres każdego odsyłacza mailto: w podanych
                    plikach (z --szyfruj-tresc także jego tekst, gdy jest
                    samym tekstem); reszta pliku zostaje bajt w bajt,
                    także adresy już zakodowane tak, że zbieracz ich nie
                    weźmie (jak przy --sprawdz): drugi przebieg nic nie
                    zapisuje
                    Tam, gdzie parser HTML czyta odwołania znakowe, zapisuje
                    adres odwołaniami (każde kończy „;”): w wartości każdego
                    atrybutu (także w svg i math, także w polach subject i
                    body) i w tekście, który parser dekoduje (także title,
                    textarea, noscript); w napisach JSON-LD jako \u0040.
                    Adresów w skryptach, stylach, komentarzach, CDATA, xmp,
                    plaintext, noembed, noframes, iframe i w nazwach
                    znaczników i atrybutów nie da się ukryć: wypisuje je jako
                    „PLIK:WIERSZ: ADRES: powód” (kod wyjścia bez zmian).
                    Pomija element z atrybutem data-zaveron="pomin" i jego
                    zawartość oraz wszystko między komentarzami
                    <!-- zaveron:wylacz --> i <!-- zaveron:wlacz -->.
                    Pliki .xml, .rss i .atom (kanały RSS i Atom) czyta
                    według reguł XML (zestaw znaków z deklaracji XML) i
                    koduje adresy w tekście i wartościach atrybutów
                    odwołaniami &#NN;, także w opisach z HTML w &lt;...&gt;;
                    adresy w sekcjach CDATA, komentarzach, instrukcjach
                    przetwarzania, DOCTYPE i znacznikach wypisuje jak wyżej.
                    Adres, który zostaje na wielu stronach z tego samego
                    powodu, wypisuje raz: z liczbą stron i kilkoma z nich
                    (wszystkie: --verbose); błędy wypisuje od razu, na
                    końcu podsumowanie: strony (zmienione, bez zmian,
                    z błędem), zakodowane miejsca, pozostawione adresy według
                    powodu.
  --pomin WZORZEC   nie koduje adresów pasujących do wzorca powłoki (np.
                    '*@example.com'; „?” to jeden znak, także „ł”; bez
                    względu na wielkość liter, także „Ł”); można podać
                    wiele razy; z --sprawdz nie zgłasza takich adresów
  --sucho           nic nie zapisuje, wypisuje „PLIK: N” - ile odsyłaczy
                    by się zmieniło (odsyłaczy i innych miejsc)
  --sprawdz         wypisuje „PLIK:WIERSZ: ADRES: MIEJSCE; co zrobi
                    --przepisz” dla każdego adresu, który zbieracz wziąłby
                    z surowych bajtów strony (także litery spoza ASCII
                    i %40 w adresach URL; nie nazwy plików jak
                    logo@2x.png), potem podsumowanie na standardowe
                    wyjście błędów; pomija to, co pomija --przepisz
                    (data-zaveron="pomin", komentarze zaveron:wylacz
                    i zaveron:wlacz, wzorce --pomin) i podaje, ile miejsc
                    pominął; adres z tego samego miejsca na wielu stronach
                    wypisuje raz, z liczbą stron
  --dekoduj         z --sprawdz: także adresy, które zbieracz znajdzie po
                    rozwinięciu odwołań znakowych, ucieczek w napisach JSON
                    i JavaScript (\u0040, \x40, \100) i kodów %XX;
                    odwołania zatrzymują tylko proste zbieracze; z --ochrona
                    skrypt mówi, których z nich --przepisz --ochrona skrypt
                    nie ukryje (ikona w odsyłaczu, atrybut, JSON-LD)
  --format json     jeden raport JSON na standardowe wyjście; z --sprawdz:
                    plik, wiersz, kolumna, adres, miejsce, czy --przepisz
                    go poprawi; z --przepisz: każda strona, jej uwagi
                    i pozostawione adresy, sumy
  --verbose         każde miejsce w osobnym wierszu, bez łączenia stron
  --cicho           tylko błędy: bez pozostawionych adresów, wierszy
                    --sucho i podsumowania (z --adres: bez znacznika
                    <script>)
  FOLDER            strony .html, .htm i .xhtml oraz kanały index.xml,
                    feed.xml, atom.xml, rss.xml, *.rss i *.atom w folderze
                    i jego podfolderach, w kolejności nazw; dowiązania do
                    folderów są pomijane
  --uwzglednij WZORZEC
                    w folderze bierze dokładnie pliki pasujące do jednego
                    z wzorców powłoki (np. '*.xml'); wzorzec bez „/” pasuje
                    do nazwy pliku, z „/” do ścieżki względem folderu („**”
                    to dowolnie wiele folderów); bez względu na wielkość
                    liter; można podać wiele razy
  --wyklucz WZORZEC pomija pasujące pliki i nie wchodzi do pasujących
                    folderów (wzorzec zakończony „/” pasuje tylko do
                    folderów); można podać wiele razy; obie opcje nie
                    dotyczą plików podanych wprost
  --poza-folder     idzie za dowiązaniem do strony, które prowadzi poza
                    podany folder (dla pliku: poza jego folder); bez tej
                    opcji taka strona zostaje bez zmian i jest zgłaszana,
                    a root idzie tylko do plików właściciela folderu
  -                 jedna strona ze standardowego wejścia, przepisana na
                    standardowe wyjście (komunikaty na standardowe wyjście
                    błędów)

Nazwy angielskie: --address (--adres), --text (--tekst), --subject
(--temat), --step (--krok), --encode-text (--szyfruj-tresc), --strict
(--scisle), --body (--tresc-listu), --seed (--ziarno), --rewrite
(--przepisz), --dry-run (--sucho), --skip (--pomin), --check (--sprawdz),
--decode (--dekoduj), --outside-folder (--poza-folder), --include
(--uwzglednij), --exclude (--wyklucz), --quiet (--cicho), --protection
(--ochrona; references, script), --fallback-text (--tekst-zastepczy),
--contact-page (--strona-kontaktu), --script (--skrypt).

Argumenty podaje się w UTF-8. Kod wyjścia: 0 gdy się udało, 2 przy błędnym
wywołaniu, 1 gdy plik lub odsyłacz się nie udał albo nie dało się zapisać
wyjścia, 4 gdy w podanym folderze nie było żadnej strony.
Kod wyjścia --sprawdz: 0 nie znalazł adresu, 1 znalazł adres, 2 błędne
wywołanie, 3 pliku nie dało się przeczytać (albo strona jest w UTF-16),
4 w podanym folderze nie było żadnej strony.
)");
}

// Only the licence lines are translated. The program's name, TytulAplikacji and WersjaProgramu
// stay as they are in every language.
std::string TekstWersji()
{
    // The two adjacent literals join into one message id, the embedded line break included, so the
    // catalogue's entry has to hold both lines.
    return std::string("zaveron-cli (") + TytulAplikacji + ") " + WersjaProgramu + "\n" +
           Tr("Licencja: wszelkie prawa zastrzeżone; warunki w pliku copyright programu\n"
              "(w Debianie /usr/share/doc/zaveron-cli/copyright).\n");
}
