"""The page against zaveron-cli: the same inputs give the same code and the
same rewritten pages, through the real page in headless chromium (fields set,
Generuj and Kopiuj clicked, the clipboard read; pages given to the file field
or dropped on the page's field, the download's bytes read)."""

import base64
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from Przegladarka import Uruchom, Przegladarka, Sciezki  # noqa: E402

STRONA, CLI, _ = Sciezki()

# The window's code (--cp1250, or --iso with DoIso): fields of the page,
# arguments of zaveron-cli. A seed stands for step 0: the page's random
# source is seeded with it right before Generuj, as the command line's is.
ODSYLACZE_OKNA = [
    ("domyslne", {}, []),
    ("polskie_litery_krok_1_tresc",
     {"ETekst": "Napisz – zażółć gęślą jaźń", "EAdres": "łódź@przykład.pl", "KodujCo": "1", "SzyfrujTresc": True},
     ["--tekst", "Napisz – zażółć gęślą jaźń", "--adres", "łódź@przykład.pl", "--krok", "1", "--szyfruj-tresc"]),
    ("iso_z_tematem_do_zakodowania",
     {"ETekst": "Zażółć gęślą jaźń", "EAdres": "ja@ąę.pl", "ETemat": "A & B #1 100% ść", "DoIso": True, "KodujCo": "3"},
     ["--tekst", "Zażółć gęślą jaźń", "--adres", "ja@ąę.pl", "--temat", "A & B #1 100% ść", "--krok", "3", "--iso"]),
    ("javascript_z_cudzyslowami",
     {"ETekst": 'Pisz "tu" \\ teraz', "EAdres": "a@b.pl", "Java": True, "KodujCo": "10", "ETemat": ""},
     ["--tekst", 'Pisz "tu" \\ teraz', "--adres", "a@b.pl", "--javascript", "--krok", "10", "--temat", ""]),
    ("adres_ze_spacja_i_pytajnikiem",
     {"EAdres": "a b?c@d.pl", "KodujCo": "2", "DoIso": True, "Java": True, "SzyfrujTresc": True},
     ["--adres", "a b?c@d.pl", "--krok", "2", "--iso", "--javascript", "--szyfruj-tresc"]),
    ("krok_losowy", {"KodujCo": "0", "EAdres": "losowy@example.com", "ziarno": 7},
     ["--adres", "losowy@example.com", "--krok", "0", "--ziarno", "7"]),
    ("krok_losowy_inne_ziarno", {"KodujCo": "", "EAdres": "losowy@example.com", "ziarno": 123456},
     ["--adres", "losowy@example.com", "--krok", "0", "--ziarno", "123456"]),
]

# The command line's UTF-8 code: the same fields, with FormatUtf8 on.
ODSYLACZE_UTF8 = [
    ("utf8_domyslne", {}, []),
    ("utf8_kopie_i_tresc_listu",
     {"EKopia": "b@c.pl, d@e.pl", "EUkrytaKopia": "ukryty@f.pl", "ETrescListu": "Dzień dobry,\nproszę o ofertę & cenę.",
      "KodujCo": "3"},
     ["--cc", "b@c.pl, d@e.pl", "--bcc", "ukryty@f.pl", "--tresc-listu", "Dzień dobry,\nproszę o ofertę & cenę.",
      "--krok", "3"]),
    ("utf8_scisle_spoza_1250",
     {"ETekst": "Пиши <мне> & 😀", "EAdres": "иван@пример.рф", "ETemat": "Привет мир", "Scisle": True,
      "SzyfrujTresc": True, "KodujCo": "2"},
     ["--tekst", "Пиши <мне> & 😀", "--adres", "иван@пример.рф", "--temat", "Привет мир", "--scisle",
      "--szyfruj-tresc", "--krok", "2"]),
    ("utf8_javascript_losowy", {"Java": True, "KodujCo": "0", "ziarno": 99},
     ["--javascript", "--krok", "0", "--ziarno", "99"]),
]

# Inputs that both refuse, with the command line's message after its option's name.
BLEDY = [
    ("pusty_adres_utf8", {"FormatUtf8": True, "EAdres": ""}, ["--adres", ""]),
    ("pusty_adres_okna", {"EAdres": ""}, ["--adres", "", "--cp1250"]),
    ("znak_spoza_1250", {"ETekst": "😀", "EAdres": "a@b.pl"}, ["--adres", "a@b.pl", "--tekst", "😀", "--cp1250"]),
    # Windows-1250 has them, ISO-8859-2 does not: the ISO option refuses them as --iso does.
    ("iso_bez_s_z_karonem", {"ETekst": "Šárka", "EAdres": "a@b.pl", "DoIso": True},
     ["--adres", "a@b.pl", "--tekst", "Šárka", "--iso"]),
    ("iso_bez_cudzyslowu_i_euro", {"EAdres": "a@b.pl", "ETemat": "„Cena” 5 €", "DoIso": True},
     ["--adres", "a@b.pl", "--temat", "„Cena” 5 €", "--iso"]),
]

STRONY = [
    ("utf8_odsylacze_tekst_i_skrypt", "strona.html", b"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Kontakt: jan@example.com</title>
<script>var a = "ukryty@example.com";</script></head>
<body><p>Pisz: <a href="mailto:jan@example.com?subject=Hej&cc=ola@example.com">jan@example.com</a></p>
<!-- komentarz@example.com -->
<p title="tytul@example.com">\xc5\x82ukasz@przyk\xc5\x82ad.pl</p>
<div data-zaveron="pomin">zostaw@example.com</div>
<script type="application/ld+json">{"email": "ld@example.com"}</script>
</body></html>
""", []),
    ("cp1250_losowo_z_trescia", "polska.htm",
     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"></head>\n"
     "<body><a href=mailto:pawe\u0142@przyk\u0142ad.pl>Pawe\u0142 \u017b\u00f3\u0142w</a>\r\n"
     "<a href='mailto:noreply@example.com'>noreply@example.com</a></body></html>\r\n".encode("cp1250"),
     ["--krok", "0", "--ziarno", "7", "--szyfruj-tresc", "--pomin", "noreply@*"]),
    ("zestaw_shift_jis", "japonska.html",
     b'<meta charset="shift_jis"><a href="mailto:a@b.jp">a@b.jp</a>\n', []),
    ("bez_zmian", "pusta.html", b"<p>Nic tu nie ma.</p>\n", ["--krok", "1"]),
]


def Upusc(p, plik, tresc):
    """Drops a file of these bytes on the page's field, as a user drops one."""
    p.Js("""const bajty = Uint8Array.from(atob(arguments[0]), z => z.charCodeAt(0));
            const dane = new DataTransfer();
            dane.items.add(new File([bajty], arguments[1], {type: 'text/html'}));
            document.getElementById('Strona').dispatchEvent(
                new DragEvent('drop', {dataTransfer: dane, bubbles: true, cancelable: true}));""",
         base64.b64encode(tresc).decode(), plik)


class Roznicowy(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.p = Przegladarka()
        cls.p.Otworz(STRONA)

    @classmethod
    def tearDownClass(cls):
        cls.p.__exit__()

    def Wygeneruj(self, pola):
        """Sets the fields (no typing: each keystroke would draw a step), then Generuj and Kopiuj."""
        p = self.p
        p.OtworzOdNowa()
        pola = dict(pola)
        ziarno = pola.pop("ziarno", None)
        if "FormatUtf8" not in pola:
            pola["FormatUtf8"] = self.utf8
        p.Js("""for (const [id, v] of Object.entries(arguments[0])) {
                  const e = document.getElementById(id);
                  if (typeof v === 'boolean') e.checked = v; else e.value = v;
                }
                document.getElementById('FormatOkna').checked = !arguments[0].FormatUtf8;
                document.getElementById('PolaUtf8').hidden = !arguments[0].FormatUtf8;""", pola)
        if ziarno is not None:
            p.Js("Module._ZaveronZasiej(arguments[0])", ziarno)
        p.Element("Generuj").click()
        komunikat = p.Element("Komunikat").text
        p.Js("navigator.clipboard.writeText('')")
        p.Element("Kopiuj").click()
        p.Czekaj(lambda: p.Element("Komunikat").text != komunikat or komunikat.startswith("Podaj"))
        return p.Schowek(), komunikat

    def test_OdsylaczOknaJakCp1250IIsoZaveronCli(self):
        self.utf8 = False
        for nazwa, pola, argumenty in ODSYLACZE_OKNA:
            with self.subTest(nazwa):
                pola = {"ETekst": "Napisz do mnie", "EAdres": "adres@example.com", "ETemat": "Moja opinia", **pola}
                argumenty = ["--adres", pola["EAdres"], "--tekst", pola["ETekst"], "--temat", pola["ETemat"],
                             "--krok", "4"] + argumenty
                if "--iso" not in argumenty:
                    argumenty.append("--cp1250")
                status, wyjscie, bledy = Uruchom(CLI, argumenty)
                self.assertEqual(status, 0, bledy)
                kod, _ = self.Wygeneruj(pola)
                zestaw = "iso8859_2" if pola.get("DoIso") else "cp1250"
                self.assertEqual(kod.encode(zestaw), wyjscie.removesuffix(b"\n"))

    def test_OdsylaczUtf8JakZaveronCli(self):
        self.utf8 = True
        for nazwa, pola, argumenty in ODSYLACZE_UTF8:
            with self.subTest(nazwa):
                status, wyjscie, bledy = Uruchom(CLI, ["--adres", "adres@example.com", "--tekst", "Napisz do mnie",
                                                   "--temat", "Moja opinia", "--krok", "4"] + argumenty)
                self.assertEqual(status, 0, bledy)
                kod, _ = self.Wygeneruj(pola)
                self.assertEqual(kod.encode("utf-8"), wyjscie.removesuffix(b"\n"))

    def test_OdmowaJakZaveronCli(self):
        for nazwa, pola, argumenty in BLEDY:
            with self.subTest(nazwa):
                self.utf8 = pola.get("FormatUtf8", False)
                status, wyjscie, bledy = Uruchom(CLI, argumenty)
                self.assertEqual((status, wyjscie), (2, b""))
                kod, komunikat = self.Wygeneruj(pola)
                # The message names a field where the command line names its option.
                self.assertEqual(komunikat.split(": ", 1)[1], bledy.strip().split(": ", 2)[2])
                self.assertEqual(kod, "")

    def test_PrzepisanaStronaIRaportJakPrzepiszZaveronCli(self):
        p = self.p
        for nazwa, plik, tresc, argumenty in STRONY:
            with self.subTest(nazwa), tempfile.TemporaryDirectory() as folder:
                status, wyjscie, bledy = Uruchom(CLI, ["--przepisz", *argumenty, "-"], wejscie=tresc)
                sciezka = os.path.join(folder, plik)
                with open(sciezka, "wb") as f:
                    f.write(tresc)
                p.OtworzOdNowa()
                p.Element("KartaStrony").click()
                krok = argumenty[argumenty.index("--krok") + 1] if "--krok" in argumenty else "4"
                ziarno = argumenty[argumenty.index("--ziarno") + 1] if "--ziarno" in argumenty else "0"
                pomin = [argumenty[i + 1] for i, a in enumerate(argumenty) if a == "--pomin"]
                p.Js("""document.getElementById('KrokStrony').value = arguments[0];
                        document.getElementById('ZiarnoStrony').value = arguments[1];
                        document.getElementById('SzyfrujTrescStrony').checked = arguments[2];
                        document.getElementById('PominStrony').value = arguments[3];""",
                     krok, ziarno, "--szyfruj-tresc" in argumenty, "\n".join(pomin))
                p.Js("document.getElementById('Pobierz').hidden = true")
                if nazwa.startswith("cp1250"):
                    # Dropped on the page's field rather than chosen.
                    Upusc(p, plik, tresc)
                else:
                    p.Element("PlikStrony").send_keys(sciezka)
                p.Czekaj(lambda: p.Element("Pobierz").is_displayed())
                strona = p.BajtyBloba(p.Element("Pobierz").get_attribute("href"))
                self.assertEqual(strona, wyjscie)
                raport = p.Js("return document.getElementById('RaportStrony').textContent")
                oczekiwany = "".join(w.removeprefix("zaveron-cli: -").join([plik, "\n"])
                                     for w in bledy.splitlines())
                self.assertEqual(raport, oczekiwany or "Nic nie zostało pominięte.")
                self.assertEqual(p.Element("Pobierz").get_attribute("download"), plik)

    def Przepisana(self, plik, tresc):
        """The page given as text (pasted) or, with a file name, dropped on the field; rewritten with the
        defaults. Gives the download's bytes and the report, or None and the summary when nothing came out."""
        p = self.p
        p.OtworzOdNowa()
        p.Element("KartaStrony").click()
        if plik:
            Upusc(p, plik, tresc)
            p.Czekaj(lambda: p.Element("Pobierz").is_displayed())
        else:
            p.Js("""const pole = document.getElementById('Strona');
                    pole.value = arguments[0];
                    pole.dispatchEvent(new Event('input'));""", tresc)
            p.Element("Przepisz").click()
            p.Czekaj(lambda: p.Js("return document.getElementById('PodsumowanieStrony').dataset.gotowe === '1'"))
        if not p.Element("WynikiStrony").is_displayed():
            return None, p.Element("PodsumowanieStrony").text
        return (p.BajtyBloba(p.Element("Pobierz").get_attribute("href")),
                p.Js("return document.getElementById('RaportStrony').textContent"))

    def test_StronaWZestawieOknaZostajeWSwoimZestawie(self):
        p = self.p
        for zestaw, kodek in (("windows-1250", "cp1250"), ("iso-8859-2", "iso8859_2")):
            strona = (f'<html><head><meta charset="{zestaw}"></head>\n'
                      '<body><a href="mailto:paweł@przykład.pl">Paweł Żółw</a>\n<p>łukasz@przykład.pl</p></body></html>\n')
            _, oczekiwana, bledy = Uruchom(CLI, ["--przepisz", "-"], wejscie=strona.encode(kodek))
            self.assertNotIn(b"pawe", oczekiwana)
            with self.subTest(zestaw, jak="wklejona"):
                # Written in the set it declares, so that the rewrite and the check read its letters.
                wynik, raport = self.Przepisana(None, strona)
                self.assertEqual(wynik, oczekiwana)
                self.assertEqual(raport, bledy.replace("zaveron-cli: -", "wklejona.html") or "Nic nie zostało pominięte.")
                self.assertIn("Żółw</a>", p.Js("return document.getElementById('WynikStrony').value"))
            with self.subTest(zestaw, jak="upuszczona, potem zmieniona"):
                wynik, _ = self.Przepisana("polska.htm", strona.encode(kodek))
                self.assertEqual(wynik, oczekiwana)
                self.assertEqual(p.Js("return document.getElementById('Strona').value"), strona)
                p.Js("""const pole = document.getElementById('Strona');
                        pole.value = pole.value.replace('Żółw', 'Żółwik');
                        pole.dispatchEvent(new Event('input'));""")
                p.Element("Przepisz").click()
                p.Czekaj(lambda: p.Element("Pobierz").is_displayed())
                _, oczekiwana2, _ = Uruchom(CLI, ["--przepisz", "-"],
                                            wejscie=strona.replace("Żółw", "Żółwik").encode(kodek))
                self.assertEqual(p.BajtyBloba(p.Element("Pobierz").get_attribute("href")), oczekiwana2)
                self.assertEqual(p.Element("Pobierz").get_attribute("download"), "polska.htm")
        with self.subTest("UTF-16 w deklaracji"):
            # Browsers read a page that declares UTF-16 in its markup in UTF-8; so does the rewrite.
            strona = '<meta charset="utf-16"><p>Zażółć łukasz@przykład.pl</p>\n'
            _, oczekiwana, _ = Uruchom(CLI, ["--przepisz", "-"], wejscie=strona.encode())
            self.assertEqual(self.Przepisana(None, strona)[0], oczekiwana)
        with self.subTest("znak spoza zestawu"):
            wynik, podsumowanie = self.Przepisana(None, '<meta charset="windows-1250"><p>Ω a@b.pl</p>')
            self.assertIsNone(wynik)
            self.assertIn("„Ω” (U+03A9) nie ma w zestawie windows-1250", podsumowanie)

    def test_DuzaStronaWRobotnikuBezWypisywaniaWPolach(self):
        """A page of 600 KB: rewritten while the tab answers, shown by a summary and downloaded, not laid out."""
        p = self.p
        tresc = "".join(f'<p><a href="mailto:osoba{i}@przyklad.pl">Osoba {i}</a> albo biuro{i}@firma.pl</p>'
                        f'<!-- stare{i}@firma.pl -->\n'
                        for i in range(8000)).encode()
        self.assertGreater(len(tresc), 512 * 1024)
        _, oczekiwana, _ = Uruchom(CLI, ["--przepisz", "-"], wejscie=tresc)
        p.OtworzOdNowa()
        p.Element("KartaStrony").click()
        # Once the summary says the rewrite runs, a task of the tab's own must run before its result comes.
        p.Js("""window.odpowiada = null;
                const podsumowanie = document.getElementById('PodsumowanieStrony');
                new MutationObserver(() => {
                  if (window.odpowiada === null && podsumowanie.textContent.startsWith('Przepisuję'))
                    setTimeout(() => { window.odpowiada = podsumowanie.dataset.gotowe !== '1'; }, 0);
                }).observe(podsumowanie, {childList: true, characterData: true, subtree: true});""")
        Upusc(p, "duza.html", tresc)
        p.Czekaj(lambda: p.Element("Pobierz").is_displayed())
        self.assertTrue(p.Js("return window.odpowiada"))
        self.assertEqual(p.BajtyBloba(p.Element("Pobierz").get_attribute("href")), oczekiwana)
        # Neither field lays out the page: a summary says what there is.
        self.assertEqual(p.Js("return document.getElementById('Strona').value"), "")
        self.assertEqual(p.Js("return document.getElementById('WynikStrony').value"), "")
        self.assertFalse(p.Element("WynikStrony").is_displayed())
        self.assertIn("duza.html", p.Element("OpisStrony").text)
        self.assertIn("pobierz ją", p.Element("PodsumowanieStrony").text)
        self.assertIn("… i jeszcze", p.Js("return document.getElementById('RaportStrony').textContent"))


if __name__ == "__main__":
    unittest.main()
