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
const Zdarzenia = ['pointerover', 'mouseover', 'focusin', 'touchstart', 'click'];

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
function ElementZWyjscia(wyjscie) {
  const czesci = /^<a( href="([^"]*)")? data-zaveron-skrypt="([0-9a-z]+)"( role="link" tabindex="0")?>([^<]*)<\/a>\n$/
    .exec(wyjscie);
  assert.ok(czesci, wyjscie);
  const atrybuty = { 'data-zaveron-skrypt': czesci[3] };
  if (czesci[1]) atrybuty.href = czesci[2].replace(/&amp;/g, '&');
  if (czesci[4]) Object.assign(atrybuty, { role: 'link', tabindex: '0' });
  const element = new Element(atrybuty, czesci[5]);
  return { element, dziecko: new Element({}, czesci[5], element) };
}

// A fresh document with the script loaded, as a page does.
function Dokument() {
  const sluchacze = [];
  const dokument = {
    addEventListener(rodzaj, funkcja, opcje) { sluchacze.push({ rodzaj, funkcja, opcje }); },
    wyslij(rodzaj, cel) {
      for (const s of sluchacze) if (s.rodzaj === rodzaj) s.funkcja({ type: rodzaj, target: cel });
    },
  };
  vm.runInNewContext(fs.readFileSync(sciezkaSkryptu, 'utf8'), { document: dokument });
  assert.deepStrictEqual(sluchacze.map((s) => s.rodzaj).sort(), Zdarzenia.slice().sort());
  for (const s of sluchacze) assert.strictEqual(s.opcje.capture, true, s.rodzaj);
  return dokument;
}

const przypadki = [
  {
    opis: 'plain text stays, role and tabindex go',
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
    const przed = JSON.stringify([...element.atrybuty]) + element.textContent;
    const dokument = Dokument();
    // Nothing before a gesture, nor on one elsewhere.
    dokument.wyslij(rodzaj, new Element({}, 'obok'));
    assert.strictEqual(JSON.stringify([...element.atrybuty]) + element.textContent, przed, opis);
    dokument.wyslij(rodzaj, dziecko);
    assert.strictEqual(element.getAttribute('href'), przypadek.href, opis);
    assert.strictEqual(element.textContent, przypadek.tekst, opis);
    assert.deepStrictEqual([...element.atrybuty.keys()], przypadek.atrybuty, opis);
  }
}

// A payload that is not one is left alone; the last holds byte 0xFF, no UTF-8.
for (const zly of ['z1zz', 'z2000000', 'z1abc', 'z1ABCD00', 'z10000fe']) {
  const dokument = Dokument();
  const element = new Element({ 'data-zaveron-skrypt': zly, role: 'link', tabindex: '0' }, 'Napisz');
  dokument.wyslij('click', element);
  assert.deepStrictEqual([...element.atrybuty], [['data-zaveron-skrypt', zly], ['role', 'link'], ['tabindex', '0']]);
  assert.strictEqual(element.textContent, 'Napisz', zly);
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
  const dokument = Dokument();
  const element = new Element({ 'data-zaveron-skrypt': Zaszyfruj(tekst, 0x1234), role: 'link' }, 'Napisz');
  for (const rodzaj of Zdarzenia) dokument.wyslij(rodzaj, element);
  assert.strictEqual(element.getAttribute('href'), href, JSON.stringify(tekst));
  assert.strictEqual(element.hasAttribute('data-zaveron-skrypt'), href === null, JSON.stringify(tekst));
}

fs.rmSync(folder, { recursive: true });
console.log('zaveron.js: ' + przypadki.length * Zdarzenia.length + ' elements revealed');
