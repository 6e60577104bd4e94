// The page's first script, small and plain, so that it runs where the game
// cannot: it says in one Finnish and one English line why the game does not
// start (opened as a file, no WebAssembly, matka.js missing or refused), and
// registers the service worker that lets the page start offline. matka.js
// (the game and page.js) does the rest.
(function () {
  'use strict';

  const failures = [];

  // Shows why the game cannot start, once; the start prompt goes away.
  function showFailure(finnish, english) {
    if (failures.length > 0) return;
    failures.push(finnish + ' / ' + english);
    const show = () => {
      const box = document.getElementById('failure');
      box.replaceChildren();
      const first = document.createElement('p');
      first.textContent = finnish;
      const second = document.createElement('p');
      second.lang = 'en';
      second.className = 'english';
      second.textContent = english;
      box.append(first, second);
      box.hidden = false;
      for (const id of ['start', 'ended']) document.getElementById(id).hidden = true;
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', show);
    else show();
  }

  // What a file's answer says in a line: its name and its HTTP status.
  async function describeFailedFile(url) {
    const name = new URL(url, location.href).pathname.split('/').pop();
    try {
      const response = await fetch(url, { method: 'HEAD', cache: 'no-store' });
      if (!response.ok) return `${name}: HTTP ${response.status} ${response.statusText}`.trim();
      return `${name}: ` + (response.headers.get('Content-Type') || 'unknown type');
    } catch (error) {
      return `${name}: ${error.message}`;
    }
  }

  async function fileFailed(url) {
    const what = await describeFailedFile(url);
    showFailure(`Pelin tiedosto ei latautunut (${what}).`, `A file of the game did not load (${what}).`);
  }

  window.matkaFailure = { show: showFailure, fileFailed, failures };

  if (location.protocol === 'file:') {
    showFailure('Avaa sivu web-palvelimen kautta, esimerkiksi: ./play --web',
                'Open the page through a web server, for example: ./play --web');
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showFailure('Tämä selain ei osaa WebAssemblyä, jota peli tarvitsee.',
                'This browser has no WebAssembly, which the game needs.');
    return;
  }
  // A script that did not load (its element's error does not bubble).
  window.addEventListener('error', (event) => {
    const target = event.target;
    if (target instanceof HTMLScriptElement && target.src) fileFailed(target.src);
  }, true);

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});  // the page plays without it
    });
  }
})();
