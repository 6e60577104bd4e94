// The page around the game: loads and runs the program (matka.js and
// matka.wasm), answers the C++ side (Module.page), and ties the layout,
// the keys, the sound and the text together with the toolbar, the start
// prompt and the play-again.

import createMatka from './matka.js';
import { WIDTH, HEIGHT, createLayout } from './layout.js';
import { createAudio } from './audio.js';
import { createEventQueue, installKeys } from './keys.js';
import { createText } from './text.js';

function main() {
  // loader.js has said why the game cannot start (opened as a file, no
  // WebAssembly): nothing here runs.
  const failure = window.matkaFailure;
  if (failure && failure.failures.length > 0) return;

  let compiled = null;  // a promise of the compiled matka.wasm

  const canvas = document.getElementById('screen');
  const picture = canvas.getContext('2d', { alpha: false });
  const startNotice = document.getElementById('start');
  const endNotice = document.getElementById('ended');
  const againButton = document.getElementById('again');
  const fullscreenButton = document.getElementById('fullscreen');
  const muteButton = document.getElementById('mute');
  const viewButton = document.getElementById('view');
  const saveButton = document.getElementById('save');

  // What the tests and the benchmark look at (window.matkaPage).
  const status = {
    phase: 'loading',      // loading, prompt, running, ended
    programs: 0,           // programs started
    exitCode: null,
    fatal: null,
    readyAt: null,         // performance.now() when the start prompt could be answered
    startedAt: null,       // ... when the first program started
    firstScreenAt: null,   // ... when the first program first waited for a key
    tones: [],             // every tone change handed to the audio clock
    clock: null,           // 'audio' or 'silent'
    sampleRate: 0,
    cspViolations: [],
    view: null,            // 'picture' or 'text'
    // The program waits for the page's next event, and what it last did
    // is shown (the line being edited included).
    get waiting() {
      return queue.waiting() && !editingFrame;
    },
    editing: null,         // the line being edited, as the screen shows it
    audioState: null,      // the audio context's state, as last seen
    // The audio clock's position now, in samples: what has been heard.
    get audioHeard() {
      return sound.heard();
    },
  };
  window.matkaPage = status;
  document.addEventListener('securitypolicyviolation', (e) => {
    status.cspViolations.push(e.violatedDirective + ' ' + e.blockedURI);
  });

  let module = null;        // the running program's module instance
  let loading = null;       // a promise of the next module instance
  let startWanted = false;  // a key or tap came before the module was ready
  let shownLine = null;     // the line being edited, to be shown (showEditing)
  let shownColumn = -1;
  let editingFrame = 0;     // the frame that shows it, while one is due

  const layout = createLayout(status);
  const sound = createAudio(status);
  const queue = createEventQueue();
  const keys = installKeys(status, queue, { requestStart, toggleFullscreen });
  const text = createText(status, layout);
  const field = keys.field;

  // ---- The toolbar ---------------------------------------------------------

  viewButton.addEventListener('click', () => {
    layout.toggleView();
    keys.afterButton();
  });

  function clearPicture() {
    picture.fillStyle = '#000';
    picture.fillRect(0, 0, WIDTH, HEIGHT);
  }
  clearPicture();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    const root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen().then(() => {
      // In full screen Chromium lets the page have Ctrl+T, Ctrl+N and Ctrl+W too.
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
    }, () => {});
  }
  fullscreenButton.addEventListener('click', () => { toggleFullscreen(); keys.afterButton(); });
  document.getElementById('help').addEventListener('toggle', () => keys.afterButton());

  muteButton.addEventListener('click', () => {
    const muted = sound.toggleMute();
    muteButton.textContent = muted ? 'Ääni pois' : 'Ääni';
    muteButton.setAttribute('aria-pressed', String(muted));
    keys.afterButton();
  });

  // The text view's text as a file.
  saveButton.addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text.savedText()], { type: 'text/plain;charset=utf-8' }));
    link.download = 'matka.txt';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
    keys.afterButton();
  });

  // ---- The program -------------------------------------------------------

  // What the C++ side calls (web_frontend.cpp).
  const page = {
    showRows(heap, pointer, firstLine, lineCount) {
      const bytes = new Uint8ClampedArray(heap.buffer, pointer + firstLine * WIDTH * 4, lineCount * WIDTH * 4);
      picture.putImageData(new ImageData(bytes, WIDTH, lineCount), 0, firstLine);
    },
    waitForEvent(timeout) {
      // A step that printed shows its line being edited with its text.
      if (text.endBatch() && editingFrame) showEditing();
      if (status.firstScreenAt === null) {
        status.firstScreenAt = performance.now();
        setTimeout(keepOffline, 0);
      }
      return queue.wait(timeout);
    },
    takeEvent() {
      return queue.take();
    },
    audioNow() {
      return sound.now();
    },
    sampleRate() {
      return status.sampleRate;
    },
    setTone(at, frequency, entry, tick) {
      sound.setTone(at, frequency, entry, tick);
    },
    audioHorizon(at, ended) {
      sound.horizon(at, ended);
    },
    audioWake() {
      sound.wake();
    },
    text(line, color) {
      text.addText(line, color);
    },
    editing(line, caret, insert, prompt) {
      // The text view shows the line after its prompt; the answer field
      // holds the line alone. Both are shown in the page's next frame.
      keys.answer.follow(line, caret, insert);
      shownLine = line === null ? null : prompt + line;
      shownColumn = line === null ? -1 : [...prompt].length + caret;
      if (!editingFrame) editingFrame = requestAnimationFrame(showEditing);
    },
    lineTaken(line) {
      text.lineTaken(line);
    },
    programEnded(exitCode) {
      status.exitCode = exitCode;
      endProgram();
    },
  };

  // The line being edited reaches the answer field and the text view in
  // the page's next frame, just before it is drawn: changed in a key's own
  // task, the focused field costs the browser a layout there and then
  // (about half a millisecond), before the key's picture is drawn; in the
  // frame it is part of the layout the frame does anyway. An input method
  // that starts composing first brings the field up to date (answer.js),
  // and a step that prints shows its line with its text, so the log and
  // the line never disagree.
  function showEditing() {
    cancelAnimationFrame(editingFrame);
    editingFrame = 0;
    keys.answer.settle();
    text.showEditing(shownLine, shownColumn);
  }

  // Leaving while a game runs loses it: the browser's own question.
  function askBeforeLeaving(e) {
    e.preventDefault();
    e.returnValue = '';
  }

  function cannotStart(finnish, english) {
    status.fatal = finnish + ' / ' + english;
    if (failure) failure.show(finnish, english);
    else startNotice.textContent = finnish + ' / ' + english;
  }

  function endProgram() {
    if (status.phase === 'ended') return;
    if (editingFrame) showEditing();
    text.endBatch();
    status.phase = 'ended';
    sound.silenceNow();
    module = null;
    queue.clear();
    endNotice.hidden = false;
    window.removeEventListener('beforeunload', askBeforeLeaving);
    layout.layout();
    againButton.focus({ preventScroll: true });
    loadModule();  // the next program, ready when asked for
  }

  // matka.wasm is fetched and compiled once; every fresh program is a new
  // instance of it, so playing again needs no network. loader.js has begun
  // that while this script loaded; again here only if that failed.
  function compileWasm() {
    if (compiled) return compiled;
    const early = window.matkaWasm;
    if (early && early.compiled) {
      compiled = early.compiled;
      early.compiled = null;
      return compiled;
    }
    // matka.wasm lies beside the page's scripts.
    const url = new URL('matka.wasm', import.meta.url).href;
    compiled = fetch(url).then((response) => {
      if (!response.ok) {
        const what = `matka.wasm: HTTP ${response.status} ${response.statusText}`.trim();
        throw new Error(what);
      }
      // A host that does not serve the wasm type still gets its bytes compiled.
      const typed = (response.headers.get('Content-Type') || '').startsWith('application/wasm');
      return WebAssembly.compileStreaming && typed
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    });
    compiled.catch(() => {});  // said when a program is made of it
    return compiled;
  }

  function instantiateWasm(imports, receive) {
    compileWasm().then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm)))
      .catch((error) => {
        compiled = null;  // tried again for the next program
        const what = error instanceof TypeError ? `matka.wasm: ${error.message}` : String(error.message || error);
        cannotStart(`Pelin tiedosto ei latautunut (${what}).`, `A file of the game did not load (${what}).`);
      });
    return {};
  }

  function loadModule() {
    if (loading) return;
    loading = createMatka({
      page,
      instantiateWasm,
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onAbort: (what) => {
        status.fatal = String(what);
        endProgram();
      },
    });
    loading.then(() => {
      if (status.readyAt === null) {
        status.readyAt = performance.now();
        offlineTimer = setTimeout(keepOffline, 1000);
        if (!startWanted) setTimeout(() => sound.prepare(), 0);
      }
      if (status.phase === 'loading') status.phase = 'prompt';
      if (startWanted) startProgram();
    }, (error) => {
      cannotStart(`Peli ei käynnisty (${error}).`, `The game cannot start (${error}).`);
    });
  }

  // The service worker that lets the page start offline, registered once
  // the page has all its files (it keeps them from the browser's cache) and
  // has shown its first screen, or a second after the page is ready, so
  // that its work never holds up the start.
  let offlineTimer = 0;
  function keepOffline() {
    clearTimeout(offlineTimer);
    if (offlineTimer === null || !('serviceWorker' in navigator)) return;
    offlineTimer = null;
    navigator.serviceWorker.register(new URL('sw.js', document.baseURI)).catch(() => {});  // the page plays without it
  }

  function requestStart() {
    sound.start();
    startWanted = true;
    if (status.phase === 'prompt') startProgram();
  }

  function startProgram() {
    startWanted = false;
    const next = loading;
    loading = null;
    status.phase = 'starting';
    const again = !endNotice.hidden;
    next.then((instance) => {
      module = instance;
      queue.clear();
      sound.startClock();
      status.exitCode = null;
      status.phase = 'running';
      status.programs += 1;
      if (status.startedAt === null) status.startedAt = performance.now();
      startNotice.hidden = true;
      endNotice.hidden = true;
      window.addEventListener('beforeunload', askBeforeLeaving);
      if (again) layout.layout();  // the toolbar without the play-again
      clearPicture();
      if (editingFrame) showEditing();
      text.startTranscript();
      keys.resetField();
      field.focus({ preventScroll: true });
      module.callMain([]);
    });
  }

  againButton.addEventListener('click', () => {
    sound.start();
    startProgram();
  });

  startNotice.hidden = false;
  layout.layout();
  loadModule();
}

// The page is made ready around the game once loader.js has the wasm
// compiled (or failed): its fetch and compiling go on the browser's own
// threads, which a few milliseconds of this script's work at once would
// hold up.
const early = window.matkaWasm;
if (early) early.compiled.then(main, main);
else main();
