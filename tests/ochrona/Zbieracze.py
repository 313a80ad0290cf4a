"""Harvesters over text: the npm registry's extractors (zbieracze.mjs) and a
search for each known address in the forms a decoder recovers."""

import base64
import codecs
import html
import json
import os
import re
import subprocess
from urllib.parse import unquote

TUTAJ = os.path.dirname(os.path.abspath(__file__))
PAKIETY = ("get-emails@5", "extract-email-address@3", "he@1")


def ZainstalujZbieracze(folder):
    """The npm harvesters in `folder` (once; test drivers only, never the product's)."""
    if not os.path.isdir(os.path.join(folder, "node_modules", "get-emails")):
        subprocess.run(["npm", "install", "--prefix", folder, "--no-audit", "--no-fund", "--silent", *PAKIETY],
                       check=True, timeout=600)
    return folder


def Zbierz(npm, teksty):
    """{name: text} -> {name: {"surowe": set, "zdekodowane": set}} by the npm extractors."""
    wynik = subprocess.run(["node", os.path.join(TUTAJ, "zbieracze.mjs"), npm], input=json.dumps(teksty).encode(),
                           capture_output=True, timeout=300, check=True)
    return {nazwa: {rodzaj: set(adresy) for rodzaj, adresy in znalezione.items()}
            for nazwa, znalezione in json.loads(wynik.stdout).items()}


def OdJs(tekst):
    """JavaScript and JSON string escapes undone."""
    tekst = re.sub(r"\\u\{([0-9a-fA-F]+)\}|\\u([0-9a-fA-F]{4})|\\x([0-9a-fA-F]{2})",
                   lambda m: chr(int(m.group(1) or m.group(2) or m.group(3), 16)), tekst)
    return re.sub(r"\\(.)", r"\1", tekst)


def Formy(tekst):
    """The text as the decoders read it, each decoding alone and stacked."""
    formy = [tekst, html.unescape(tekst), unquote(tekst), unquote(html.unescape(tekst)), OdJs(tekst),
             OdJs(html.unescape(tekst)), OdJs(unquote(html.unescape(tekst)))]
    formy += [codecs.encode(f, "rot13") for f in formy[:4]]
    formy += [f[::-1] for f in formy[:4]]
    return [f.lower() for f in formy]


def WBase64(adres):
    """The base64 characters that stand for the address whatever precedes it (each of 3 alignments)."""
    kawalki = []
    bajty = adres.encode()
    for przesuniecie in range(3):
        kod = base64.b64encode(b"\0" * przesuniecie + bajty).decode()
        # Character j holds bits 6j..6j+5: whole of the address's bytes when they all lie in it.
        koniec = przesuniecie + len(bajty)
        pelne = [j for j in range(len(kod)) if 6 * j // 8 >= przesuniecie and (6 * j + 5) // 8 < koniec]
        kawalki.append(kod[pelne[0]:pelne[-1] + 1])
    return kawalki + [k.replace("+", "-").replace("/", "_") for k in kawalki]


def AdresyWDowolnejFormie(tekst, adresy):
    """Those of `adresy` that the text holds in any form a decoder recovers:
    HTML references, %-escapes, JS/JSON escapes, ROT13, reversed, base64, hex."""
    formy = Formy(tekst)
    znalezione = set()
    for adres in adresy:
        maly = adres.lower()
        if (any(maly in f for f in formy) or any(k in tekst for a in (adres, maly) for k in WBase64(a))
                or maly.encode().hex() in formy[0]):
            znalezione.add(adres)
    return znalezione


def Trafione(znalezione, adresy):
    """Those of `adresy` the extractors got whole: alone, or after junk a harvester strips
    ("mailto:", "bcc="), never a part of an address."""
    trafione = set()
    for adres in adresy:
        maly = adres.lower()
        if any(z == maly or (z.endswith(maly) and not re.match(r"[\w.+'-]", z[-len(maly) - 1])) for z in znalezione):
            trafione.add(adres)
    return trafione
