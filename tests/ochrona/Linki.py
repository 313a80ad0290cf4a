"""Links of varied shapes and the pages that hold them at each protection level.

Every link's address is unique and of a shape the npm harvesters recognise
when it stands plain in text, so that "0 found" at a level means the level
hid it, not that the harvesters could not read it (the plain level is the
control). Polish letters go into link texts, subjects and bodies; some texts
hold the address itself.
"""

import html
import os
import random
import re
import shutil
import subprocess
from dataclasses import dataclass, field
from urllib.parse import quote, unquote

POZIOMY = ("brak", "odwolania", "skrypt")
TEKST_ZASTEPCZY = "Napisz e-mail"
NA_STRONE = 20

LOKALNE = ("jan.kowalski", "a", "x+y", "o.brien", "pierwszy_ostatni", "ab-cd", "Wielkie.Litery", "u123", "biuro",
           "obsluga.klienta-pl", "k.s.i.e.g.o.w.o.s.c", "sprzedaz+zamowienia")
DOMENY = ("example.com", "sub.example.org", "poczta.przyklad.pl", "firma-xyz.com.pl", "x.io", "mail.dom.example.net",
          "szkola.edu.pl", "sklep.eu", "BIURO.Example.INFO")
TEKSTY = ("Napisz do nas", "Zapytaj o wycenę — Łódź, ul. Żółkiewskiego", "{adres}", "E-mail: {adres}",
          "Kontakt z biurem: {adres} (pn–pt)", "Dział „Sprzedaż” & obsługa <klienta>", "Zażółć gęślą jaźń",
          "Pisz śmiało: {adres}!")
TEMATY = (None, "Zapytanie ofertowe", "Zażółć gęślą jaźń?", "Faktura nr 12/2026 & korekta", "a+b=c #1 100%")
TRESCI = (None, "Dzień dobry,\nproszę o kontakt.\n100% pewności & zaufania", "Krótko: ąęłńóśźż ĄĘŁŃÓŚŹŻ")


@dataclass
class Link:
    adres: str
    tekst: str
    temat: str | None = None
    cc: list[str] = field(default_factory=list)
    bcc: list[str] = field(default_factory=list)
    tresc: str | None = None
    # At the script level only: the page the link leads to without scripts, the text shown instead.
    strona_kontaktu: str | None = None
    zastepczy: str | None = None

    def Adresy(self):
        """Every address the link carries: its own, the copies' and the blind copies'."""
        return [self.adres, *self.cc, *self.bcc]

    def Pola(self):
        """The mailto URL's fields as a mail program reads them (RFC 6068: line breaks as CRLF)."""
        pola = {}
        if self.temat is not None:
            pola["subject"] = self.temat
        if self.cc:
            pola["cc"] = ",".join(self.cc)
        if self.bcc:
            pola["bcc"] = ",".join(self.bcc)
        if self.tresc is not None:
            pola["body"] = self.tresc.replace("\n", "\r\n")
        return pola

    def Href(self):
        """A plain mailto URL, the control level's."""
        zapytanie = "&".join(f"{k}={quote(v, safe='@,')}" for k, v in self.Pola().items())
        return "mailto:" + self.adres + ("?" + zapytanie if zapytanie else "")

    def TekstBezSkryptow(self, przepisany=False):
        """What the script level shows before a gesture where the text holds the address: --adres the
        fallback (the link's own, else the default); a rewrite the text's words without the address where
        they say something ("E-mail: a@b.pl" gives "E-mail"), else the fallback of the page's language."""
        if self.adres.lower() not in self.tekst.lower():
            return self.tekst
        if not przepisany:
            return self.zastepczy or TEKST_ZASTEPCZY
        slowa = " ".join(re.sub(re.escape(self.adres), " ", self.tekst, flags=re.I).split())
        slowa = slowa.rstrip(" !\"#$%&'*+,-./:;<=>?@\\^_`|~([{").lstrip(" !\"#$%&'*+,-./:;<=>?@\\^_`|~)]}")
        return slowa if any(z.isalnum() for z in slowa) else TEKST_ZASTEPCZY


def GenerujLinki(ile=200, ziarno=2026):
    los = random.Random(ziarno)
    linki = []
    for i in range(ile):
        adres = f"{los.choice(LOKALNE)}{i}@{los.choice(DOMENY)}"
        link = Link(adres, los.choice(TEKSTY).format(adres=adres), temat=los.choice(TEMATY),
                    tresc=los.choice(TRESCI))
        if i % 5 == 1:
            link.cc = [f"kopia{i}@example.net"] + ([f"druga.kopia{i}@example.org"] if i % 10 == 1 else [])
        if i % 7 == 3:
            link.bcc = [f"ukryta{i}@example.com"]
        if i % 10 == 4:
            link.strona_kontaktu = "kontakt.html"
        if i % 10 == 6:
            link.zastepczy = "Wyślij wiadomość – tekst zastępczy"
        linki.append(link)
    return linki


def Ladunek(tekst, klucz=0x1234):
    """A payload as zaveron.js reads one (OchronaSkryptem.h), for a text that need not be a mailto link:
    what an attacker plants in a page's HTML."""
    x, wynik = klucz, f"z1{klucz & 0xFF:02x}{klucz >> 8:02x}"
    for bajt in tekst.encode("utf-8"):
        x = (x * 181 + 359) & 0xFFFF
        wynik += f"{bajt ^ (x >> 8):02x}"
    return wynik


def RozbierzHref(href):
    """A mailto href as its address (as written) and its decoded fields, in order."""
    if not href or not href.startswith("mailto:"):
        return None, {}
    adres, _, zapytanie = href[len("mailto:"):].partition("?")
    pola = {}
    for para in filter(None, zapytanie.split("&")):
        nazwa, _, wartosc = para.partition("=")
        pola[nazwa.lower()] = unquote(wartosc)
    return adres, pola


def ZgodnyZLinkiem(href, link):
    adres, pola = RozbierzHref(href)
    return adres == link.adres and pola == link.Pola()


def Cli(cli, argumenty):
    wynik = subprocess.run([cli, *argumenty], capture_output=True, timeout=60,
                           env=dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE=""))
    if wynik.returncode != 0:
        raise RuntimeError(f"zaveron-cli {' '.join(argumenty)}: {wynik.stderr.decode()}")
    return wynik.stdout.decode().removesuffix("\n"), wynik.stderr.decode()


def ArgumentyLinku(link, nr):
    argumenty = ["--adres", link.adres, "--tekst", link.tekst, "--ziarno", str(nr)]
    if link.temat is not None:
        argumenty += ["--temat", link.temat]
    if link.cc:
        argumenty += ["--cc", ",".join(link.cc)]
    if link.bcc:
        argumenty += ["--bcc", ",".join(link.bcc)]
    if link.tresc is not None:
        argumenty += ["--tresc-listu", link.tresc]
    return argumenty


def Element(cli, poziom, link, nr, folder):
    """The link's element at a level and the script tag its page needs (or "")."""
    if poziom == "brak":
        # Escaped as little as HTML needs, as a hand-written page would be.
        href = html.escape(link.Href(), quote=False).replace('"', "&quot;")
        return f'<a href="{href}">{html.escape(link.tekst, quote=False)}</a>', ""
    if poziom == "odwolania":
        # The fullest the reference level gives: standards-clean, the text encoded too.
        return Cli(cli, ArgumentyLinku(link, nr) + ["--utf8", "--scisle", "--szyfruj-tresc"])[0], ""
    argumenty = ArgumentyLinku(link, nr) + ["--ochrona", "skrypt", "--skrypt", os.path.join(folder, "zaveron.js")]
    if link.strona_kontaktu:
        argumenty += ["--strona-kontaktu", link.strona_kontaktu]
    if link.zastepczy:
        argumenty += ["--tekst-zastepczy", link.zastepczy]
    element, bledy = Cli(cli, argumenty)
    znacznik = re.search(r"<script [^>]*></script>", bledy)
    if not znacznik:
        raise RuntimeError(f"zaveron-cli did not name the script's tag: {bledy}")
    return element, znacznik.group(0)


def AdresWTekscie(strona):
    """The address in ordinary text that the plain site's page `strona` (from 1) holds below its links,
    for the rewrite to protect as well."""
    return f"sekretariat{strona}@example.com"


def ZbudujWitryne(cli, poziom, linki, folder):
    """Pages of NA_STRONE links each in `folder`; their names, in order."""
    os.makedirs(folder, exist_ok=True)
    strony = []
    for poczatek in range(0, len(linki), NA_STRONE):
        elementy, znacznik = [], ""
        for nr in range(poczatek, min(poczatek + NA_STRONE, len(linki))):
            element, znacznik = Element(cli, poziom, linki[nr], nr + 1, folder)
            elementy.append(f'<li data-nr="{nr}">{element}</li>')
        nr_strony = poczatek // NA_STRONE + 1
        nazwa = f"strona{nr_strony:02}.html"
        akapit = f'<p id="sekretariat">Sekretariat: {AdresWTekscie(nr_strony)}</p>\n' if poziom == "brak" else ""
        with open(os.path.join(folder, nazwa), "w", encoding="utf-8") as plik:
            plik.write(f'<!DOCTYPE html>\n<html lang="pl"><head><meta charset="utf-8">\n'
                       f'<title>Kontakt {nazwa}</title>\n{znacznik}\n</head><body>\n<h1>Kontakt</h1>\n<ul>\n'
                       + "\n".join(elementy) + f"\n</ul>\n{akapit}</body></html>\n")
        strony.append(nazwa)
    with open(os.path.join(folder, "kontakt.html"), "w", encoding="utf-8") as plik:
        plik.write('<!DOCTYPE html>\n<html lang="pl"><meta charset="utf-8"><title>Kontakt</title><p>Formularz</html>\n')
    return strony


def PrzepiszWitryne(cli, wzor, folder):
    """A copy of the site `wzor` in `folder`, rewritten by zaveron-cli at the script level."""
    shutil.copytree(wzor, folder)
    Cli(cli, ["--przepisz", "--ochrona", "skrypt", "--ziarno", "1", "--cicho", folder])


def ZbudujWitryny(cli, folder, linki, poziomy=POZIOMY):
    """One site for each level under `folder`: {level: [page names]}."""
    return {poziom: ZbudujWitryne(cli, poziom, linki, os.path.join(folder, poziom)) for poziom in poziomy}
