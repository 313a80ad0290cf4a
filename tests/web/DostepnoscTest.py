"""The page checked by axe-core (npm, for this test only) in headless chromium:
both tabs, at a phone's and a desktop's width, with a generated code, an
error shown and a page rewritten; no serious or critical violation."""

import os
import sys
import unittest

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(__file__))
from Przegladarka import Przegladarka, Sciezki  # noqa: E402

STRONA, _, _ = Sciezki()
AXE = os.environ.get("ZAVERON_AXE", "")


def Naruszenia(p):
    """axe-core's violations of serious or critical impact, as "rule: element" lines."""
    with open(AXE, encoding="utf-8") as f:
        p.Js(f.read())
    wynik = p.JsAsync("axe.run(document, {resultTypes: ['violations']}).then(w => arguments[0](w.violations),"
                      " e => arguments[0](String(e)))")
    if isinstance(wynik, str):
        raise AssertionError(wynik)
    return [f"{n['id']} ({n['impact']}): {w['target']}" for n in wynik if n["impact"] in ("serious", "critical")
            for w in n["nodes"]]


class Dostepnosc(unittest.TestCase):
    def test_BezPowaznychNaruszenNaTelefonieIKomputerze(self):
        self.assertTrue(os.path.isfile(AXE), f"axe-core missing: {AXE}")
        for nazwa, szerokosc, wysokosc in (("telefon", 390, 844), ("komputer", 1280, 900)):
            with Przegladarka(szerokosc, wysokosc) as p:
                p.Otworz(STRONA)
                with self.subTest(nazwa, karta="odsylacz"):
                    p.Element("FormatUtf8").click()
                    self.assertEqual(Naruszenia(p), [])
                with self.subTest(nazwa, karta="blad"):
                    p.Element("EAdres").send_keys(Keys.CONTROL, "a", Keys.DELETE)
                    self.assertIn("pusty adres", p.Element("Komunikat").text)
                    self.assertEqual(Naruszenia(p), [])
                with self.subTest(nazwa, karta="strony"):
                    p.Element("KartaStrony").click()
                    p.Element("Strona").send_keys('<a href="mailto:a@b.pl">a@b.pl</a><script>x="c@d.pl"</script>')
                    p.Element("Przepisz").click()
                    p.Czekaj(lambda: p.Element("Pobierz").is_displayed())
                    self.assertEqual(Naruszenia(p), [])


if __name__ == "__main__":
    unittest.main()
