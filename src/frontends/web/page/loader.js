// The page's first script, small and plain, so that it runs where the game
// cannot: it says in one Finnish and one English line why the game does not
// start (opened as a file, no WebAssembly, a file missing, refused, broken
// or throwing as it starts, a host's policy that blocks what the page
// needs). It is deferred, so it runs once the page has been read, just
// before the game's script (matka.js), which does the rest.
(function () {
  'use strict';

  const failures = [];

  // Shows why the game cannot start, once (a policy's word, the cause, takes
  // the place of what it caused); the start prompt goes away.
  function showFailure(finnish, english, { cause = false } = {}) {
    if (failures.length > 0 && !cause) return;
    failures.splice(0, failures.length, finnish + ' / ' + english);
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
  // The page's own scripts lie in the folder of this one.
  const folder = document.currentScript ? new URL('.', document.currentScript.src).href : location.href;
  const starting = () => !window.matkaPage || window.matkaPage.phase === 'loading';

  // A script that did not load (its element's error does not bubble), or
  // one of the page's that does not parse or throws before the game is
  // ready to start.
  window.addEventListener('error', (event) => {
    const target = event.target;
    if (target instanceof HTMLScriptElement && target.src) {
      fileFailed(target.src);
    } else if (target instanceof HTMLLinkElement && target.rel === 'modulepreload') {
      fileFailed(target.href);
    } else if (event instanceof ErrorEvent && starting() && (event.filename || '').startsWith(folder)) {
      const what = `${event.filename.slice(folder.length)}: ${event.message}`;
      showFailure(`Pelin tiedosto ei toimi (${what}).`, `A file of the game does not work (${what}).`);
    }
  }, true);

  // A host's Content-Security-Policy that blocks what the page needs: what
  // it must allow, said in full (each block adds its directive).
  const needed = new Set();
  const pagePolicy = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
  const styleSource = /style-src ([^;]*)/.exec(pagePolicy ? pagePolicy.content : '');
  function policyNeeds(directive) {
    needed.add(directive);
    const list = [...needed].sort().join('; ');
    showFailure(`Sivuston turvakäytäntö (Content-Security-Policy) estää pelin: sen pitää sallia ${list}.`,
                `The site's Content-Security-Policy blocks the game: it must allow ${list}.`, { cause: true });
  }
  const styleNeeds = 'style-src ' + (styleSource ? styleSource[1] : "'unsafe-inline'");
  document.addEventListener('securitypolicyviolation', (event) => {
    const directive = event.effectiveDirective || event.violatedDirective;
    const blocked = event.blockedURI;
    if (directive.startsWith('script-src') && blocked === 'wasm-eval') {
      policyNeeds("script-src 'self' 'wasm-unsafe-eval'");
    } else if (directive.startsWith('style-src') && blocked === 'inline') {
      policyNeeds(styleNeeds);
    } else if (directive.startsWith('script-src') && blocked.startsWith(location.origin)) {
      policyNeeds("script-src 'self'");
    }
  });
  // This script runs once the page has been read (it does not hold up
  // the reading), so a policy may have blocked the page's style already:
  // a blocked style element has no style sheet.
  const style = document.querySelector('head > style');
  if (style && !style.sheet) policyNeeds(styleNeeds);
  // The smallest module, compiled at once: a policy that blocks WebAssembly
  // says so now, whatever else it blocks.
  WebAssembly.compile(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0])).catch(() => {});

  // The game's wasm, fetched and compiled from here (on the browser's own
  // threads) while the game's script is read and gets the page ready: that
  // script runs for a few milliseconds at a stretch, and a fetch begun
  // there would wait for it. The game takes the promise (program.js),
  // failure and all.
  const compiled = fetch(folder + 'matka.wasm').then((response) => {
    if (!response.ok) throw new Error(`matka.wasm: HTTP ${response.status} ${response.statusText}`.trim());
    // A host that does not serve the wasm type still gets its bytes compiled.
    const typed = (response.headers.get('Content-Type') || '').startsWith('application/wasm');
    return WebAssembly.compileStreaming && typed
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
  compiled.catch(() => {});  // said by the game when it takes it
  window.matkaWasm = { compiled };

})();
