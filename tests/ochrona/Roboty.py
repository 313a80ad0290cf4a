"""What a browser-driven harvester and a visitor do with a page, in headless
chromium (tests/web/Przegladarka.py): read the DOM once the scripts have run
and the network is idle; reach each link with Tab; click each link."""

import os
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from Przegladarka import Przegladarka  # noqa: E402,F401

LINKI = "document.querySelectorAll('li[data-nr] > a')"
CHRONIONE = "document.querySelectorAll('li[data-nr] > a[data-zaveron-skrypt]').length"
# A link's number, href and text, and which of the protection's attributes it still has.
STAN_LINKU = """{nr: +a.parentElement.dataset.nr, href: a.getAttribute('href'), tekst: a.textContent,
    slady: ['data-zaveron-skrypt', 'role', 'tabindex'].filter(n => a.hasAttribute(n))}"""


def Otworz(p, url, cisza=0.3):
    """Loads a page and waits until its scripts ran and no request was made for `cisza` seconds."""
    p.sterownik.get(url)
    p.Czekaj(lambda: p.Js("return document.readyState") == "complete")
    ile, od = -1, time.monotonic()
    while time.monotonic() - od < cisza:
        teraz = p.Js("return performance.getEntriesByType('resource').length")
        if teraz != ile:
            ile, od = teraz, time.monotonic()
        time.sleep(0.05)


def CzytajDom(p, url):
    """What a crawler that runs scripts reads: the DOM's markup, every attribute's value and the shown text."""
    Otworz(p, url)
    return p.Js("""const czesci = [document.documentElement.outerHTML, document.body.innerText];
        for (const e of document.querySelectorAll('*'))
            for (const a of e.attributes) czesci.push(a.value);
        return czesci.join('\\n');""")


def Zapisuj(p, lista, zdarzenie, dodatki, potem=""):
    """Keeps in window[lista], for each `zdarzenie` on a link of the page, what the link holds once every
    other listener had it (a bubbling listener on window, added after the page's own): STAN_LINKU and the
    values of `dodatki` (JS expressions over the event `e`); then runs `potem`."""
    p.Js(f"""window.{lista} = [];
        window.addEventListener('{zdarzenie}', e => {{
            const a = e.target.closest('li[data-nr] > a');
            if (a) window.{lista}.push(Object.assign({STAN_LINKU}, {{{dodatki}}}));
            {potem}
        }});""")


def ZapisujKlikniecia(p):
    """Records each click as Zapisuj does, with whether another listener stopped it, and stops the
    navigation to mailto: then."""
    Zapisuj(p, "zaveronKlikniecia", "click", "zatrzymane: e.defaultPrevented", "e.preventDefault();")


def Tabuluj(p, url):
    """Reaches each link of the page with Tab and follows it with Enter (real key events), in order.
    Returns how many links were still protected before any key; for each link focused, what it held
    then (Zapisuj) and how many links of the page were still protected then; and each Enter's click."""
    Otworz(p, url)
    przed = p.Js(f"return {CHRONIONE}")
    Zapisuj(p, "zaveronFokusy", "focusin", f"zakodowane: {CHRONIONE}")
    ZapisujKlikniecia(p)
    ActionChains(p.sterownik, duration=0).send_keys((Keys.TAB + Keys.ENTER) * p.Js(f"return {LINKI}.length")).perform()
    return przed, p.Js("return window.zaveronFokusy"), p.Js("return window.zaveronKlikniecia")


def Klikaj(p, url):
    """Clicks each link of the page with the pointer: each click's record (ZapisujKlikniecia)."""
    Otworz(p, url)
    ZapisujKlikniecia(p)
    akcje = ActionChains(p.sterownik, duration=0)
    for link in p.sterownik.find_elements("css selector", "li[data-nr] > a"):
        akcje.move_to_element(link).click()
    akcje.perform()
    return p.Js("return window.zaveronKlikniecia")


def DomBezSkryptow(p, url):
    """The DOM's markup of a page loaded with scripts off, read through the DevTools protocol
    (no script of the page's or the driver's runs)."""
    p.sterownik.get(url)
    korzen = p.sterownik.execute_cdp_cmd("DOM.getDocument", {"depth": -1})["root"]["nodeId"]
    return p.sterownik.execute_cdp_cmd("DOM.getOuterHTML", {"nodeId": korzen})["outerHTML"]


def NaruszeniaCsp(p):
    """The browser console's lines about the Content Security Policy since the last call."""
    return [w["message"] for w in p.sterownik.get_log("browser") if "Content Security Policy" in w["message"]]


def Dotknij(p, element):
    """A touch (start and end) at the element's centre, as a finger gives it, through the DevTools protocol."""
    p.sterownik.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    x, y = p.Js("const r = arguments[0].getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]",
                element)
    p.sterownik.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    p.sterownik.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def LinkiDlaCzytnika(p):
    """The names of the links the accessibility tree gives a screen reader (in the tree's order)."""
    drzewo = p.sterownik.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    return [w.get("name", {}).get("value") for w in drzewo
            if not w.get("ignored") and w.get("role", {}).get("value") == "link"]


def PrzystankiTab(p):
    """How many elements of the page Tab stops at, read through the DevTools protocol (no script of the
    page's or the driver's runs): links with an href and elements with a tabindex of 0 or more."""
    korzen = p.sterownik.execute_cdp_cmd("DOM.getDocument", {"depth": -1})["root"]
    ile, kolejka = 0, [korzen]
    while kolejka:
        wezel = kolejka.pop()
        kolejka.extend(wezel.get("children", []))
        atrybuty = dict(zip(wezel.get("attributes", [])[::2], wezel.get("attributes", [])[1::2]))
        tabindex = atrybuty.get("tabindex", "").strip()
        if (wezel.get("nodeName") == "A" and "href" in atrybuty) or tabindex.isdigit():
            ile += 1
    return ile
