// The page's first script, small and plain, so that it runs where the game
// cannot: it says in one Finnish and one English line why the game does not
// start (opened as a file, no WebAssembly, matka.js missing or refused), and
// registers the service worker that lets the page start offline. The
// page's modules (program.js and what it imports) do the rest.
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

  // What a file's answer says in a line: its name and its HTTP status
  // (ok: it answers as a file should).
  async function describeFile(url) {
    const name = new URL(url, location.href).pathname.split('/').pop();
    try {
      const response = await fetch(url, { method: 'HEAD', cache: 'no-store' });
      if (!response.ok) return { ok: false, what: `${name}: HTTP ${response.status} ${response.statusText}`.trim() };
      return { ok: true, what: `${name}: ` + (response.headers.get('Content-Type') || 'unknown type') };
    } catch (error) {
      return { ok: false, what: `${name}: ${error.message}` };
    }
  }

  // The page's scripts, in the order the page names them.
  function scriptFiles() {
    const named = document.querySelectorAll('script[src], link[rel="modulepreload"][href]');
    return [...named].map((element) => element.src || element.href);
  }

  // A module that fails to load fails the whole graph, reported at the
  // first script's element: the file named is the first that does not
  // answer, or else the one reported.
  async function fileFailed(url) {
    let failed = null;
    for (const file of scriptFiles()) {
      const answer = await describeFile(file);
      if (!answer.ok) {
        failed = answer;
        break;
      }
    }
    const what = (failed || await describeFile(url)).what;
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
    else if (target instanceof HTMLLinkElement && target.rel === 'modulepreload') fileFailed(target.href);
  }, true);

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});  // the page plays without it
    });
  }
})();
