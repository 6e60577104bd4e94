// The page around the game: the canvas, the keys, the sound, the start
// prompt and the play-again. Appended to matka.js after emscripten's
// module factory (createMatka); the C++ side reaches it as Module.page.
(function () {
  'use strict';

  const WIDTH = 640;
  const HEIGHT = 480;
  const TIMER_CLOCK_HZ = 1193180;
  // The native square wave's amplitude (4000 of 32768).
  const VOLUME = 4000 / 32768;
  const SILENT_CLOCK_RATE = 48000;
  // matka.wasm lies beside matka.js.
  const SCRIPT_URL = document.currentScript ? document.currentScript.src : location.href;
  const IS_MAC = /Mac|iPhone|iPad/.test(navigator.platform || '');
  // Keys that only modify or compose: what they lead to comes as text.
  const NON_KEYS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'CapsLock',
    'NumLock', 'ScrollLock', 'Fn', 'Dead', 'Process', 'Unidentified', 'Compose']);

  const canvas = document.getElementById('screen');
  const picture = canvas.getContext('2d', { alpha: false });
  const field = document.getElementById('keys');
  const startNotice = document.getElementById('start');
  const endNotice = document.getElementById('ended');
  const againButton = document.getElementById('again');
  const fullscreenButton = document.getElementById('fullscreen');
  const muteButton = document.getElementById('mute');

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
    // The audio clock's position now, in samples: what has been heard.
    get audioHeard() {
      return audio ? audio.context.currentTime * audio.context.sampleRate : 0;
    },
  };
  window.matkaPage = status;
  document.addEventListener('securitypolicyviolation', (e) => {
    status.cspViolations.push(e.violatedDirective + ' ' + e.blockedURI);
  });

  let module = null;        // the running program's module instance
  let loading = null;       // a promise of the next module instance
  let startWanted = false;  // a key or tap came before the module was ready
  let events = [];          // waiting keydowns and typed characters, in order
  let wake = null;          // resolves the program's wait
  let wakeTimer = 0;

  // ---- The picture -------------------------------------------------------

  // The largest whole multiple of 640x480 that fits, counted in device
  // pixels so that every picture pixel is a whole block of screen pixels; a
  // window smaller than 640x480 (a phone) gets the picture shrunk to fit,
  // its proportions kept.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const areaWidth = window.innerWidth * ratio;
    const areaHeight = window.innerHeight * ratio;
    let width, height;
    if (window.innerWidth >= WIDTH && window.innerHeight >= HEIGHT) {
      const scale = Math.max(1, Math.floor(Math.min(areaWidth / WIDTH, areaHeight / HEIGHT)));
      width = WIDTH * scale;
      height = HEIGHT * scale;
    } else if (areaWidth * HEIGHT <= areaHeight * WIDTH) {
      width = areaWidth;
      height = areaWidth * HEIGHT / WIDTH;
    } else {
      height = areaHeight;
      width = areaHeight * WIDTH / HEIGHT;
    }
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    canvas.style.left = Math.floor((areaWidth - width) / 2) / ratio + 'px';
    canvas.style.top = Math.floor((areaHeight - height) / 2) / ratio + 'px';
  }
  window.addEventListener('resize', layout);
  layout();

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
  fullscreenButton.addEventListener('click', () => { toggleFullscreen(); field.focus(); });
  document.getElementById('help').addEventListener('toggle', () => field.focus({ preventScroll: true }));

  // ---- Sound ---------------------------------------------------------------

  let audio = null;  // { context, oscillator, tone, master }
  let muted = false;
  // The clock's last reading from the audio (at: performance.now()), and
  // where the silent clock counts from.
  let audioSeen = { at: 0, samples: 0 };
  let silentOrigin = audioSeen;

  // Made in the first key's or tap's handler: browsers start audio only
  // after a gesture. One oscillator runs all the time, so its phase carries
  // over from note to note; silences are a gain of 0.
  function startAudio() {
    if (audio) return;
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    try {
      const context = new AudioContextType();
      const oscillator = context.createOscillator();
      oscillator.type = 'square';
      const tone = context.createGain();
      tone.gain.value = 0;
      const master = context.createGain();
      master.gain.value = muted ? 0 : VOLUME;
      oscillator.connect(tone).connect(master).connect(context.destination);
      oscillator.start();
      audio = { context, oscillator, tone, master };
      if (context.state !== 'running') context.resume().catch(() => {});
    } catch (error) {
      audio = null;
    }
  }

  muteButton.addEventListener('click', () => {
    muted = !muted;
    muteButton.textContent = muted ? 'Ääni pois' : 'Ääni';
    muteButton.setAttribute('aria-pressed', String(muted));
    if (audio) audio.master.gain.setValueAtTime(muted ? 0 : VOLUME, audio.context.currentTime);
    field.focus();
  });

  // The tone's gain as last scheduled, and the time of the silence that
  // stands guard after the last tone handed over (null: none).
  let lastGain = 0;
  let guardAt = null;

  function liftGuard() {
    if (guardAt === null) return;
    audio.tone.gain.cancelScheduledValues(guardAt);
    audio.tone.gain.setValueAtTime(lastGain, guardAt);
    guardAt = null;
  }

  function silenceNow() {
    if (!audio) return;
    const now = audio.context.currentTime;
    audio.tone.gain.cancelScheduledValues(now);
    audio.oscillator.frequency.cancelScheduledValues(now);
    audio.tone.gain.setValueAtTime(0, now);
    lastGain = 0;
    guardAt = null;
  }

  // ---- Keys ----------------------------------------------------------------

  function post(event) {
    events.push(event);
    if (wake) wake();
  }

  function postText(text) {
    if (!text) return;
    for (const character of text) post({ text: character });
  }

  function modifiers(e) {
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (altGraph ? 8 : 0) | (e.metaKey ? 16 : 0);
  }

  // The field keeps one character, so that an on-screen keyboard's
  // Backspace has something to delete and reports it.
  const FIELD_TEXT = '_';
  function resetField() {
    field.value = FIELD_TEXT;
    field.setSelectionRange(FIELD_TEXT.length, FIELD_TEXT.length);
  }
  resetField();

  function focusField() {
    if (document.activeElement !== field) field.focus({ preventScroll: true });
  }

  window.addEventListener('keydown', (e) => {
    // An input method at work: what it composes arrives as text.
    if (e.isComposing || e.keyCode === 229) return;
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    if (status.phase === 'loading' || status.phase === 'prompt') {
      if (NON_KEYS.has(e.key) || e.metaKey) return;
      e.preventDefault();
      requestStart();
      return;
    }
    if (status.phase !== 'running') return;  // the play-again button takes Enter
    if (NON_KEYS.has(e.key) || e.metaKey) return;  // Cmd shortcuts stay the browser's
    const mods = modifiers(e);
    const oneCharacter = [...e.key].length === 1;
    const typing = (mods & 8) || !(e.ctrlKey || e.altKey) || (IS_MAC && e.altKey && !e.ctrlKey);
    if (oneCharacter && typing) {
      focusField();  // the character arrives through the field's input events
      return;
    }
    e.preventDefault();
    post({ key: e.key, code: e.code, mods });
  });

  field.addEventListener('beforeinput', (e) => {
    if (e.isComposing || e.inputType === 'insertCompositionText' || e.inputType === 'deleteCompositionText' ||
        e.inputType === 'insertFromComposition') {
      return;  // taken whole at compositionend
    }
    e.preventDefault();
    if (status.phase !== 'running') return;
    switch (e.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        postText(e.data);
        break;
      case 'insertLineBreak':
      case 'insertParagraph':
        post({ key: 'Enter', code: 'Enter', mods: 0 });
        break;
      case 'deleteContentBackward':
        post({ key: 'Backspace', code: 'Backspace', mods: 0 });
        break;
      case 'deleteContentForward':
        post({ key: 'Delete', code: 'Delete', mods: 0 });
        break;
      default:
        break;
    }
  });
  field.addEventListener('compositionend', (e) => {
    if (status.phase === 'running') postText(e.data);
    resetField();
  });
  field.addEventListener('input', (e) => {
    if (!e.isComposing) resetField();
  });

  // A press anywhere but on the page's buttons leaves the focus in the
  // text field, so the keys keep arriving there.
  document.addEventListener('mousedown', (e) => {
    if (!e.target.closest('button, summary, details')) e.preventDefault();
  });

  // A tap (or click) on the picture: the on-screen keyboard comes up.
  canvas.addEventListener('pointerup', () => {
    field.focus({ preventScroll: true });
    if (status.phase === 'loading' || status.phase === 'prompt') requestStart();
  });
  startNotice.addEventListener('pointerup', () => {
    field.focus({ preventScroll: true });
    requestStart();
  });

  // ---- The program -------------------------------------------------------

  // What the C++ side calls (web_frontend.cpp).
  const page = {
    showRows(heap, pointer, firstLine, lineCount) {
      const bytes = new Uint8ClampedArray(heap.buffer, pointer + firstLine * WIDTH * 4, lineCount * WIDTH * 4);
      picture.putImageData(new ImageData(bytes, WIDTH, lineCount), 0, firstLine);
    },
    waitForEvent(timeout) {
      if (status.firstScreenAt === null) status.firstScreenAt = performance.now();
      if (events.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        wake = () => {
          wake = null;
          clearTimeout(wakeTimer);
          resolve();
        };
        if (timeout >= 0) wakeTimer = setTimeout(wake, timeout);
      });
    },
    takeEvent() {
      return events.length > 0 ? events.shift() : null;
    },
    audioNow() {
      const now = performance.now();
      if (status.clock === 'audio') {
        const samples = audio.context.currentTime * status.sampleRate;
        if (audio.context.state === 'running') {
          audioSeen = { at: now, samples };
          return samples;
        }
        // An audio clock that stands still for a second would hold the game
        // up whenever it waits for a tune: the silent clock goes on instead.
        if (now - audioSeen.at < 1000) return samples;
        status.clock = 'silent';
        silentOrigin = audioSeen;
      }
      return silentOrigin.samples + (now - silentOrigin.at) / 1000 * status.sampleRate;
    },
    sampleRate() {
      return status.sampleRate;
    },
    setTone(at, frequency, entry, tick) {
      // The speaker's timer counts whole cycles of its 1193180 Hz clock.
      const divisor = frequency > 0 ? Math.floor(TIMER_CLOCK_HZ / frequency) : 0;
      const hz = divisor > 0 ? TIMER_CLOCK_HZ / divisor : 0;
      status.tones.push({ at, frequency, hz, entry: entry !== 0, tick });
      if (status.tones.length > 20000) status.tones.splice(0, 10000);
      if (status.clock !== 'audio') return;
      liftGuard();
      const time = at / audio.context.sampleRate;
      if (divisor > 0) audio.oscillator.frequency.setValueAtTime(hz, time);
      lastGain = divisor > 0 ? 1 : 0;
      audio.tone.gain.setValueAtTime(lastGain, time);
    },
    audioHorizon(at) {
      if (status.clock !== 'audio') return;
      liftGuard();
      guardAt = at / audio.context.sampleRate;
      audio.tone.gain.setValueAtTime(0, guardAt);
    },
    programEnded(exitCode) {
      status.exitCode = exitCode;
      endProgram();
    },
  };

  function endProgram() {
    if (status.phase === 'ended') return;
    status.phase = 'ended';
    silenceNow();
    module = null;
    events = [];
    endNotice.hidden = false;
    againButton.focus({ preventScroll: true });
    loadModule();  // the next program, ready when asked for
  }

  // matka.wasm is fetched and compiled once; every fresh program is a new
  // instance of it, so playing again needs no network.
  let compiled = null;
  function instantiateWasm(imports, receive) {
    if (!compiled) {
      const url = new URL('matka.wasm', SCRIPT_URL).href;
      const bytes = () => fetch(url).then((response) => response.arrayBuffer()).then((b) => WebAssembly.compile(b));
      compiled = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(fetch(url)).catch(bytes)  // a host without the wasm type
        : bytes();
      compiled.catch(() => { compiled = null; });
    }
    compiled.then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm)))
      .catch((error) => {
        status.fatal = String(error);
        startNotice.textContent = 'matka ei käynnisty / matka cannot start: ' + error;
      });
    return {};
  }

  function loadModule() {
    if (loading) return;
    loading = createMatka({
      page,
      instantiateWasm,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => {
        status.fatal = String(what);
        endProgram();
      },
    });
    loading.then(() => {
      if (status.readyAt === null) status.readyAt = performance.now();
      if (status.phase === 'loading') status.phase = 'prompt';
      if (startWanted) startProgram();
    }, (error) => {
      status.fatal = String(error);
      startNotice.textContent = 'matka ei käynnisty / matka cannot start: ' + error;
    });
  }

  function requestStart() {
    startAudio();
    startWanted = true;
    if (status.phase === 'prompt') startProgram();
  }

  function startProgram() {
    startWanted = false;
    const next = loading;
    loading = null;
    status.phase = 'starting';
    next.then((instance) => {
      module = instance;
      events = [];
      status.clock = audio ? 'audio' : 'silent';
      status.sampleRate = audio ? audio.context.sampleRate : SILENT_CLOCK_RATE;
      const samples = audio ? audio.context.currentTime * status.sampleRate : 0;
      audioSeen = { at: performance.now(), samples };
      silentOrigin = audioSeen;
      status.exitCode = null;
      status.phase = 'running';
      status.programs += 1;
      if (status.startedAt === null) status.startedAt = performance.now();
      startNotice.hidden = true;
      endNotice.hidden = true;
      clearPicture();
      resetField();
      field.focus({ preventScroll: true });
      module.callMain([]);
    });
  }

  againButton.addEventListener('click', () => {
    startAudio();
    startProgram();
  });

  loadModule();
})();
