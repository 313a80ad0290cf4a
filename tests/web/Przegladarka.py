"""The page in Debian's headless chromium, driven through chromium-driver.

Each browser starts with a fresh profile (a new --user-data-dir), may read
and write the clipboard, and saves downloads into a folder of its own.
"""

import base64
import os
import shutil
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
STEROWNIK = "/usr/bin/chromedriver"


def Sciezki():
    """The paths the tests are given: the page, zaveron-cli, the results folder."""
    strona = os.environ["ZAVERON_STRONA"]
    if not os.path.isfile(strona):
        raise SystemExit(f"{strona} is missing: cmake --preset web && cmake --build --preset web")
    return strona, os.environ.get("ZAVERON_CLI", ""), os.environ.get("ZAVERON_WYNIKI", tempfile.gettempdir())


class Przegladarka:
    def __init__(self, szerokosc=1280, wysokosc=900, dziennik=False, konsola=False, skrypty=True):
        self.folder = tempfile.mkdtemp(prefix="zaveron-web-")
        self.pobrane = os.path.join(self.folder, "pobrane")
        os.mkdir(self.pobrane)
        opcje = webdriver.ChromeOptions()
        opcje.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         f"--user-data-dir={self.folder}/profil", f"--window-size={szerokosc},{wysokosc}"):
            opcje.add_argument(argument)
        dzienniki = {"performance": "ALL"} if dziennik else {}
        if konsola:
            dzienniki["browser"] = "ALL"
        if dzienniki:
            opcje.set_capability("goog:loggingPrefs", dzienniki)
        if not skrypty:
            opcje.add_experimental_option("prefs", {"profile.managed_default_content_settings.javascript": 2})
        self.sterownik = webdriver.Chrome(service=Service(STEROWNIK), options=opcje)
        self.sterownik.execute_cdp_cmd("Browser.grantPermissions",
                                       {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.sterownik.execute_cdp_cmd("Browser.setDownloadBehavior",
                                       {"behavior": "allow", "downloadPath": self.pobrane})

    def __enter__(self):
        return self

    def __exit__(self, *wyjatek):
        self.sterownik.quit()
        shutil.rmtree(self.folder, ignore_errors=True)

    def Otworz(self, strona):
        """Opens the page and waits until its core has started."""
        self.sterownik.get("file://" + os.path.abspath(strona))
        self.Czekaj(lambda: self.Js("return document.documentElement.dataset.gotowa === '1'"))

    def OtworzOdNowa(self):
        """Reloads the open page with no settings kept."""
        self.Js("localStorage.clear()")
        self.sterownik.refresh()
        self.Czekaj(lambda: self.Js("return document.documentElement.dataset.gotowa === '1'"))

    def Js(self, skrypt, *argumenty):
        return self.sterownik.execute_script(skrypt, *argumenty)

    def JsAsync(self, skrypt, *argumenty):
        return self.sterownik.execute_async_script(skrypt, *argumenty)

    def Czekaj(self, warunek, sekundy=20):
        koniec = time.monotonic() + sekundy
        while time.monotonic() < koniec:
            wynik = warunek()
            if wynik:
                return wynik
            time.sleep(0.05)
        raise AssertionError("the page did not get there in time")

    def Element(self, id_):
        return self.sterownik.find_element("id", id_)

    def Schowek(self):
        return self.JsAsync("navigator.clipboard.readText().then(arguments[0], e => arguments[0]('BLAD ' + e))")

    def BajtyBloba(self, adres):
        """The bytes behind a blob: address of the page."""
        dane = self.JsAsync("""fetch(arguments[0]).then(r => r.arrayBuffer()).then(b => {
            let s = ''; for (const x of new Uint8Array(b)) s += String.fromCharCode(x);
            arguments[1](btoa(s)); }, e => arguments[1]('!' + e))""", adres)
        if dane.startswith("!"):
            raise AssertionError(f"{adres}: {dane[1:]}")
        return base64.b64decode(dane)


def Uruchom(program, argumenty, wejscie=None):
    """A program's status, standard output (bytes) and standard error (text).
    The command line runs in Polish, as the page speaks, and its closing
    summary of a run, which the page does not print, is left out."""
    srodowisko = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_MESSAGES")}
    srodowisko["LC_ALL"] = "pl_PL.UTF-8"
    wynik = subprocess.run([program, *argumenty], input=wejscie, capture_output=True, timeout=60, env=srodowisko)
    bledy = "".join(linia for linia in wynik.stderr.decode("utf-8").splitlines(keepends=True)
                    if not linia.startswith(("zaveron-cli: strony: ", "zaveron-cli: bez zapisu: strony: ")))
    return wynik.returncode, wynik.stdout, bledy
