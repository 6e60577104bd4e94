// The page around the game: the canvas, the keys, the sound, the start
// prompt and the play-again. Appended to matka.js after emscripten's
// module factory (createMatka); the C++ side reaches it as Module.page.
(function () {
  'use strict';

  // loader.js has said why the game cannot start (opened as a file, no
  // WebAssembly): nothing here runs.
  const failure = window.matkaFailure;
  if (failure && failure.failures.length > 0) return;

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
  const viewButton = document.getElementById('view');
  const saveButton = document.getElementById('save');
  const toolbar = document.getElementById('toolbar');
  const textView = document.getElementById('textview');
  const logBox = document.getElementById('log');
  const editingBox = document.getElementById('editing');
  // Narrower than this (a phone held upright), the page starts in the text view.
  const NARROW_WIDTH = 640;
  const VIEW_KEY = 'matka.view';
  const GAP = 4;  // between the toolbar and the window's edge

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
    waiting: false,        // the program waits for the page's next event
    editing: null,         // the line being edited, as the screen shows it
    audioState: null,      // the audio context's state, as last seen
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

  // ---- The picture, the text view and the toolbar --------------------

  function storedView() {
    try {
      const stored = localStorage.getItem(VIEW_KEY);
      if (stored === 'text' || stored === 'picture') return stored;
    } catch (error) { /* storage refused: the default */ }
    return null;
  }
  let view = storedView() || (window.innerWidth < NARROW_WIDTH ? 'text' : 'picture');

  // The largest picture that fits `width` x `height` CSS pixels: a whole
  // multiple of 640x480 counted in device pixels, so that every picture
  // pixel is a whole block of screen pixels; a smaller area gets the
  // picture shrunk to fit, its proportions kept.
  function pictureSize(width, height, ratio) {
    const areaWidth = Math.max(0, width) * ratio;
    const areaHeight = Math.max(0, height) * ratio;
    if (areaWidth >= WIDTH && areaHeight >= HEIGHT) {
      const scale = Math.floor(Math.min(areaWidth / WIDTH, areaHeight / HEIGHT));
      return { width: WIDTH * scale, height: HEIGHT * scale };
    }
    if (areaWidth * HEIGHT <= areaHeight * WIDTH) return { width: areaWidth, height: areaWidth * HEIGHT / WIDTH };
    return { width: areaHeight * WIDTH / HEIGHT, height: areaHeight };
  }

  function toolbarSize(beside) {
    toolbar.classList.toggle('beside', beside);
    return { width: toolbar.offsetWidth, height: toolbar.offsetHeight };
  }

  function overlaps(a, b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
  }

  // The picture view: the picture and the toolbar side by side or one
  // above the other, whichever leaves the larger picture; the toolbar never
  // lies over the picture.
  function layoutPicture() {
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth;
    const height = window.innerHeight;
    toolbar.style.top = '';
    const below = toolbarSize(false);
    const beside = toolbarSize(true);
    const underneath = pictureSize(width, height - below.height - 2 * GAP, ratio);
    const alongside = pictureSize(width - beside.width - 2 * GAP, height, ratio);
    const besideWins = alongside.width > underneath.width;
    const bar = besideWins ? beside : below;
    const size = besideWins ? alongside : underneath;
    toolbarSize(besideWins);
    const barBox = { left: width - GAP - bar.width, top: height - GAP - bar.height, width: bar.width, height: bar.height };
    // Centred in the window when that leaves the toolbar clear, otherwise
    // in the room the toolbar leaves.
    const roomWidth = besideWins ? width - bar.width - 2 * GAP : width;
    const roomHeight = besideWins ? height : height - bar.height - 2 * GAP;
    // At whole CSS pixels: a browser may snap a fraction either way, and a
    // picture one device pixel off would blur its blocks.
    const box = { width: size.width / ratio, height: size.height / ratio };
    box.left = Math.floor((width - box.width) / 2);
    box.top = Math.floor((height - box.height) / 2);
    if (overlaps(box, barBox)) {
      box.left = Math.max(0, Math.floor((roomWidth - box.width) / 2));
      box.top = Math.max(0, Math.floor((roomHeight - box.height) / 2));
    }
    canvas.style.width = box.width + 'px';
    canvas.style.height = box.height + 'px';
    canvas.style.left = box.left + 'px';
    canvas.style.top = box.top + 'px';
    placeField(box);
  }

  // The text view fills what the visual viewport shows (the on-screen
  // keyboard takes the rest), the toolbar at its top, the line being typed
  // at its bottom.
  function layoutText() {
    toolbarSize(false);
    const viewport = window.visualViewport;
    const top = viewport ? viewport.offsetTop : 0;
    const left = viewport ? viewport.offsetLeft : 0;
    const width = viewport ? viewport.width : window.innerWidth;
    const height = viewport ? viewport.height : window.innerHeight;
    const barHeight = toolbar.offsetHeight + 2 * GAP;
    toolbar.style.top = top + GAP + 'px';
    textView.style.left = left + 'px';
    textView.style.top = top + barHeight + 'px';
    textView.style.width = width + 'px';
    textView.style.height = Math.max(0, height - barHeight) + 'px';
    textView.style.right = 'auto';
    textView.style.bottom = 'auto';
    const line = editingBox.getBoundingClientRect();
    placeField({ left: line.left, top: line.top, width: line.width, height: line.height });
    logBox.scrollTop = logBox.scrollHeight;
  }

  function placeField(box) {
    field.style.left = box.left + 'px';
    field.style.top = box.top + 'px';
    field.style.width = Math.max(1, box.width) + 'px';
    field.style.height = Math.max(1, box.height) + 'px';
  }

  function layout() {
    status.view = view;
    document.body.classList.toggle('text', view === 'text');
    viewButton.textContent = view === 'text' ? 'Kuva' : 'Teksti';
    viewButton.title = view === 'text' ? 'Kuva / picture view' : 'Teksti / text view';
    viewButton.setAttribute('aria-pressed', String(view === 'text'));
    if (view === 'text') {
      textView.removeAttribute('style');
      layoutText();
    } else {
      textView.removeAttribute('style');
      layoutPicture();
    }
    status.layouts += 1;
  }
  status.layouts = 0;
  window.addEventListener('resize', layout);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', layout);
    window.visualViewport.addEventListener('scroll', () => { if (view === 'text') layout(); });
  }

  viewButton.addEventListener('click', () => {
    view = view === 'text' ? 'picture' : 'text';
    try { localStorage.setItem(VIEW_KEY, view); } catch (error) { /* not remembered */ }
    layout();
    field.focus({ preventScroll: true });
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
  fullscreenButton.addEventListener('click', () => { toggleFullscreen(); field.focus(); });
  document.getElementById('help').addEventListener('toggle', () => field.focus({ preventScroll: true }));

  // ---- Sound ---------------------------------------------------------------

  let audio = null;  // { context, oscillator, tone, master }
  // Between tunes the audio context rests (suspended), so a waiting game
  // costs no audio rendering; its clock stands still meanwhile and goes on
  // from there, so the next tune's ticks fall exactly as before.
  let resting = false;
  let restTimer = 0;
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
      context.addEventListener('statechange', () => { status.audioState = context.state; });
      status.audioState = context.state;
      if (context.state !== 'running') context.resume().catch(() => {});
    } catch (error) {
      audio = null;
    }
  }

  function cancelRest() {
    clearTimeout(restTimer);
    restTimer = 0;
  }

  // Rests the audio once what was handed over up to `time` (seconds of its
  // clock) has been heard.
  function restAfter(time) {
    if (!audio) return;
    cancelRest();
    const delay = Math.max(0, time - audio.context.currentTime) * 1000 + 100;
    restTimer = setTimeout(() => {
      restTimer = 0;
      resting = true;
      audio.context.suspend().catch(() => {});
    }, delay);
  }

  function wakeAudio() {
    cancelRest();
    if (!audio || !resting) return;
    resting = false;
    audioSeen = { at: performance.now(), samples: audio.context.currentTime * status.sampleRate };
    audio.context.resume().catch(() => {});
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
    restAfter(audio.context.currentTime);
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

  // The field holds one zero-width space, selected: nothing a screen reader
  // reads or a reader sees, but something for an on-screen keyboard's
  // Backspace to delete (so that it reports it), and a selection rather
  // than a caret, so no caret blinks and redraws the page while the game
  // waits.
  const FIELD_TEXT = '\u200b';
  function resetField() {
    if (field.value !== FIELD_TEXT) field.value = FIELD_TEXT;
    if (field.selectionStart !== 0 || field.selectionEnd !== FIELD_TEXT.length) {
      field.setSelectionRange(0, FIELD_TEXT.length);
    }
  }
  resetField();

  // The first line of pasted text, typed as keys.
  function paste(text) {
    if (status.phase !== 'running' || !text) return;
    postText(text.split(/\r\n|\r|\n/)[0]);
  }

  function focusField() {
    if (document.activeElement !== field) field.focus({ preventScroll: true });
    resetField();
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
    if (e.ctrlKey && !e.altKey && !e.shiftKey && (e.key === 'v' || e.key === 'V' || e.code === 'KeyV')) {
      focusField();  // the browser pastes into the field: its paste event types the text
      return;
    }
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
      case 'insertFromPaste':
      case 'insertFromDrop':
        paste(e.dataTransfer ? e.dataTransfer.getData('text/plain') : e.data);
        break;
      default:
        break;
    }
  });
  // Ctrl+V and the context menu's Paste.
  field.addEventListener('paste', (e) => {
    e.preventDefault();
    paste(e.clipboardData ? e.clipboardData.getData('text/plain') : '');
  });
  field.addEventListener('compositionend', (e) => {
    if (status.phase === 'running') postText(e.data);
    resetField();
  });
  field.addEventListener('input', (e) => {
    if (!e.isComposing) resetField();
  });

  // A press anywhere but on the page's buttons (or the text, which can be
  // selected and copied) leaves the focus in the text field, so the keys
  // keep arriving there.
  document.addEventListener('mousedown', (e) => {
    if (!e.target.closest('button, summary, details, #log')) e.preventDefault();
  });
  document.addEventListener('mouseup', () => {
    const selection = window.getSelection();
    if (!selection || selection.isCollapsed) focusField();
  });

  // A tap (or click) on the picture, which the field lies over: the
  // on-screen keyboard comes up.
  field.addEventListener('focus', resetField);
  field.addEventListener('pointerup', () => {
    field.focus({ preventScroll: true });
    resetField();
    if (status.phase === 'loading' || status.phase === 'prompt') requestStart();
  });
  for (const element of [startNotice, textView]) {
    element.addEventListener('pointerup', () => {
      const selection = window.getSelection();
      if (selection && !selection.isCollapsed) return;
      field.focus({ preventScroll: true });
      if (status.phase === 'loading' || status.phase === 'prompt') requestStart();
    });
  }

  // ---- The game's text ---------------------------------------------------

  // What plain play writes, line by line: the live region speaks each new
  // line (and the prompt) once; the text view shows them, and the line being
  // typed below. Lines of nothing but the frame's stars or box drawing are
  // left out, and a frame's edge around a line is taken off, so a speech
  // synthesiser does not read a row of asterisks.
  const FRAME = '*\u2500-\u259f';
  const FRAME_LINE = new RegExp(`^[\\s${FRAME}]*[${FRAME}][\\s${FRAME}]*$`);
  const FRAME_START = new RegExp(`^[${FRAME}]\\s+`);
  const FRAME_END = new RegExp(`\\s+[${FRAME}]$`);
  const transcript = [];  // every line as written, answers included (the saved text)
  let openLine = null;    // { element, index, taken }: a prompt's line, without its line end yet

  function readable(line) {
    return line.replace(FRAME_START, '').replace(FRAME_END, '').replace(/\s+/g, ' ').trim();
  }

  function addLine(text, ended, color) {
    transcript.push(text);
    if (ended && FRAME_LINE.test(text)) return null;
    const element = document.createElement('div');
    element.className = 'line c' + color;
    element.textContent = ended ? readable(text) : text;
    logBox.append(element);
    return element;
  }

  // The line the game took at the open prompt goes into the text view and
  // the transcript, hidden from the live region (the player's screen reader
  // has spoken it as it was typed).
  function lineTaken(answer) {
    if (!openLine) return;
    openLine.taken = true;
    if (!answer) return;
    transcript[openLine.index] += answer;
    if (!openLine.element) return;
    const typed = document.createElement('span');
    typed.className = 'typed';
    typed.setAttribute('aria-hidden', 'true');
    typed.textContent = answer;
    openLine.element.append(typed);
  }

  function addText(text, color) {
    // After a line taken with Enter the text starts on a line of its own
    // (the player's echo would have ended the typed line).
    if (openLine && openLine.taken && !text.startsWith('\n')) closeOpenLine();
    const pieces = text.split('\n');
    pieces.forEach((piece, i) => {
      const ended = i < pieces.length - 1;
      if (openLine) {
        if (piece !== '') {
          transcript[openLine.index] += piece;
          if (openLine.element) openLine.element.append(piece);
        }
        if (ended) closeOpenLine();
      } else if (ended) {
        addLine(piece, true, color);
      } else if (piece !== '') {
        const element = addLine(piece, false, color);
        element.classList.add('open');
        openLine = { element, index: transcript.length - 1, taken: false };
      }
    });
    if (view === 'text') logBox.scrollTop = logBox.scrollHeight;
  }

  function showEditing(text, column) {
    if (text === null) {
      status.editing = null;
      editingBox.replaceChildren();
      document.body.classList.remove('editing');
      return;
    }
    status.editing = text;
    const characters = [...text];
    const cursor = document.createElement('span');
    cursor.className = 'cursor';
    cursor.textContent = characters[column] || ' ';
    editingBox.replaceChildren(characters.slice(0, column).join(''), cursor, characters.slice(column + 1).join(''));
    document.body.classList.add('editing');
    if (view === 'text') logBox.scrollTop = logBox.scrollHeight;
  }

  function closeOpenLine() {
    if (openLine.element) openLine.element.classList.remove('open');
    openLine = null;
  }

  function startTranscript() {
    if (openLine) closeOpenLine();
    if (transcript.length > 0) addLine('', true, 0);
    showEditing(null, -1);
  }

  // The text view's text as a file.
  saveButton.addEventListener('click', () => {
    const text = transcript.join('\n') + (openLine ? '' : '\n');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    link.download = 'matka.txt';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
    field.focus({ preventScroll: true });
  });
  status.transcript = () => transcript.join('\n');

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
      status.waiting = true;
      return new Promise((resolve) => {
        wake = () => {
          wake = null;
          status.waiting = false;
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
    audioHorizon(at, ended) {
      if (status.clock !== 'audio') return;
      liftGuard();
      guardAt = at / audio.context.sampleRate;
      audio.tone.gain.setValueAtTime(0, guardAt);
      if (ended) restAfter(guardAt);
    },
    audioWake() {
      if (status.clock === 'audio') wakeAudio();
    },
    text(text, color) {
      addText(text, color);
    },
    editing(text, column) {
      showEditing(text, column);
    },
    lineTaken(text) {
      lineTaken(text);
    },
    programEnded(exitCode) {
      status.exitCode = exitCode;
      endProgram();
    },
  };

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
    status.phase = 'ended';
    silenceNow();
    module = null;
    events = [];
    endNotice.hidden = false;
    window.removeEventListener('beforeunload', askBeforeLeaving);
    layout();
    againButton.focus({ preventScroll: true });
    loadModule();  // the next program, ready when asked for
  }

  // matka.wasm is fetched and compiled once; every fresh program is a new
  // instance of it, so playing again needs no network.
  let compiled = null;
  function instantiateWasm(imports, receive) {
    if (!compiled) {
      const url = new URL('matka.wasm', SCRIPT_URL).href;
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
      compiled.catch(() => { compiled = null; });
    }
    compiled.then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm)))
      .catch((error) => {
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
      cannotStart(`Peli ei käynnisty (${error}).`, `The game cannot start (${error}).`);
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
      window.addEventListener('beforeunload', askBeforeLeaving);
      layout();
      clearPicture();
      startTranscript();
      resetField();
      field.focus({ preventScroll: true });
      module.callMain([]);
    });
  }

  againButton.addEventListener('click', () => {
    startAudio();
    startProgram();
  });

  startNotice.hidden = false;
  layout();
  loadModule();
})();
