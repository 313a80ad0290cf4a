// The page's own code, appended to the core's loader: the window's fields,
// the command line's UTF-8 link and the page rewrite, all in this page.

// Runs a command of the core M on parts (strings, sent as UTF-8, or byte
// arrays). Gives {wyniki: byte arrays} or {blad: the core's message}. It
// stands alone, with no name from around it, as the worker runs its text.
function wykonajWRdzeniu(M, polecenie, czesci) {
  const koduj = new TextEncoder();
  const bajty = czesci.map((c) => (typeof c === 'string' ? koduj.encode(c) : c));
  const rozmiar = bajty.reduce((suma, b) => suma + 4 + b.length, 0);
  const dane = M._malloc(Math.max(rozmiar, 1));
  try {
    let pos = dane;
    for (const b of bajty) {
      const d = b.length;
      M.HEAPU8.set([d & 255, (d >>> 8) & 255, (d >>> 16) & 255, (d >>> 24) & 255], pos);
      M.HEAPU8.set(b, pos + 4);
      pos += 4 + d;
    }
    const blad = M._ZaveronWykonaj(polecenie, dane, rozmiar);
    const wyniki = [];
    for (let i = 0; i < M._ZaveronLiczbaWynikow(); ++i) {
      const poczatek = M._ZaveronWynik(i);
      wyniki.push(M.HEAPU8.slice(poczatek, poczatek + M._ZaveronRozmiarWyniku(i)));
    }
    return blad ? { blad: new TextDecoder().decode(wyniki[0]) } : { wyniki };
  } finally {
    M._free(dane);
  }
}

// The rewrite's worker: its own core, one command a message, answered with
// the message's number.
function RobotnikPrzepisywania() {
  let gotowy = false;
  const czekajace = [];
  const obsluz = (e) => {
    const { numer, polecenie, czesci } = e.data;
    const wynik = wykonajWRdzeniu(M, polecenie, czesci);
    self.postMessage({ numer, ...wynik }, (wynik.wyniki || []).map((b) => b.buffer));
  };
  const M = ZaveronRdzen({ onRuntimeInitialized() { gotowy = true; czekajace.splice(0).forEach(obsluz); } });
  self.onmessage = (e) => { if (gotowy) obsluz(e); else czekajace.push(e); };
}

// The page's core, compiled at once from its embedded bytes (a global, as
// the loader's own was: the tests seed its random source).
let FRdzenGotowy = false;
const Module = ZaveronRdzen({ onRuntimeInitialized() { FRdzenGotowy = true; } });

(function () {
  'use strict';

  const Polecenie = { Generuj: 0, StronaTestowa: 1, Odsylacz8: 2, Przepisz: 3, Domyslne: 4, Zestaw: 5 };
  const KluczUstawien = 'zaveron.ustawienia';
  const kodujUtf8 = new TextEncoder();
  const odkodujUtf8 = new TextDecoder();
  const $ = (id) => document.getElementById(id);

  // Runs a command of the core here; gives the results as byte arrays, or
  // throws the core's message.
  function wykonaj(polecenie, czesci) {
    const wynik = wykonajWRdzeniu(Module, polecenie, czesci);
    if (wynik.blad) throw new Error(wynik.blad);
    return wynik.wyniki;
  }

  // Runs a command in the rewrite's worker, made at its first use from the
  // text of the core and of the functions above, so that a large page's
  // rewrite leaves the tab free to answer.
  let FRobotnik = null;
  const FOczekujace = new Map();
  let FNumerZlecenia = 0;
  function wRobotniku(polecenie, czesci) {
    if (!FRobotnik) {
      const zrodlo = [ZaveronRdzen.toString(), wykonajWRdzeniu.toString(),
        '(' + RobotnikPrzepisywania.toString() + ')();'].join('\n');
      const adres = URL.createObjectURL(new Blob([zrodlo], { type: 'text/javascript' }));
      FRobotnik = new Worker(adres);
      URL.revokeObjectURL(adres);
      FRobotnik.onmessage = (e) => {
        const { numer, blad, wyniki } = e.data;
        const [przyjmij, odrzuc] = FOczekujace.get(numer);
        FOczekujace.delete(numer);
        if (blad) odrzuc(new Error(blad)); else przyjmij(wyniki);
      };
      // A worker that fails (out of memory) fails what waits for it; the next use makes another.
      FRobotnik.onerror = (e) => {
        for (const [, odrzuc] of FOczekujace.values()) odrzuc(new Error('Przepisywanie przerwane: ' + e.message));
        FOczekujace.clear();
        FRobotnik.terminate();
        FRobotnik = null;
      };
    }
    const numer = ++FNumerZlecenia;
    return new Promise((przyjmij, odrzuc) => {
      FOczekujace.set(numer, [przyjmij, odrzuc]);
      FRobotnik.postMessage({ numer, polecenie, czesci });
    });
  }
  const tekst = (bajty) => odkodujUtf8.decode(bajty);
  const flaga = (pole) => ($(pole).checked ? '1' : '0');

  // The settings, kept in this browser only.
  const PolaTekstowe = ['ETekst', 'EAdres', 'ETemat', 'KodujCo', 'EKopia', 'EUkrytaKopia', 'ETrescListu',
    'KrokStrony', 'ZiarnoStrony', 'PominStrony'];
  const PolaWyboru = ['DoIso', 'SzyfrujTresc', 'Java', 'Scisle', 'FormatUtf8', 'SzyfrujTrescStrony'];
  function zapiszUstawienia() {
    const u = {};
    for (const p of PolaTekstowe) u[p] = $(p).value;
    for (const p of PolaWyboru) u[p] = $(p).checked;
    try { localStorage.setItem(KluczUstawien, JSON.stringify(u)); } catch (e) { /* storage off: nothing kept */ }
  }
  function czytajUstawienia() {
    const [t, a, s, k] = wykonaj(Polecenie.Domyslne, []).map(tekst);
    $('ETekst').value = t; $('EAdres').value = a; $('ETemat').value = s; $('KodujCo').value = k;
    let u = null;
    try { u = JSON.parse(localStorage.getItem(KluczUstawien) || 'null'); } catch (e) { u = null; }
    if (!u || typeof u !== 'object') return;
    for (const p of PolaTekstowe) if (typeof u[p] === 'string') $(p).value = u[p];
    for (const p of PolaWyboru) if (typeof u[p] === 'boolean') $(p).checked = u[p];
    $('FormatOkna').checked = !$('FormatUtf8').checked;
  }

  // What the last Generate made: the code's bytes (for the test page), its
  // text, the step used (FKrok), and whether it is the UTF-8 form.
  let FKod = null;

  function komunikat(tresc, blad) {
    const k = $('Komunikat');
    k.textContent = tresc;
    k.classList.toggle('blad', !!blad);
  }

  // The step field keeps digits only, two at most, as the window's does.
  function krok() { return $('KodujCo').value.replace(/[^0-9]/g, '').slice(0, 2); }

  function argumentyUtf8() {
    const a = ['--adres', $('EAdres').value, '--tekst', $('ETekst').value, '--temat', $('ETemat').value,
      '--krok', String(Math.min(10, Number(krok() || '0')))];
    if ($('SzyfrujTresc').checked) a.push('--szyfruj-tresc');
    if ($('Java').checked) a.push('--javascript');
    if ($('Scisle').checked) a.push('--scisle');
    for (const [opcja, pole] of [['--cc', 'EKopia'], ['--bcc', 'EUkrytaKopia'], ['--tresc-listu', 'ETrescListu']])
      if ($(pole).value) a.push(opcja, $(pole).value);
    return a;
  }

  // The command line's messages name its options; the page names its fields
  // (the window's by their labels' captions).
  const NazwyPol = { '--adres': $('LAdres').textContent, '--tekst': $('Ltekst').textContent,
    '--temat': $('LTemat').textContent, '--cc': 'Kopia', '--bcc': 'Ukryta kopia', '--tresc-listu': 'Treść listu' };
  const poPolsku = (tresc) => tresc.replace(/^--[a-z-]+(?=:)/, (opcja) => NazwyPol[opcja] || opcja);

  function Generuj() {
    const utf8 = $('FormatUtf8').checked;
    try {
      if (utf8) {
        const [kod, k] = wykonaj(Polecenie.Odsylacz8, argumentyUtf8());
        FKod = { bajty: kod, tekst: tekst(kod), krok: tekst(k), utf8: true };
      } else {
        const [kod, wyglad, k] = wykonaj(Polecenie.Generuj, [$('ETekst').value, $('EAdres').value,
          $('ETemat').value, flaga('DoIso'), flaga('SzyfrujTresc'), flaga('Java'), krok()]);
        FKod = { bajty: kod, tekst: tekst(wyglad), krok: tekst(k), utf8: false, iso: $('DoIso').checked };
      }
      $('HTML').value = FKod.tekst;
      komunikat('Krok: ' + FKod.krok + '.', false);
    } catch (e) {
      FKod = null;
      $('HTML').value = '';
      komunikat(poPolsku(e.message), true);
    }
    zapiszUstawienia();
  }

  function SprawdzKod() {
    if (FKod) return true;
    komunikat('Podaj, proszę wszystkie potrzebne dane, a następnie kliknij przycisk Generuj.', true);
    return false;
  }

  function Testuj() {
    if (!SprawdzKod()) return;
    const [strona] = wykonaj(Polecenie.StronaTestowa, [FKod.utf8 ? '0' : (FKod.iso ? '1' : '0'),
      flaga('SzyfrujTresc'), flaga('Java'), FKod.krok, FKod.bajty, FKod.utf8 ? '1' : '0']);
    const zestaw = FKod.utf8 ? 'utf-8' : FKod.iso ? 'iso-8859-2' : 'windows-1250';
    const adres = URL.createObjectURL(new Blob([strona], { type: 'text/html;charset=' + zestaw }));
    if (!window.open(adres, '_blank')) komunikat('Przeglądarka nie otworzyła nowej karty.', true);
    // The tab keeps what it loaded; the address goes with time.
    setTimeout(() => URL.revokeObjectURL(adres), 60000);
  }

  async function Kopiuj() {
    if (!SprawdzKod()) return;
    try {
      await navigator.clipboard.writeText(FKod.tekst);
      komunikat('Kod jest w schowku.', false);
    } catch (e) {
      komunikat('Nie można otworzyć schowka.', true);
    }
  }

  // The page rewrite: a page pasted or dropped, rewritten as --przepisz does.
  // A page keeps its bytes and its set: a file's bytes go as they are until
  // its text is edited, and a text (pasted or edited) is written in the set
  // the page declares, as a browser would read it.
  let FStrona = null; // {bajty, nazwa} of a page read from a file; bajty null once its text is edited
  let FPobranie = null;

  // The set the rewrite reads a page in, for a TextDecoder.
  function zestawStrony(bajty) {
    const nazwa = tekst(wykonaj(Polecenie.Zestaw, [bajty])[0]);
    try { return new TextDecoder(nazwa).encoding; } catch (e) { return 'utf-8'; }
  }
  const odkodujStrone = (bajty, zestaw) => new TextDecoder(zestaw, { ignoreBOM: true }).decode(bajty);

  // A page's text as bytes of its set, one byte a character as the browser
  // reads that set; a character it lacks is refused, as nothing could stand
  // for it that reads the same in every part of a page.
  function zakodujStrone(tresc) {
    const utf8 = kodujUtf8.encode(tresc);
    const zestaw = zestawStrony(utf8);
    // A page that declares UTF-16 in its markup is read in UTF-8, by browsers and the rewrite alike.
    if (zestaw === 'utf-8' || zestaw.startsWith('utf-16')) return { bajty: utf8, zestaw: 'utf-8' };
    const dekoder = new TextDecoder(zestaw);
    const tabela = new Map();
    for (let b = 255; b >= 0; --b) tabela.set(dekoder.decode(Uint8Array.of(b)), b);
    const bajty = new Uint8Array(tresc.length);
    let n = 0;
    for (const znak of tresc) {
      const b = tabela.get(znak);
      if (b === undefined) {
        const numer = 'U+' + znak.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
        throw new Error('Znaku „' + znak + '” (' + numer + ') nie ma w zestawie ' + zestaw +
          ', w którym strona jest zapisana: zapisz go odwołaniem znakowym.');
      }
      bajty[n++] = b;
    }
    return { bajty: bajty.subarray(0, n), zestaw };
  }

  // A page larger than this is not laid out in a field (megabytes of text
  // hold the tab for seconds): a summary stands for it, and the download.
  const DuzaStrona = 256 * 1024;
  // The report's lines shown at most.
  const WierszeRaportu = 1000;
  const bajtow = (n) => n.toLocaleString('pl-PL') + ' B';

  // Each rewrite has a number; only the last one asked for is shown.
  let FPrzepisanie = 0;
  function stanPrzepisania(tresc, gotowe) {
    const p = $('PodsumowanieStrony');
    p.textContent = tresc;
    if (gotowe) p.dataset.gotowe = '1'; else delete p.dataset.gotowe;
  }

  async function Przepisz() {
    const nazwa = FStrona ? FStrona.nazwa : 'wklejona.html';
    const numer = ++FPrzepisanie;
    $('WynikiStrony').hidden = true;
    zapiszUstawienia();
    let strona;
    try {
      strona = FStrona && FStrona.bajty ? { bajty: FStrona.bajty, zestaw: FStrona.zestaw }
        : zakodujStrone($('Strona').value);
    } catch (e) {
      stanPrzepisania(e.message, true);
      return;
    }
    const bajty = strona.bajty;
    const pomin = $('PominStrony').value.split('\n').filter((w) => w !== '');
    const kr = String(Math.min(10, Number($('KrokStrony').value.replace(/[^0-9]/g, '') || '0')));
    const ziarno = $('ZiarnoStrony').value.replace(/[^0-9]/g, '') || '0';
    stanPrzepisania('Przepisuję stronę (' + bajtow(bajty.length) + ')…', false);
    let wyniki;
    try {
      wyniki = await wRobotniku(Polecenie.Przepisz, [bajty, nazwa, kr, flaga('SzyfrujTrescStrony'), ziarno, ...pomin]);
    } catch (e) {
      if (numer === FPrzepisanie) stanPrzepisania(e.message, true);
      return;
    }
    if (numer !== FPrzepisanie) return;
    {
      const [wynik, zmienione, raport, udany] = wyniki;
      const duza = wynik.length > DuzaStrona;
      $('PodgladWyniku').hidden = duza;
      $('WynikStrony').value = duza ? '' : odkodujStrone(wynik, strona.zestaw);
      const wiersze = tekst(raport).split('\n');
      if (wiersze[wiersze.length - 1] === '') wiersze.pop();
      $('RaportStrony').textContent = wiersze.length === 0 ? 'Nic nie zostało pominięte.'
        : wiersze.slice(0, WierszeRaportu).join('\n') + '\n' + (wiersze.length > WierszeRaportu
          ? '… i jeszcze ' + (wiersze.length - WierszeRaportu) + ' wierszy.\n' : '');
      stanPrzepisania('Zmienione miejsca: ' + tekst(zmienione) + '.' +
        (tekst(udany) === '1' ? '' : ' Nie wszystko dało się przepisać: zobacz raport.') +
        (duza ? ' Przepisana strona ma ' + bajtow(wynik.length) + ': za dużo, by ją tu pokazać; pobierz ją.' : ''),
      true);
      if (FPobranie) URL.revokeObjectURL(FPobranie);
      FPobranie = URL.createObjectURL(new Blob([wynik], { type: 'text/html' }));
      const pobierz = $('Pobierz');
      pobierz.href = FPobranie;
      pobierz.download = nazwa;
      pobierz.hidden = false;
      $('WynikiStrony').hidden = false;
    }
  }

  async function wczytajPlik(plik) {
    const bajty = new Uint8Array(await plik.arrayBuffer());
    const zestaw = zestawStrony(bajty);
    FStrona = { bajty, nazwa: plik.name, zestaw };
    const duza = bajty.length > DuzaStrona;
    $('Strona').value = duza ? '' : odkodujStrone(bajty, zestaw);
    $('OpisStrony').hidden = !duza;
    $('OpisStrony').textContent = duza ? 'Plik „' + plik.name + '” (' + bajtow(bajty.length) + ', ' + zestaw +
      ') jest za duży, by go tu pokazać: przepisana zostanie cała strona. Wpisanie tekstu w pole zastąpi plik.' : '';
    Przepisz();
  }

  // Tabs as the ARIA pattern has them: arrows move between them.
  function pokazKarte(karta) {
    for (const k of document.querySelectorAll('[role=tab]')) {
      const wybrana = k === karta;
      k.setAttribute('aria-selected', String(wybrana));
      k.tabIndex = wybrana ? 0 : -1;
      $(k.getAttribute('aria-controls')).hidden = !wybrana;
    }
  }

  function start() {
    czytajUstawienia();
    // Seeded once, from the time of day in milliseconds, as the window does.
    Module._ZaveronZasiej(Date.now() % 86400000);
    // The ISO option is the window format's: UTF-8 has no place for it.
    const pokazFormat = () => {
      $('PolaUtf8').hidden = !$('FormatUtf8').checked;
      $('DoIso').disabled = $('FormatUtf8').checked;
    };
    pokazFormat();
    // The field shows the step it uses: two digits at most, as the window's
    // (before the code is written from it).
    $('KodujCo').addEventListener('input', () => {
      if ($('KodujCo').value !== krok()) $('KodujCo').value = krok();
    });
    for (const p of ['ETekst', 'EAdres', 'ETemat', 'KodujCo', 'EKopia', 'EUkrytaKopia', 'ETrescListu'])
      $(p).addEventListener('input', Generuj);
    for (const p of ['DoIso', 'SzyfrujTresc', 'Java', 'Scisle', 'FormatOkna', 'FormatUtf8'])
      $(p).addEventListener('change', () => { pokazFormat(); Generuj(); });
    // Enter in a field runs no command, as in the window.
    $('Formularz').addEventListener('submit', (e) => e.preventDefault());
    $('Generuj').addEventListener('click', Generuj);
    $('Testuj').addEventListener('click', Testuj);
    $('Kopiuj').addEventListener('click', Kopiuj);
    $('HTML').addEventListener('focus', () => $('HTML').select());
    // A field shows the JavaScript form's lone CR as a line break (LF); a
    // copy by hand takes the code's own characters, as Kopiuj does. Each
    // CR is one LF in the field, so the selection's places are the code's.
    $('HTML').addEventListener('copy', (e) => {
      if (!FKod) return;
      const pole = $('HTML');
      e.clipboardData.setData('text/plain', FKod.tekst.slice(pole.selectionStart, pole.selectionEnd));
      e.preventDefault();
    });
    // The step field takes digits alone and, left, comes back into 0..10, as the window's does.
    $('KodujCo').addEventListener('beforeinput', (e) => { if (e.data && /[^0-9]/.test(e.data)) e.preventDefault(); });
    $('KodujCo').addEventListener('change', () => {
      if (Number(krok()) > 10) { $('KodujCo').value = '10'; Generuj(); }
    });
    $('KrokStrony').addEventListener('change', () => {
      const k = $('KrokStrony').value.replace(/[^0-9]/g, '');
      $('KrokStrony').value = k === '' ? '4' : String(Math.min(10, Number(k)));
    });

    $('Przepisz').addEventListener('click', Przepisz);
    $('Strona').addEventListener('input', () => {
      if (FStrona) FStrona.bajty = null;
      $('OpisStrony').hidden = true;
    });
    $('PlikStrony').addEventListener('change', () => { if ($('PlikStrony').files[0]) wczytajPlik($('PlikStrony').files[0]); });
    const upuszczanie = $('Strona');
    upuszczanie.addEventListener('dragover', (e) => { e.preventDefault(); });
    upuszczanie.addEventListener('drop', (e) => {
      e.preventDefault();
      if (e.dataTransfer.files[0]) wczytajPlik(e.dataTransfer.files[0]);
    });

    const karty = [...document.querySelectorAll('[role=tab]')];
    for (const k of karty) {
      k.addEventListener('click', () => pokazKarte(k));
      k.addEventListener('keydown', (e) => {
        const o = { ArrowRight: 1, ArrowLeft: -1 }[e.key];
        if (!o) return;
        const nastepna = karty[(karty.indexOf(k) + o + karty.length) % karty.length];
        pokazKarte(nastepna);
        nastepna.focus();
        e.preventDefault();
      });
    }
    Generuj();
    // Interactive: the core runs and the first code stands in its field.
    performance.mark('gotowa');
    document.documentElement.dataset.gotowa = '1';
  }

  // The core is compiled at once, so it has usually started already.
  if (FRdzenGotowy) start();
  else Module.onRuntimeInitialized = start;
})();
