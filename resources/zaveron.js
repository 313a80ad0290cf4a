// Zaveron: puts together the mailto links a page protects
// (<a data-zaveron-skrypt="z1...">) when the user reaches one: pointer,
// focus, touch, click or Enter. Nothing of a link is written to the page
// before that, so a crawler that runs the page's scripts finds no address
// in it. Until the script runs nothing claims to be a link: it makes each
// element without href a tab stop announced as a link when it starts.
(function () {
  'use strict';
  var atrybut = 'data-zaveron-skrypt';

  // "z1", the key's two bytes (low, high) and the link's bytes, all in hex,
  // each XORed with the high byte of x = x * 181 + 359 (mod 65536), x
  // starting at the key. The bytes are UTF-8: the href, then "\n" and the
  // text to show when one travels with it. Null for anything else, and for
  // a link that is no mailto link.
  function odkoduj(ladunek) {
    if (!/^z1(?:[0-9a-f]{2}){2,}$/.test(ladunek)) return null;
    var x = parseInt(ladunek.substr(2, 2), 16) | parseInt(ladunek.substr(4, 2), 16) << 8;
    var procenty = '';
    for (var i = 6; i < ladunek.length; i += 2) {
      x = (x * 181 + 359) & 0xffff;
      var bajt = parseInt(ladunek.substr(i, 2), 16) ^ (x >> 8);
      procenty += (bajt < 16 ? '%0' : '%') + bajt.toString(16);
    }
    var tekst;
    try {
      tekst = decodeURIComponent(procenty);
    } catch (blad) {
      return null; // not UTF-8
    }
    var podzial = tekst.indexOf('\n');
    var href = podzial < 0 ? tekst : tekst.slice(0, podzial);
    // A mailto link and nothing else: a payload planted in a page's HTML
    // must not become a javascript: or phishing href. The scheme is read
    // as the URL parser reads it: tabs and line breaks dropped, C0
    // controls and spaces trimmed at either end.
    href = href.replace(/[\t\n\r]/g, '').replace(/^[\x00-\x20]+|[\x00-\x20]+$/g, '');
    if (!/^mailto:/i.test(href)) return null;
    return { href: href, tekst: podzial < 0 ? null : tekst.slice(podzial + 1) };
  }

  // The role and tabindex the script gave each element to stand in for the
  // link the markup could not give; they go once it is one. The author's
  // own are never touched.
  var dodane = new WeakMap();

  function przygotuj(element) {
    if (element.hasAttribute('href') || dodane.has(element) || !odkoduj(element.getAttribute(atrybut))) return;
    var nowe = [];
    if (!element.hasAttribute('role')) nowe.push(['role', 'link']);
    if (!element.hasAttribute('tabindex')) nowe.push(['tabindex', '0']);
    nowe.forEach(function (nazwaIWartosc) { element.setAttribute(nazwaIWartosc[0], nazwaIWartosc[1]); });
    dodane.set(element, nowe);
  }

  // Every protected element of a document or shadow root, and of the open
  // shadow roots in it.
  function przygotujWszystkie(korzen) {
    var elementy = korzen.querySelectorAll('*');
    for (var i = 0; i < elementy.length; ++i) {
      if (elementy[i].hasAttribute(atrybut)) przygotuj(elementy[i]);
      if (elementy[i].shadowRoot) przygotujWszystkie(elementy[i].shadowRoot);
    }
  }

  function odslon(element) {
    var link = odkoduj(element.getAttribute(atrybut));
    if (!link) return;
    element.removeAttribute(atrybut);
    element.setAttribute('href', link.href);
    (dodane.get(element) || []).forEach(function (nazwaIWartosc) { element.removeAttribute(nazwaIWartosc[0]); });
    dodane.delete(element);
    if (link.tekst !== null) element.textContent = link.tekst;
  }

  // The protected element an event reached: on its composed path, so that
  // one inside a shadow root is found where the document sees its host.
  function naZdarzenie(zdarzenie) {
    if (zdarzenie.type === 'keydown' && zdarzenie.key !== 'Enter') return;
    var sciezka = zdarzenie.composedPath ? zdarzenie.composedPath() : [];
    if (!sciezka.length) {
      for (var wezel = zdarzenie.target; wezel; wezel = wezel.parentNode) sciezka.push(wezel);
    }
    for (var i = 0; i < sciezka.length; ++i) {
      if (sciezka[i].nodeType === 1 && sciezka[i].hasAttribute(atrybut)) return odslon(sciezka[i]);
    }
    // The event goes on: a click follows the new href, Enter too.
  }

  // Delegated on the document in the capture phase, before any handler of
  // the page's own: elements added later are served too, and the href is
  // there before the default action of a click or of Enter reads it.
  ['pointerover', 'mouseover', 'focusin', 'touchstart', 'click', 'keydown'].forEach(function (rodzaj) {
    document.addEventListener(rodzaj, naZdarzenie, { capture: true, passive: true });
  });
  przygotujWszystkie(document);
  // Elements a page adds later (a menu, a dialog) become tab stops as they come.
  if (typeof MutationObserver === 'function') {
    new MutationObserver(function (zmiany) {
      zmiany.forEach(function (zmiana) {
        zmiana.addedNodes.forEach(function (wezel) {
          if (wezel.nodeType !== 1) return;
          if (wezel.hasAttribute(atrybut)) przygotuj(wezel);
          przygotujWszystkie(wezel);
        });
      });
    }).observe(document, { childList: true, subtree: true });
  }
  // A visitor who reached an element before the script ran (a contact
  // page's link, an author's tabindex) is served there and then.
  var aktywny = document.activeElement;
  while (aktywny && aktywny.shadowRoot && aktywny.shadowRoot.activeElement) aktywny = aktywny.shadowRoot.activeElement;
  aktywny = aktywny && aktywny.closest ? aktywny.closest('[' + atrybut + ']') : null;
  if (aktywny) odslon(aktywny);
})();
