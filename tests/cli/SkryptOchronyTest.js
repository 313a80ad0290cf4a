// The protection script as zaveron-cli writes it, run in node with a minimal
// document, on elements zaveron-cli makes: a gesture reveals the link that
// the C++ encoder put in the payload; nothing is touched before one.
// Usage: node SkryptOchronyTest.js ZAVERON-CLI
'use strict';
const assert = require('assert');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const vm = require('vm');

const program = process.argv[2];
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zaveron-skrypt-'));
const sciezkaSkryptu = path.join(folder, 'zaveron.js');
const Zdarzenia = ['pointerover', 'mouseover', 'focusin', 'touchstart', 'click', 'keydown'];

function uruchom(argumenty) {
  const wynik = spawnSync(program, argumenty, {
    encoding: 'utf8',
    env: Object.assign({}, process.env, { LC_ALL: 'pl_PL.UTF-8' }),
  });
  assert.strictEqual(wynik.status, 0, wynik.stderr);
  return wynik;
}

// Only what the script may use of an element.
class Element {
  constructor(atrybuty, tekst, rodzic) {
    this.nodeType = 1;
    this.atrybuty = new Map(Object.entries(atrybuty));
    this.textContent = tekst;
    this.parentNode = rodzic || null;
    this.shadowRoot = null;
  }
  getAttribute(nazwa) { return this.atrybuty.has(nazwa) ? this.atrybuty.get(nazwa) : null; }
  hasAttribute(nazwa) { return this.atrybuty.has(nazwa); }
  setAttribute(nazwa, wartosc) { this.atrybuty.set(nazwa, String(wartosc)); }
  removeAttribute(nazwa) { this.atrybuty.delete(nazwa); }
  closest(selektor) {
    const nazwa = /^\[([a-z-]+)\]$/.exec(selektor)[1];
    for (let element = this; element; element = element.parentNode)
      if (element.hasAttribute(nazwa)) return element;
    return null;
  }
}

// The element of zaveron-cli's one line, with a child as the event's target.
// Nothing in it claims to be a link: no role, no tabindex.
function ElementZWyjscia(wyjscie) {
  const czesci = /^<a( href="([^"]*)")? data-zaveron-skrypt="([0-9a-z]+)">([^<]*)<\/a>\n$/.exec(wyjscie);
  assert.ok(czesci, wyjscie);
  const atrybuty = { 'data-zaveron-skrypt': czesci[3] };
  if (czesci[1]) atrybuty.href = czesci[2].replace(/&amp;/g, '&');
  const element = new Element(atrybuty, czesci[4]);
  return { element, dziecko: new Element({}, czesci[4], element) };
}

// A fresh document of these elements (the one focused given) with the script loaded, as a page does.
// An event carries Enter as its key unless told; given `sciezka`, its composed path.
function Dokument(elementy = [], aktywny = null) {
  const sluchacze = [];
  const dokument = {
    activeElement: aktywny,
    querySelectorAll(selektor) { assert.strictEqual(selektor, '*'); return elementy; },
    addEventListener(rodzaj, funkcja, opcje) { sluchacze.push({ rodzaj, funkcja, opcje }); },
    wyslij(rodzaj, cel, dodatki = {}) {
      const zdarzenie = Object.assign({ type: rodzaj, target: cel, key: 'Enter' }, dodatki);
      for (const s of sluchacze) if (s.rodzaj === rodzaj) s.funkcja(zdarzenie);
    },
  };
  vm.runInNewContext(fs.readFileSync(sciezkaSkryptu, 'utf8'), { document: dokument });
  assert.deepStrictEqual(sluchacze.map((s) => s.rodzaj).sort(), Zdarzenia.slice().sort());
  for (const s of sluchacze) assert.strictEqual(s.opcje.capture, true, s.rodzaj);
  return dokument;
}

function Atrybuty(element) { return Object.fromEntries(element.atrybuty); }

const przypadki = [
  {
    opis: 'plain text stays, the role and tabindex the script gave go',
    argumenty: ['--adres', 'ab@cd.ef'],
    href: 'mailto:ab@cd.ef',
    tekst: 'Napisz do mnie',
    atrybuty: ['href'],
  },
  {
    opis: 'a text with the address travels in the payload',
    argumenty: ['--adres', 'łódź@żółw.pl', '--tekst', 'Pisz: łódź@żółw.pl 😀', '--temat', 'Zażółć & co?'],
    href: 'mailto:łódź@żółw.pl?subject=Za%C5%BC%C3%B3%C5%82%C4%87%20%26%20co?',
    tekst: 'Pisz: łódź@żółw.pl 😀',
    atrybuty: ['href'],
  },
  {
    opis: 'the contact page is replaced, nothing else removed',
    argumenty: ['--adres', 'ab@cd.ef', '--tekst', 'ab@cd.ef', '--strona-kontaktu', '/kontakt?a=1&b=2',
      '--cc', 'x@yz.pl', '--tresc-listu', 'Dzień\ndobry'],
    href: 'mailto:ab@cd.ef?cc=x@yz.pl&body=Dzie%C5%84%0D%0Adobry',
    tekst: 'ab@cd.ef',
    atrybuty: ['href'],
  },
];

let ziarno = 0;
for (const przypadek of przypadki) {
  for (const rodzaj of Zdarzenia) {
    const wynik = uruchom(przypadek.argumenty.concat(
      ['--ochrona', 'skrypt', '--skrypt', sciezkaSkryptu, '--ziarno', String(ziarno++)]));
    const opis = przypadek.opis + ' (' + rodzaj + ')';
    // The tag names the file as written.
    const integrity = /integrity="(sha384-[^"]+)"/.exec(wynik.stderr)[1];
    assert.strictEqual(integrity,
      'sha384-' + crypto.createHash('sha384').update(fs.readFileSync(sciezkaSkryptu)).digest('base64'));
    const { element, dziecko } = ElementZWyjscia(wynik.stdout);
    const tekstPrzed = element.textContent;
    const dokument = Dokument([element]);
    // Once the script runs, an element without href is a tab stop announced as a link.
    const przed = Atrybuty(element);
    assert.deepStrictEqual(Object.keys(przed).sort(),
      element.hasAttribute('href') ? ['data-zaveron-skrypt', 'href'] : ['data-zaveron-skrypt', 'role', 'tabindex']);
    if (!element.hasAttribute('href')) assert.deepStrictEqual([przed.role, przed.tabindex], ['link', '0']);
    // Nothing more before a gesture, nor on one elsewhere, nor on a key other than Enter.
    dokument.wyslij(rodzaj, new Element({}, 'obok'));
    dokument.wyslij('keydown', dziecko, { key: 'Tab' });
    assert.deepStrictEqual([Atrybuty(element), element.textContent], [przed, tekstPrzed], opis);
    dokument.wyslij(rodzaj, dziecko);
    assert.strictEqual(element.getAttribute('href'), przypadek.href, opis);
    assert.strictEqual(element.textContent, przypadek.tekst, opis);
    assert.deepStrictEqual([...element.atrybuty.keys()], przypadek.atrybuty, opis);
  }
}

// A payload that is not one is left alone; the last holds byte 0xFF, no UTF-8.
// It is no tab stop either.
for (const zly of ['z1zz', 'z2000000', 'z1abc', 'z1ABCD00', 'z10000fe']) {
  const element = new Element({ 'data-zaveron-skrypt': zly }, 'Napisz');
  const dokument = Dokument([element]);
  dokument.wyslij('click', element);
  assert.deepStrictEqual([...element.atrybuty], [['data-zaveron-skrypt', zly]]);
  assert.strictEqual(element.textContent, 'Napisz', zly);
}

const ladunek = ElementZWyjscia(uruchom(['--adres', 'ab@cd.ef', '--ochrona', 'skrypt', '--ziarno', '1']).stdout)
  .element.getAttribute('data-zaveron-skrypt');

// The author's role and tabindex are kept before and after the gesture; the script adds, and then takes
// away, only what is missing.
for (const [autora, poStarcie] of [
  [{ role: 'button', tabindex: '-1' }, { role: 'button', tabindex: '-1' }],
  [{ tabindex: '2' }, { role: 'link', tabindex: '2' }],
  [{ role: 'menuitem' }, { role: 'menuitem', tabindex: '0' }],
]) {
  const element = new Element(Object.assign({ 'data-zaveron-skrypt': ladunek }, autora), 'Napisz');
  const dokument = Dokument([element]);
  assert.deepStrictEqual(Atrybuty(element), Object.assign({ 'data-zaveron-skrypt': ladunek }, poStarcie));
  dokument.wyslij('click', element);
  assert.deepStrictEqual(Atrybuty(element), Object.assign({ href: 'mailto:ab@cd.ef' }, autora));
}

// A visitor who reached an element before the script ran (a contact page's link) is served when it starts.
{
  const element = new Element({ href: 'kontakt.html', 'data-zaveron-skrypt': ladunek }, 'Napisz');
  const dziecko = new Element({}, 'Napisz', element);
  Dokument([element], dziecko);
  assert.deepStrictEqual(Atrybuty(element), { href: 'mailto:ab@cd.ef' });
}

// Inside a shadow root: the document sees the host as the target, the composed path has the element; the
// script prepares the open roots' elements too.
{
  const gospodarz = new Element({}, '');
  const element = new Element({ 'data-zaveron-skrypt': ladunek }, 'Napisz');
  const korzen = { nodeType: 11, host: gospodarz, querySelectorAll: () => [element] };
  element.parentNode = korzen;
  gospodarz.shadowRoot = korzen;
  const dokument = Dokument([gospodarz]);
  assert.deepStrictEqual(Atrybuty(element), { 'data-zaveron-skrypt': ladunek, role: 'link', tabindex: '0' });
  dokument.wyslij('pointerover', gospodarz, { composedPath: () => [element, korzen, gospodarz, dokument] });
  assert.deepStrictEqual(Atrybuty(element), { href: 'mailto:ab@cd.ef' });
}

// A payload planted in a page (data attributes pass sanitizers) becomes a link only when it is a mailto
// link, in any case, read as the URL parser reads the scheme; nothing else becomes an href.
function Zaszyfruj(tekst, klucz) {
  let x = klucz;
  let wynik = 'z1' + [klucz & 0xff, klucz >> 8].map((b) => b.toString(16).padStart(2, '0')).join('');
  for (const bajt of Buffer.from(tekst, 'utf8')) {
    x = (x * 181 + 359) & 0xffff;
    wynik += (bajt ^ (x >> 8)).toString(16).padStart(2, '0');
  }
  return wynik;
}
const podrzucone = [
  ['javascript:alert(document.domain)', null],
  ['JavaScript:alert(1)\nNapisz', null],
  [' \tjava\nscript:alert(1)', null],
  ['\x01javascript:alert(1)', null],
  ['https://phishing.example/login', null],
  ['data:text/html,<script>alert(1)</script>', null],
  ['//phishing.example/', null],
  ['mailto', null],
  ['MAILTO:ab@cd.ef', 'MAILTO:ab@cd.ef'],
  ['\x00 Mail\tTo:ab@cd.ef \x1f', 'MailTo:ab@cd.ef'],
];
for (const [tekst, href] of podrzucone) {
  const element = new Element({ 'data-zaveron-skrypt': Zaszyfruj(tekst, 0x1234), role: 'link' }, 'Napisz');
  const dokument = Dokument([element]);
  for (const rodzaj of Zdarzenia) dokument.wyslij(rodzaj, element);
  assert.strictEqual(element.getAttribute('href'), href, JSON.stringify(tekst));
  assert.strictEqual(element.hasAttribute('data-zaveron-skrypt'), href === null, JSON.stringify(tekst));
}

fs.rmSync(folder, { recursive: true });
console.log('zaveron.js: ' + przypadki.length * Zdarzenia.length + ' elements revealed');
