"""The script protection level against harvesters, in the bytes and in headless chromium.

200 links (Linki.GenerujLinki) are written by zaveron-cli at each level, 20 to a page:
"brak" (a plain link, the control: it shows the harvesters work), "odwolania" and "skrypt"
(each link by --adres); "przepisana" is the plain site rewritten by --przepisz at the script level.
Served by a local server (Serwer.py), under script-src 'self' where a check says so.
Usage: OchronaTest.py [unittest arguments]; environment: ZAVERON_CLI, ZAVERON_NPM (the npm
harvesters' folder), ZAVERON_WYNIKI (where the sites and screenshots are left).
"""

import base64
import hashlib
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import Linki  # noqa: E402
import Pomiar  # noqa: E402
import Roboty  # noqa: E402
import Zbieracze  # noqa: E402
from Serwer import Serwer  # noqa: E402

CLI = os.environ["ZAVERON_CLI"]
NPM = os.environ["ZAVERON_NPM"]
WYNIKI = os.path.join(os.environ.get("ZAVERON_WYNIKI", "/tmp"), "ochrona")
LINKI = Linki.GenerujLinki()
ADRESY = [l.adres for l in LINKI]
# Every address the sites hold: the links' own, their copies', and the plain pages' in ordinary text.
WSZYSTKIE = ([a for l in LINKI for a in l.Adresy()]
             + [Linki.AdresWTekscie(k) for k in range(1, len(LINKI) // Linki.NA_STRONE + 1)])
STRONY = {}
# The sites of the script level: links written one by one, and a site rewritten.
SKRYPTOWE = ("skrypt", "przepisana")
# What podrzucone.html plants: a script and a phishing link, then the one mailto link among them.
PODRZUCONE = ("javascript:document.title='przejete'", " JavaScript:document.title='przejete'",
              "https://phishing.invalid/logowanie", "MAILTO:ab@cd.ef")


def setUpModule():
    shutil.rmtree(WYNIKI, ignore_errors=True)
    STRONY.update(Linki.ZbudujWitryny(CLI, WYNIKI, LINKI))
    Linki.PrzepiszWitryne(CLI, Folder("brak"), Folder("przepisana"))
    STRONY["przepisana"] = STRONY["brak"]
    # Payloads an attacker plants in user HTML that a sanitizer keeps (data attributes), and one true link.
    with open(os.path.join(WYNIKI, "podrzucone.html"), "w") as plik:
        plik.write('<!DOCTYPE html>\n<html lang="pl"><head><meta charset="utf-8"><title>podrzucone</title>\n'
                   '<script src="skrypt/zaveron.js" defer></script></head><body>\n'
                   + "".join(f'<p><a data-zaveron-skrypt="{Linki.Ladunek(tekst)}">'
                             f'{nr}</a></p>\n' for nr, tekst in enumerate(PODRZUCONE))
                   + "</body></html>\n")
    # A page whose <base href> would send a relative src elsewhere, rewritten.
    os.makedirs(os.path.join(WYNIKI, "baza", "sub"))
    with open(os.path.join(WYNIKI, "baza", "sub", "strona.html"), "w") as plik:
        plik.write('<!DOCTYPE html>\n<html lang="pl"><head><meta charset="utf-8"><base href="/inne/dalej/">'
                   '<title>baza</title></head><body>\n<p id="sekretariat">Sekretariat: ab@cd.ef</p></body></html>\n')
    Linki.Cli(CLI, ["--przepisz", "--ochrona", "skrypt", "--cicho", os.path.join(WYNIKI, "baza")])
    # An element a visitor reaches before the script runs (the test loads it afterwards): a tab stop by its
    # author's tabindex (or an older rewrite's), without href, so that Enter gives no click on its own.
    with open(os.path.join(WYNIKI, "fokus.html"), "w") as plik:
        plik.write('<!DOCTYPE html>\n<html lang="pl"><head><meta charset="utf-8"><title>fokus</title></head><body>\n'
                   f'<p><a data-zaveron-skrypt="{Linki.Ladunek("mailto:ab@cd.ef")}" role="link" tabindex="0">'
                   'Napisz</a></p></body></html>\n')
    with open(os.path.join(WYNIKI, "naruszenie.html"), "w") as plik:
        plik.write('<!DOCTYPE html><title>x</title><script>document.title = "y"</script>\n'
                   '<p onclick="1" style="color: red">p</p>\n')


def Folder(poziom):
    return os.path.join(WYNIKI, poziom)


def Numery(poziom, strona):
    """The numbers of the links a page holds, in its order."""
    tekst = Pomiar.Przeczytaj(os.path.join(Folder(poziom), strona))
    return [int(nr) for nr in re.findall(r'data-nr="(\d+)"', tekst)]


def Pliki(folder):
    """Every file's bytes under a folder, by its path in it."""
    pliki = {}
    for katalog, _, nazwy in os.walk(folder):
        for nazwa in nazwy:
            with open(os.path.join(katalog, nazwa), "rb") as plik:
                pliki[os.path.relpath(os.path.join(katalog, nazwa), folder)] = plik.read()
    return pliki


class TekstyLinkow(html.parser.HTMLParser):
    """The text of each numbered list item's link, and its attributes."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.teksty, self.atrybuty, self.nr = {}, {}, None

    def handle_starttag(self, znacznik, atrybuty):
        if znacznik == "li":
            self.nr = int(dict(atrybuty)["data-nr"]) if "data-nr" in dict(atrybuty) else None
        elif znacznik == "a" and self.nr is not None:
            self.atrybuty[self.nr] = dict(atrybuty)
            self.teksty[self.nr] = ""

    def handle_data(self, dane):
        if self.nr is not None and self.nr in self.teksty:
            self.teksty[self.nr] += dane

    def handle_endtag(self, znacznik):
        if znacznik == "li":
            self.nr = None


def LinkiZTekstu(tekst):
    czytnik = TekstyLinkow()
    czytnik.feed(tekst)
    return czytnik


class BajtyStron(unittest.TestCase):
    def test_ZbieraczeZnajdujaWszystkoBezOchronyAOdwolaniaDopieroPoZdekodowaniu(self):
        # The control: without it, "0 found" below could mean harvesters that read nothing.
        for poziom, surowe, zdekodowane in (("brak", 200, 200), ("odwolania", 0, 200)):
            with self.subTest(poziom=poziom):
                jakie, poDekodowaniu = Pomiar.Wyciagniete(NPM, Pomiar.Bajty(Folder(poziom), STRONY[poziom]))
                self.assertEqual(len(Zbieracze.Trafione(jakie, ADRESY)), surowe)
                self.assertEqual(len(Zbieracze.Trafione(poDekodowaniu, ADRESY)), zdekodowane)

    def test_PoziomSkryptuNieZostawiaAdresuWZadnejFormie(self):
        for poziom in SKRYPTOWE:
            with self.subTest(poziom=poziom):
                teksty = Pomiar.Bajty(Folder(poziom), STRONY[poziom])
                self.assertIn("zaveron.js", teksty)
                jakie, poDekodowaniu = Pomiar.Wyciagniete(NPM, teksty)
                self.assertEqual(Zbieracze.Trafione(poDekodowaniu, WSZYSTKIE), set())
                for nazwa, tekst in teksty.items():
                    self.assertEqual(Zbieracze.AdresyWDowolnejFormie(tekst, WSZYSTKIE), set(), nazwa)

    def test_StronaLadujeSkryptRazIJegoWartoscIntegralnosciSieZgadza(self):
        for poziom in SKRYPTOWE:
            with open(os.path.join(Folder(poziom), "zaveron.js"), "rb") as plik:
                sri = "sha384-" + base64.b64encode(hashlib.sha384(plik.read()).digest()).decode()
            for strona in STRONY[poziom]:
                with self.subTest(poziom=poziom, strona=strona):
                    znaczniki = re.findall(r"<script\b[^>]*>", Pomiar.Przeczytaj(os.path.join(Folder(poziom), strona)))
                    self.assertEqual(len(znaczniki), 1)
                    self.assertIn('src="zaveron.js"', znaczniki[0])
                    integralnosc = re.search(r'integrity="([^"]*)"', znaczniki[0])
                    self.assertEqual(integralnosc and integralnosc.group(1), sri)
                    self.assertIn('crossorigin="anonymous"', znaczniki[0])

    def test_ElementyMajaTekstZastepczyTamGdzieTekstNiosAdres(self):
        for poziom in SKRYPTOWE:
            linki = LinkiZTekstu("".join(Pomiar.Bajty(Folder(poziom), STRONY[poziom]).values()))
            self.assertEqual(len(linki.teksty), 200)
            bledne = []
            for nr, link in enumerate(LINKI):
                atrybuty = linki.atrybuty[nr]
                # Nothing but a contact page's href claims to be a link before the script runs.
                kontakt = link.strona_kontaktu if poziom == "skrypt" else None
                zamiast = (kontakt, None, None)
                ladunek = re.fullmatch(r"z1([0-9a-f]{2})+", atrybuty.get("data-zaveron-skrypt", ""))
                jest = (linki.teksty[nr], ladunek is not None,
                        (atrybuty.get("href"), atrybuty.get("role"), atrybuty.get("tabindex")))
                if jest != (link.TekstBezSkryptow(przepisany=poziom == "przepisana"), True, zamiast):
                    bledne.append((nr, jest))
            self.assertEqual(bledne, [], poziom)

    def test_SprawdzenieZDekodowaniemLiczyElementyINieZnajdujeAdresu(self):
        def Sprawdz(folder):
            wynik = subprocess.run([CLI, "--sprawdz", "--dekoduj", "--format", "json", folder], capture_output=True)
            raport = json.loads(wynik.stdout)
            return (wynik.returncode != 0, raport["addresses_found"], raport["protected_by_script"],
                    raport["pages_without_script"])

        # Each page of the rewritten site holds its links and one address of text.
        for poziom, elementy in (("skrypt", 200), ("przepisana", 210)):
            self.assertEqual(Sprawdz(Folder(poziom)), (False, 0, elementy, 0), poziom)
        shutil.copytree(Folder("przepisana"), Folder("bez-skryptu"))
        strona = os.path.join(Folder("bez-skryptu"), STRONY["przepisana"][0])
        tekst = re.sub(r"<script\b[^>]*></script>", "", Pomiar.Przeczytaj(strona))
        with open(strona, "w", encoding="utf-8") as plik:
            plik.write(tekst)
        # A page that lost the script fails the check.
        self.assertEqual(Sprawdz(Folder("bez-skryptu")), (True, 0, 210, 1))

    def test_PrzepisanaWitrynaDrugiRazNieZmieniaSieAOdbudowanaJestTaSama(self):
        przepisana = Pliki(Folder("przepisana"))
        Linki.PrzepiszWitryne(CLI, Folder("przepisana"), Folder("drugi-przebieg"))
        self.assertEqual(Pliki(Folder("drugi-przebieg")), przepisana)
        Linki.PrzepiszWitryne(CLI, Folder("brak"), Folder("odbudowana"))
        self.assertEqual(Pliki(Folder("odbudowana")), przepisana)


class WPrzegladarce(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A policy of one hash: the script's (external scripts match it by their integrity value).
        with open(os.path.join(Folder("skrypt"), "zaveron.js"), "rb") as plik:
            skrot = "sha384-" + base64.b64encode(hashlib.sha384(plik.read()).digest()).decode()
        cls.serwer = Serwer(WYNIKI, {"/hash": f"script-src '{skrot}'; style-src 'self'; report-uri /raport-csp"}).__enter__()
        cls.p = Roboty.Przegladarka(wysokosc=1200, konsola=True)

    @classmethod
    def tearDownClass(cls):
        cls.p.__exit__()
        cls.serwer.__exit__()

    def BezNaruszenCsp(self):
        self.assertEqual(Roboty.NaruszeniaCsp(self.p), [])
        self.assertEqual(self.serwer.raporty, [])

    def test_RobotUruchamiajacySkryptyNieZnajdujeAdresu(self):
        for poziom, oczekiwane in (("brak", 200), ("skrypt", 0), ("przepisana", 0)):
            with self.subTest(poziom=poziom):
                domy = Pomiar.DomyRobota(self.p, f"{self.serwer.adres}/{poziom}", STRONY[poziom])
                _, poDekodowaniu = Pomiar.Wyciagniete(NPM, domy)
                self.assertEqual(len(Zbieracze.Trafione(poDekodowaniu, ADRESY)), oczekiwane)
                if poziom in SKRYPTOWE:
                    for strona, dom in domy.items():
                        self.assertEqual(Zbieracze.AdresyWDowolnejFormie(dom, WSZYSTKIE), set(), strona)
                        # Not one element revealed: the DOM holds as many as the page's bytes.
                        bajty = Pomiar.Przeczytaj(os.path.join(Folder(poziom), strona))
                        self.assertEqual(dom.count("data-zaveron-skrypt"), bajty.count("data-zaveron-skrypt"), strona)
                        self.assertGreaterEqual(bajty.count("data-zaveron-skrypt"), Linki.NA_STRONE, strona)

    def SprawdzGesty(self, url):
        for poziom, strona in ((p, s) for p in SKRYPTOWE for s in STRONY[p]):
            przed, fokusy, entery = Roboty.Tabuluj(self.p, f"{url}/{poziom}/{strona}")
            klikniecia = Roboty.Klikaj(self.p, f"{url}/{poziom}/{strona}")
            nry = Numery(poziom, strona)
            with self.subTest(poziom=poziom, strona=strona):
                # Each link is revealed as Tab reaches it, not before.
                self.assertEqual(przed, len(nry))
                self.assertEqual([f["zakodowane"] for f in fokusy], list(range(len(nry) - 1, -1, -1)))
                for zapisy in (fokusy, entery, klikniecia):
                    self.assertEqual([z["nr"] for z in zapisy], nry)
                    self.assertEqual(Pomiar.Zgodne(zapisy, LINKI), set(nry))
                    self.assertEqual([z["slady"] for z in zapisy], [[]] * len(nry))
                self.assertEqual([z["zatrzymane"] for z in entery + klikniecia], [False] * (2 * len(nry)))

    def test_GestOdslaniaKazdyLinkTakJakGoNapisano(self):
        self.SprawdzGesty(self.serwer.adres)

    def test_PodPolitykaScriptSrcSelfGestDzialaBezNaruszen(self):
        self.serwer.raporty.clear()
        Roboty.NaruszeniaCsp(self.p)
        self.SprawdzGesty(self.serwer.adres + "/csp")
        self.assertEqual(Roboty.NaruszeniaCsp(self.p), [])
        # Reports come on their own time: a page that breaks the policy closes the run, and once its reports
        # are in, those the pages before it sent earlier would be in too.
        Roboty.Otworz(self.p, self.serwer.adres + "/csp/naruszenie.html")
        self.p.Czekaj(lambda: len(self.serwer.raporty) >= 3)
        strony = [r.get("csp-report", {}).get("document-uri", "") for r in self.serwer.raporty]
        self.assertEqual([s for s in strony if not s.endswith("/csp/naruszenie.html")], [])

    def test_NaruszenieCspWidacWKonsoliIWRaporcie(self):
        # Shows that the check above would see a violation.
        self.serwer.raporty.clear()
        Roboty.NaruszeniaCsp(self.p)
        Roboty.Otworz(self.p, self.serwer.adres + "/csp/naruszenie.html")
        # The inline script, the handler attribute and the style attribute; the reports come on their own time.
        self.assertEqual(len(Roboty.NaruszeniaCsp(self.p)), 3)
        self.p.Czekaj(lambda: len(self.serwer.raporty) >= 3)
        self.assertEqual(len(self.serwer.raporty), 3)

    def test_AdresWZwyklymTekscieOdslaniaSieJakoLink(self):
        self.serwer.raporty.clear()
        Roboty.NaruszeniaCsp(self.p)
        for k, strona in enumerate(STRONY["przepisana"], 1):
            Roboty.Otworz(self.p, f"{self.serwer.adres}/csp/przepisana/{strona}")
            element = self.p.sterownik.find_element("css selector", "#sekretariat > a")
            stan = "return [arguments[0].getAttribute('href'), arguments[0].textContent]"
            self.assertEqual(self.p.Js(stan, element), [None, Linki.TEKST_ZASTEPCZY])
            ActionChains(self.p.sterownik, duration=0).move_to_element(element).perform()
            adres = Linki.AdresWTekscie(k)
            self.assertEqual(self.p.Js(stan, element), [f"mailto:{adres}", adres], strona)
        self.BezNaruszenCsp()

    def test_CzytnikEkranuMaLinkiPrzedGestemICzytajacNicNieOdslania(self):
        for poziom in SKRYPTOWE:
            strona = STRONY[poziom][0]
            Roboty.Otworz(self.p, f"{self.serwer.adres}/{poziom}/{strona}")
            oczekiwane = [LINKI[nr].TekstBezSkryptow(przepisany=poziom == "przepisana") for nr in Numery(poziom, strona)]
            if poziom == "przepisana":
                oczekiwane.append(Linki.TEKST_ZASTEPCZY)  # the address of the paragraph below the list
            # The tree's list is not in the page's order.
            self.assertEqual(sorted(Roboty.LinkiDlaCzytnika(self.p)), sorted(oczekiwane), poziom)
            self.assertEqual(self.p.Js(f"return {Roboty.CHRONIONE}"), Linki.NA_STRONE, poziom)

    def test_DotykOdslaniaTenLinkKtoregoDotknieto(self):
        strona = STRONY["skrypt"][0]
        Roboty.Otworz(self.p, f"{self.serwer.adres}/csp/skrypt/{strona}")
        linki = self.p.sterownik.find_elements("css selector", "li[data-nr] > a")
        for i, (nr, link) in enumerate(zip(Numery("skrypt", strona), linki)):
            Roboty.Dotknij(self.p, link)
            stan = self.p.Js(f"const a = arguments[0]; return Object.assign({Roboty.STAN_LINKU}, "
                             f"{{zakodowane: {Roboty.CHRONIONE}}})", link)
            self.assertEqual((Pomiar.Zgodne([stan], LINKI), stan["zakodowane"]), ({nr}, len(linki) - i - 1))

    def test_PodrzuconyLadunekInnyNizMailtoNieStajeSieOdsylaczem(self):
        # No policy: a javascript: href would run on the click, an https: one would lead away.
        url = f"{self.serwer.adres}/podrzucone.html"
        Roboty.Otworz(self.p, url)
        linki = self.p.sterownik.find_elements("css selector", "a[data-zaveron-skrypt]")
        self.assertEqual(len(linki), len(PODRZUCONE))
        # The mailto link last: its click would leave the page and end the run.
        for link in linki[:-1]:
            ActionChains(self.p.sterownik, duration=0).move_to_element(link).click().perform()
        ActionChains(self.p.sterownik, duration=0).move_to_element(linki[-1]).perform()
        self.assertEqual((self.p.sterownik.current_url, self.p.sterownik.title), (url, "podrzucone"))
        hrefy = self.p.Js("return [...document.querySelectorAll('p > a')].map(a => a.getAttribute('href'))")
        self.assertEqual(hrefy, [None] * (len(PODRZUCONE) - 1) + ["MAILTO:ab@cd.ef"])

    def OdslonPierwszy(self, poziom):
        """Points at the first link of the level's first page (in the frame now chosen): whether it was revealed."""
        self.p.Czekaj(lambda: self.p.Js("return document.readyState") == "complete")
        link = self.p.sterownik.find_element("css selector", "li[data-nr] > a")
        ActionChains(self.p.sterownik, duration=0).move_to_element(link).perform()
        stan = self.p.Js(f"const a = arguments[0]; return {Roboty.STAN_LINKU}", link)
        return Pomiar.Zgodne([stan], LINKI) == {Numery(poziom, STRONY[poziom][0])[0]}

    def test_ZnacznikSkryptuDzialaPodPolitykaSkrotowIWPiaskownicy(self):
        # The tag --adres recommends and the one --przepisz inserts: under a policy of hashes alone, which
        # needs the integrity value, and in a sandboxed frame, whose opaque origin checks it only with CORS.
        self.serwer.raporty.clear()
        Roboty.NaruszeniaCsp(self.p)
        for poziom in SKRYPTOWE:
            with self.subTest(poziom=poziom, gdzie="hash"):
                Roboty.Otworz(self.p, f"{self.serwer.adres}/hash/{poziom}/{STRONY[poziom][0]}")
                self.assertTrue(self.OdslonPierwszy(poziom))
                self.BezNaruszenCsp()
            with self.subTest(poziom=poziom, gdzie="sandbox"):
                with open(os.path.join(WYNIKI, f"ramka-{poziom}.html"), "w") as plik:
                    plik.write(f'<!DOCTYPE html><title>ramka</title><iframe sandbox="allow-scripts" width="900" '
                               f'height="900" src="{poziom}/{STRONY[poziom][0]}"></iframe>\n')
                Roboty.Otworz(self.p, f"{self.serwer.adres}/ramka-{poziom}.html")
                self.p.sterownik.switch_to.frame(self.p.sterownik.find_element("tag name", "iframe"))
                try:
                    self.assertTrue(self.OdslonPierwszy(poziom))
                finally:
                    self.p.sterownik.switch_to.default_content()

    def test_EnterNaOdsylaczuOsiagnietymPrzedSkryptem(self):
        Roboty.Otworz(self.p, f"{self.serwer.adres}/fokus.html")
        ActionChains(self.p.sterownik, duration=0).send_keys(Keys.TAB).perform()
        self.assertEqual(self.p.Js("return document.activeElement.textContent"), "Napisz")
        # The deferred script comes only now, as on a slow connection.
        self.assertTrue(self.p.JsAsync("""const s = document.createElement('script'); s.src = 'skrypt/zaveron.js';
            s.onload = () => arguments[0](true); s.onerror = () => arguments[0](false);
            document.head.appendChild(s);"""))
        self.p.Js("""window.zaveronHrefy = [];
            addEventListener('click', e => { zaveronHrefy.push(e.target.closest('a').getAttribute('href'));
                                             e.preventDefault(); });""")
        ActionChains(self.p.sterownik, duration=0).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.p.Js("return window.zaveronHrefy"), ["mailto:ab@cd.ef"])

    def test_OdsylaczWKorzeniuCieniaSieOdslania(self):
        strona = STRONY["skrypt"][0]
        Roboty.Otworz(self.p, f"{self.serwer.adres}/csp/skrypt/{strona}")
        nr = Numery("skrypt", strona)[0]
        cien = self.p.Js("""const a = document.querySelector('li[data-nr] > a').cloneNode(true);
            document.body.appendChild(document.createElement('div')).attachShadow({mode: 'open'}).appendChild(a);
            return a;""")
        ActionChains(self.p.sterownik, duration=0).move_to_element(cien).perform()
        self.assertTrue(Linki.ZgodnyZLinkiem(self.p.Js("return arguments[0].getAttribute('href')", cien), LINKI[nr]))
        self.assertEqual(self.p.Js(f"return {Roboty.CHRONIONE}"), Linki.NA_STRONE)  # the original untouched

    def test_BazaStronyNieOdsylaSkryptuGdzieIndziej(self):
        Roboty.Otworz(self.p, f"{self.serwer.adres}/baza/sub/strona.html")
        element = self.p.sterownik.find_element("css selector", "#sekretariat > a")
        ActionChains(self.p.sterownik, duration=0).move_to_element(element).perform()
        self.assertEqual(element.get_attribute("href"), "mailto:ab@cd.ef")

    def test_ElementDodanyPoWczytaniuTezSieOdslania(self):
        # A page may add its contact links later (a menu, a dialog), from markup as zaveron-cli wrote it: the
        # script makes them tab stops as they come, and serves them.
        strona = STRONY["skrypt"][0]
        Roboty.Otworz(self.p, f"{self.serwer.adres}/csp/skrypt/{strona}")
        nr = Numery("skrypt", strona)[0]
        nowy = self.p.Js("""const a = document.querySelector('li[data-nr] > a');
            const li = document.body.appendChild(document.createElement('ul')).appendChild(document.createElement('li'));
            li.dataset.nr = a.parentElement.dataset.nr;
            li.appendChild(document.createElement('a')).setAttribute('data-zaveron-skrypt', a.dataset.zaveronSkrypt);
            li.firstChild.textContent = a.textContent;
            return li.firstChild;""")
        self.assertEqual(self.p.Js("return [arguments[0].role, arguments[0].tabIndex]", nowy), ["link", 0])
        self.p.Js("arguments[0].focus()", nowy)
        stan = self.p.Js(f"const a = arguments[0]; return {Roboty.STAN_LINKU}", nowy)
        self.assertEqual(Pomiar.Zgodne([stan], LINKI), {nr})
        self.assertEqual(self.p.Js(f"return {Roboty.CHRONIONE}"), Linki.NA_STRONE)  # the original untouched

    def test_ZrzutyPrzedIPoGescie(self):
        url = f"{self.serwer.adres}/csp/skrypt/{STRONY['skrypt'][0]}"
        Roboty.Otworz(self.p, url)
        self.p.sterownik.save_screenshot(os.path.join(WYNIKI, "przed-gestem.png"))
        Roboty.Tabuluj(self.p, url)
        self.p.sterownik.save_screenshot(os.path.join(WYNIKI, "po-gescie.png"))
        self.assertFalse(self.p.Js("return document.querySelector('[data-zaveron-skrypt]')"))


class BezSkryptow(unittest.TestCase):
    def test_WidacTekstZastepczyAAdresuNieMa(self):
        with Serwer(WYNIKI) as serwer, Roboty.Przegladarka(wysokosc=1200, skrypty=False) as p:
            for poziom, strona in ((p, s) for p in SKRYPTOWE for s in STRONY[p]):
                dom = Roboty.DomBezSkryptow(p, f"{serwer.adres}/{poziom}/{strona}")
                self.assertEqual(Zbieracze.AdresyWDowolnejFormie(dom, WSZYSTKIE), set(), strona)
                linki = LinkiZTekstu(dom)
                self.assertEqual(len(linki.teksty), Linki.NA_STRONE)
                for nr, tekst in linki.teksty.items():
                    self.assertEqual(tekst, LINKI[nr].TekstBezSkryptow(przepisany=poziom == "przepisana"))
                    self.assertIn("data-zaveron-skrypt", linki.atrybuty[nr])
            p.sterownik.save_screenshot(os.path.join(WYNIKI, "bez-skryptow.png"))

    def test_BezSkryptuNicNieUdajeOdsylacza(self):
        # Scripts off, or the script blocked by a policy: a screen reader hears no link but the contact
        # pages' real ones, and Tab stops at nothing else.
        polityki = {"/brak": "script-src 'none'", "/nonce": "script-src 'nonce-abc' 'strict-dynamic'"}
        with Serwer(WYNIKI, polityki) as serwer:
            for skrypty, przedrostek in ((False, ""), (True, "/brak"), (True, "/nonce")):
                with Roboty.Przegladarka(wysokosc=1200, skrypty=skrypty) as p:
                    for poziom in SKRYPTOWE:
                        strona = STRONY[poziom][0]
                        with self.subTest(skrypty=skrypty, przedrostek=przedrostek, poziom=poziom):
                            p.sterownik.get(f"{serwer.adres}{przedrostek}/{poziom}/{strona}")
                            kontakty = [LINKI[nr].TekstBezSkryptow() for nr in Numery(poziom, strona)
                                        if poziom == "skrypt" and LINKI[nr].strona_kontaktu]
                            self.assertEqual(sorted(Roboty.LinkiDlaCzytnika(p)), sorted(kontakty))
                            self.assertEqual(Roboty.PrzystankiTab(p), len(kontakty))


if __name__ == "__main__":
    unittest.main()
