"""The page as a user meets it, in headless chromium: typing codes as one
types, Generuj, Kopiuj (the clipboard read back), Testuj (the new tab's
document), the settings kept across a reload, a page pasted, rewritten and
downloaded, the keyboard's order and focus, no request beyond the page's own
files, and screenshots at a phone's and a desktop's width."""

import functools
import gzip
import http.server
import json
import os
import re
import sys
import threading
import unittest

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
from Przegladarka import Uruchom, Przegladarka, Sciezki  # noqa: E402

STRONA, CLI, WYNIKI = Sciezki()

WKLEJONA = """<!DOCTYPE html>
<meta charset="utf-8">
<p>Napisz: <a href="mailto:ola@example.com">Ola</a></p>
<script>kontakt = "skrypt@example.com";</script>
"""


def Wpisz(pole, tekst):
    pole.send_keys(Keys.CONTROL, "a")
    pole.send_keys(Keys.DELETE)
    pole.send_keys(tekst)


def KartaTestu(p, glowne):
    """Clicks Testuj and moves to the tab it opens, once loaded."""
    p.Element("Testuj").click()
    p.Czekaj(lambda: len(p.sterownik.window_handles) == 2)
    p.sterownik.switch_to.window([o for o in p.sterownik.window_handles if o != glowne][0])
    p.Czekaj(lambda: p.Js("return document.readyState") == "complete")


class KoniecKonca(unittest.TestCase):
    def test_WpisanieGenerowanieKopiowanieTestIPrzepisanieStrony(self):
        with Przegladarka(dziennik=True) as p:
            p.Otworz(STRONA)
            html = p.Element("HTML")
            Wpisz(p.Element("ETekst"), "Zażółć")
            Wpisz(p.Element("EAdres"), "jan@przykład.pl")
            Wpisz(p.Element("ETemat"), "Pytanie")
            self.assertIn("Zażółć", html.get_attribute("value"))  # coded while typed, no click
            Wpisz(p.Element("KodujCo"), "2")
            _, oczekiwany, _ = Uruchom(CLI, ["--tekst", "Zażółć", "--adres", "jan@przykład.pl", "--temat", "Pytanie",
                                         "--krok", "2", "--cp1250"])
            oczekiwany = oczekiwany.removesuffix(b"\n")
            self.assertEqual(html.get_attribute("value").encode("cp1250"), oczekiwany)

            p.Element("Generuj").click()
            p.Element("Kopiuj").click()
            p.Czekaj(lambda: p.Element("Komunikat").text == "Kod jest w schowku.")
            self.assertEqual(p.Schowek().encode("cp1250"), oczekiwany)

            # Test: the window's page, in its set, in a new tab.
            glowne = p.sterownik.current_window_handle
            KartaTestu(p, glowne)
            self.assertEqual(p.Js("return document.characterSet"), "windows-1250")
            tekst = p.Js("return document.body.innerText")
            self.assertIn("Co drugi znak w adresie e-mail został zaszyfrowany.", tekst)
            self.assertIn("Polskie znaki są kodowane w standardzie: Windows-1250.", tekst)
            self.assertEqual(p.Js("return document.links[0].textContent"), "Zażółć")
            self.assertEqual(p.Js("return decodeURI(document.links[0].href)"), "mailto:jan@przykład.pl?subject=Pytanie")
            adres = p.Js("return location.href")
            p.sterownik.close()
            p.sterownik.switch_to.window(glowne)
            # The window's bytes: its page as Testuj writes it, for the same code and options.
            _, strona_okna, _ = Uruchom(os.environ["ZAVERON_STRONA_TESTOWA"], ["0", "0", "0", "2"], wejscie=oczekiwany)
            self.assertIn(oczekiwany + b"</p>\r\n", strona_okna)
            self.assertEqual(p.BajtyBloba(adres), strona_okna)

            # ISO: the tab reads the page in ISO-8859-2 and shows the same letters.
            p.Element("DoIso").click()
            KartaTestu(p, glowne)
            self.assertEqual(p.Js("return document.characterSet"), "ISO-8859-2")
            self.assertEqual(p.Js("return document.links[0].textContent"), "Zażółć")
            p.sterownik.close()
            p.sterownik.switch_to.window(glowne)

            # The settings stay in this browser.
            p.Otworz(STRONA)
            self.assertEqual([p.Element(i).get_attribute("value") for i in ("ETekst", "EAdres", "ETemat", "KodujCo")],
                             ["Zażółć", "jan@przykład.pl", "Pytanie", "2"])
            self.assertTrue(p.Element("DoIso").is_selected())

            # The keyboard: the window's order, a visible focus, arrows between the tabs.
            p.Element("ETekst").click()
            kolejnosc = []
            for _ in range(9):
                kolejnosc.append(p.Js("return document.activeElement.id"))
                obrys = p.Js("const s = getComputedStyle(document.activeElement);"
                             "return [s.outlineStyle, parseFloat(s.outlineWidth)]")
                self.assertTrue(obrys[0] != "none" and obrys[1] >= 2, (kolejnosc[-1], obrys))
                p.sterownik.switch_to.active_element.send_keys(Keys.TAB)
            self.assertEqual(kolejnosc, ["ETekst", "EAdres", "ETemat", "DoIso", "SzyfrujTresc", "Java", "KodujCo",
                                         "FormatOkna", "HTML"])
            p.Element("KartaOdsylacz").send_keys(Keys.ARROW_RIGHT)
            self.assertEqual(p.Js("return document.activeElement.id"), "KartaStrony")
            self.assertTrue(p.Element("PanelStrony").is_displayed())

            # A page pasted, rewritten and downloaded.
            p.Element("Strona").send_keys(WKLEJONA)
            p.Element("Przepisz").click()
            p.Czekaj(lambda: p.Element("Pobierz").is_displayed())
            p.Element("Pobierz").click()
            pobrany = os.path.join(p.pobrane, "wklejona.html")
            p.Czekaj(lambda: os.path.isfile(pobrany) and os.path.getsize(pobrany) > 0)
            _, przepisana, raport = Uruchom(CLI, ["--przepisz", "-"], wejscie=WKLEJONA.encode())
            # Whole once it has the rewritten page's length, however slow the machine.
            p.Czekaj(lambda: os.path.getsize(pobrany) >= len(przepisana))
            with open(pobrany, "rb") as f:
                self.assertEqual(f.read(), przepisana)
            self.assertIn("skrypt@example.com", p.Element("RaportStrony").text)
            self.assertEqual(p.Element("RaportStrony").text.strip(),
                             raport.strip().replace("zaveron-cli: -:", "wklejona.html:"))

            # Nothing left the page: every request was for its own files or a blob it made.
            # (The browser's own new-tab page, before the page was opened, is not the page's.)
            adresy = []
            for wpis in p.sterownik.get_log("performance"):
                zdarzenie = json.loads(wpis["message"])["message"]
                if zdarzenie["method"] == "Network.requestWillBeSent" and \
                        not zdarzenie["params"].get("documentURL", "").startswith("chrome"):
                    adresy.append(zdarzenie["params"]["request"]["url"])
            self.assertIn("zaveron.js", " ".join(adresy))
            obce = [a for a in adresy if not a.startswith(("file://", "blob:"))]
            self.assertEqual(obce, [])
            self.assertEqual(p.Js("return document.cookie"), "")

    def test_TestKoduUtf8PokazujeZnakiSpozaZestawowOkna(self):
        with Przegladarka() as p:
            p.Otworz(STRONA)
            glowne = p.sterownik.current_window_handle
            p.Element("FormatUtf8").click()
            Wpisz(p.Element("ETekst"), "Пиши мне 😀")
            KartaTestu(p, glowne)
            self.assertEqual(p.Js("return document.characterSet"), "UTF-8")
            self.assertEqual(p.Js("return document.links[0].textContent"), "Пиши мне 😀")
            self.assertEqual(p.Js("return document.links[0].href"), "mailto:adres@example.com?subject=Moja%C2%A0opinia")
            self.assertIn("Co czwarty znak w adresie e-mail został zaszyfrowany.", p.Js("return document.body.innerText"))

    def test_PoleKrokuBierzeCyfryIWracaDoZakresu(self):
        with Przegladarka() as p:
            p.Otworz(STRONA)
            krok = p.Element("KodujCo")
            Wpisz(krok, "9a-9")
            self.assertEqual(krok.get_attribute("value"), "99")
            krok.send_keys(Keys.TAB)
            self.assertEqual(krok.get_attribute("value"), "10")
            # A third digit is not taken: the field shows the step it uses.
            Wpisz(krok, "100")
            self.assertEqual(krok.get_attribute("value"), "10")
            _, oczekiwany, _ = Uruchom(CLI, ["--adres", "adres@example.com", "--krok", "10", "--temat", "Moja opinia",
                                         "--cp1250"])
            self.assertEqual(p.Element("HTML").get_attribute("value").encode("cp1250"), oczekiwany.removesuffix(b"\n"))

    def test_KrokStronyPokazujeKrokKtoregoUzywa(self):
        with Przegladarka() as p:
            p.Otworz(STRONA)
            p.Element("KartaStrony").click()
            krok = p.Element("KrokStrony")
            Wpisz(krok, "100")
            krok.send_keys(Keys.TAB)
            self.assertEqual(krok.get_attribute("value"), "10")

    def test_OpcjaIsoTylkoWZapisieOkna(self):
        with Przegladarka() as p:
            p.Otworz(STRONA)
            self.assertTrue(p.Element("DoIso").is_enabled())
            p.Element("FormatUtf8").click()
            self.assertFalse(p.Element("DoIso").is_enabled())
            p.Element("FormatOkna").click()
            self.assertTrue(p.Element("DoIso").is_enabled())

    def test_KodSkopiowanyRecznieJakKopiuj(self):
        """The JavaScript form holds a lone CR, which the field shows as LF: Ctrl+C copies the code's own."""
        with Przegladarka() as p:
            p.Otworz(STRONA)
            p.Element("Java").click()
            p.Element("Kopiuj").click()
            p.Czekaj(lambda: p.Element("Komunikat").text == "Kod jest w schowku.")
            kopiuj = p.Schowek()
            self.assertIn("<!--\rdocument.write", kopiuj)
            p.Js("navigator.clipboard.writeText('')")
            pole = p.Element("HTML")
            pole.click()
            pole.send_keys(Keys.CONTROL, "a")
            pole.send_keys(Keys.CONTROL, "c")
            p.Czekaj(lambda: p.Schowek() != "")
            self.assertEqual(p.Schowek(), kopiuj)
            # A part of it: the same characters of the code.
            p.Js("navigator.clipboard.writeText('')")
            p.Js("const pole = document.getElementById('HTML'); pole.setSelectionRange(pole.value.indexOf('<!--'),"
                 " pole.value.indexOf('document') + 3)")
            pole.send_keys(Keys.CONTROL, "c")
            p.Czekaj(lambda: p.Schowek() != "")
            self.assertEqual(p.Schowek(), "<!--\rdoc")

    def test_StronaZSerweraNieProsiOIkone(self):
        """Served over HTTP, the page asks for its own two files and no /favicon.ico (a 404 in a host's log)."""
        folder = os.path.dirname(STRONA)
        sciezki = []

        class Obsluga(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *argumenty):
                sciezki.append(self.path)

        serwer = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                 functools.partial(Obsluga, directory=folder))
        threading.Thread(target=serwer.serve_forever, daemon=True).start()
        try:
            with Przegladarka() as p:
                adres = f"http://127.0.0.1:{serwer.server_address[1]}/index.html"
                p.sterownik.get(adres)
                p.Czekaj(lambda: p.Js("return document.documentElement.dataset.gotowa === '1'"))
                # A browser asks for the icon once a page has loaded: a second load comes after that.
                p.sterownik.get(adres + "?drugi")
                p.Czekaj(lambda: p.Js("return document.documentElement.dataset.gotowa === '1'"))
        finally:
            serwer.shutdown()
        self.assertEqual([s for s in sciezki if "favicon" in s], [])
        self.assertIn("/zaveron.js", sciezki)

    def test_StronaZeSkryptemMiesciSieW200KBPoKompresji(self):
        folder = os.path.dirname(STRONA)
        rozmiar = sum(len(gzip.compress(open(os.path.join(folder, plik), "rb").read(), 9))
                      for plik in os.listdir(folder))
        print(f"index.html and zaveron.js, gzip -9: {rozmiar} bytes", file=sys.stderr)
        self.assertEqual(sorted(os.listdir(folder)), ["index.html", "zaveron.js"])
        self.assertLessEqual(rozmiar, 200 * 1024)
        # The README's figure is the page's, within 5 %.
        readme = open(os.path.join(os.path.dirname(__file__), "..", "..", "README.md"), encoding="utf-8").read()
        podany = re.search(r"Together they take about (\d+) KB compressed", readme)
        self.assertIsNotNone(podany, "README.md gives no compressed size")
        self.assertLess(abs(int(podany.group(1)) * 1000 - rozmiar), rozmiar * 0.05, podany.group(0))

    def test_ZrzutyEkranuTelefonuIKomputera(self):
        for nazwa, szerokosc, wysokosc in (("telefon", 390, 844), ("komputer", 1280, 900)):
            with self.subTest(nazwa), Przegladarka(szerokosc, wysokosc) as p:
                p.Otworz(STRONA)
                # Nothing wider than the screen: no sideways scrolling.
                self.assertLessEqual(p.Js("return document.documentElement.scrollWidth"),
                                     p.Js("return document.documentElement.clientWidth"))
                for karta in ("KartaOdsylacz", "KartaStrony"):
                    p.Element(karta).click()
                    if karta == "KartaStrony":
                        p.Element("Strona").send_keys(WKLEJONA)
                        p.Element("Przepisz").click()
                        p.Czekaj(lambda: p.Element("Pobierz").is_displayed())
                    wysokosc_strony = p.Js("return document.documentElement.scrollHeight")
                    p.sterownik.set_window_size(szerokosc, max(wysokosc, wysokosc_strony + 150))
                    plik = os.path.join(WYNIKI, f"web-{nazwa}-{karta}.png")
                    self.assertTrue(p.sterownik.save_screenshot(plik), plik)
                    p.sterownik.set_window_size(szerokosc, wysokosc)


if __name__ == "__main__":
    unittest.main()
