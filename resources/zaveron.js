// Zaveron: puts together the mailto links a page protects
// (<a data-zaveron-skrypt="z1...">) when the user reaches one: pointer,
// focus, touch or click. Nothing is written to the page before that, so a
// crawler that runs the page's scripts finds no address in it.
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

  function odslon(zdarzenie) {
    var cel = zdarzenie.target;
    if (cel && cel.nodeType !== 1) cel = cel.parentNode;
    var element = cel && cel.closest ? cel.closest('[' + atrybut + ']') : null;
    if (!element) return;
    var link = odkoduj(element.getAttribute(atrybut));
    if (!link) return;
    var bylHref = element.hasAttribute('href');
    element.removeAttribute(atrybut);
    element.setAttribute('href', link.href);
    // The role and tabindex stood in for the href the markup could not give.
    if (!bylHref) {
      element.removeAttribute('role');
      element.removeAttribute('tabindex');
    }
    if (link.tekst !== null) element.textContent = link.tekst;
    // The event goes on: a click follows the new href, Enter on focus too.
  }

  // Delegated on the document in the capture phase, before any handler of
  // the page's own: elements added later are served too, and the href is
  // there before the click's default action reads it.
  ['pointerover', 'mouseover', 'focusin', 'touchstart', 'click'].forEach(function (rodzaj) {
    document.addEventListener(rodzaj, odslon, { capture: true, passive: true });
  });
})();
