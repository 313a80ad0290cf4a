"""What each kind of harvester gets from the sites of each level: the test's
checks and bench/ochrona/tabela read the same numbers."""

import os

import Linki
import Roboty
import Zbieracze


def Przeczytaj(sciezka):
    with open(sciezka, encoding="utf-8") as plik:
        return plik.read()


def Bajty(folder, strony):
    """Each page's bytes as text, by name, and the script beside them when there is one."""
    teksty = {s: Przeczytaj(os.path.join(folder, s)) for s in strony}
    if os.path.exists(os.path.join(folder, "zaveron.js")):
        teksty["zaveron.js"] = Przeczytaj(os.path.join(folder, "zaveron.js"))
    return teksty


def Wyciagniete(npm, teksty):
    """What the npm extractors take from the texts: (as they are, after decoding), over all of them."""
    znalezione = Zbieracze.Zbierz(npm, teksty).values()
    surowe = set().union(*(z["surowe"] for z in znalezione))
    return surowe, surowe | set().union(*(z["zdekodowane"] for z in znalezione))


def DomyRobota(p, url, strony):
    """What a crawler that runs the pages' scripts reads, by page."""
    return {s: Roboty.CzytajDom(p, f"{url}/{s}") for s in strony}


def Zgodne(zapisy, linki):
    """The links whose recorded href is the mailto URL as given and whose text is the author's."""
    return {z["nr"] for z in zapisy if Linki.ZgodnyZLinkiem(z["href"], linki[z["nr"]])
            and z["tekst"] == linki[z["nr"]].tekst}


def Gesty(p, url, strony):
    """Tab then Enter on each link of each page, then a pointer click on each link of a fresh load:
    the records of the focus, of Enter's click and of the pointer's click (Roboty)."""
    fokusy, entery, klikniecia = [], [], []
    for s in strony:
        _, f, e = Roboty.Tabuluj(p, f"{url}/{s}")
        fokusy, entery, klikniecia = fokusy + f, entery + e, klikniecia + Roboty.Klikaj(p, f"{url}/{s}")
    return fokusy, entery, klikniecia
