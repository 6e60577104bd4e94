// The keys: keydowns the browser lets the page have go to the game as
// named keys, typed characters come from the invisible text field (its
// input and composition events), pastes as the keys of their first line.
// Everything waits in one queue, in order, for the program's next look.

import { NON_KEYS, MOD_SHIFT, MOD_CTRL, MOD_ALT, MOD_ALT_GRAPH, MOD_META } from './constants.js';
import { createAnswerField } from './answer.js';

const NON_KEY_NAMES = new Set(NON_KEYS);

export function isNonKey(key) {
  return NON_KEY_NAMES.has(key);
}

// The modifier bits a keydown goes to the C++ side with.
export function modifiers(e) {
  const altGraph = e.getModifierState && e.getModifierState('AltGraph');
  return (e.shiftKey ? MOD_SHIFT : 0) | (e.ctrlKey ? MOD_CTRL : 0) | (e.altKey ? MOD_ALT : 0) |
    (altGraph ? MOD_ALT_GRAPH : 0) | (e.metaKey ? MOD_META : 0);
}

// The part of a paste that is typed: its first line.
export function pastedLine(text) {
  return text.split(/\r\n|\r|\n/)[0];
}

// The queue between the page's events and the program's waits.
export function createEventQueue() {
  let events = [];
  let wake = null;  // resolves the program's wait
  let wakeTimer = 0;
  let waiting = false;

  function post(event) {
    events.push(event);
    if (wake) wake();
  }

  function wait(timeout) {
    if (events.length > 0) return Promise.resolve();
    waiting = true;
    return new Promise((resolve) => {
      wake = () => {
        wake = null;
        waiting = false;
        clearTimeout(wakeTimer);
        resolve();
      };
      if (timeout >= 0) wakeTimer = setTimeout(wake, timeout);
    });
  }

  function take() {
    return events.length > 0 ? events.shift() : null;
  }

  function clear() {
    events = [];
  }

  return { post, wait, take, clear, waiting: () => waiting };
}

// Ctrl+Alt+P, the way between the game and the toolbar: Ctrl with Alt is
// no key of the game's (AltGr, which some systems send as Ctrl+Alt, is
// told apart by its own modifier state).
export function isToolbarKey(e) {
  const altGraph = e.getModifierState && e.getModifierState('AltGraph');
  return e.ctrlKey && e.altKey && !e.shiftKey && !e.metaKey && !altGraph && (e.code === 'KeyP' || e.key === 'p' || e.key === 'P');
}

// The field and the window's keys. `actions`: requestStart() for a key or
// tap before the game runs, toggleFullscreen() for Alt+Enter.
export function installKeys(status, queue, actions) {
  const field = document.getElementById('keys');
  const toolbar = document.getElementById('toolbar');
  const IS_MAC = /Mac|iPhone|iPad/.test(navigator.platform || '');
  const post = queue.post;

  function postText(text) {
    if (!text) return;
    for (const character of text) post({ text: character });
  }

  // The field holds the line being edited (answer.js); whatever the browser
  // or an input method did to it, it shows the editor's line again.
  const answer = createAnswerField(field, post);
  function resetField() {
    answer.settle();
  }
  resetField();

  // The first line of pasted text, typed as keys.
  function paste(text) {
    if (status.phase !== 'running' || !text) return;
    postText(pastedLine(text));
  }

  function focusField() {
    if (document.activeElement !== field) field.focus({ preventScroll: true });
    resetField();
  }

  // Whether the last thing the player did was a key (not a press or a tap):
  // a button worked from the keyboard keeps the focus.
  let byKeyboard = false;
  window.addEventListener('pointerdown', () => { byKeyboard = false; }, true);

  function inToolbar() {
    return toolbar.contains(document.activeElement);
  }

  // To the toolbar's first button on screen (the play-again once the game
  // has ended), or back to the game.
  function toggleToolbar() {
    if (inToolbar()) {
      focusField();
      return;
    }
    const first = [...toolbar.querySelectorAll('button, summary')].find((element) => element.offsetParent !== null);
    if (first) first.focus();
  }

  window.addEventListener('keydown', (e) => {
    byKeyboard = true;
    // An input method at work: what it composes arrives as text.
    if (e.isComposing || e.keyCode === 229) return;
    if (isToolbarKey(e)) {
      e.preventDefault();
      toggleToolbar();
      return;
    }
    // In the toolbar the keys are the browser's (Tab, Enter, Space), and
    // Esc goes back to the game.
    if (inToolbar()) {
      if (e.key === 'Escape' && status.phase !== 'ended') {
        e.preventDefault();
        focusField();
      }
      return;
    }
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      actions.toggleFullscreen();
      return;
    }
    if (status.phase === 'loading' || status.phase === 'prompt') {
      if (isNonKey(e.key) || e.metaKey) return;
      e.preventDefault();
      actions.requestStart();
      return;
    }
    if (status.phase !== 'running') return;  // the play-again button takes Enter
    if (isNonKey(e.key) || e.metaKey) return;  // Cmd shortcuts stay the browser's
    if (e.ctrlKey && !e.altKey && !e.shiftKey && (e.key === 'v' || e.key === 'V' || e.code === 'KeyV')) {
      focusField();  // the browser pastes into the field: its paste event types the text
      return;
    }
    const mods = modifiers(e);
    const oneCharacter = [...e.key].length === 1;
    const typing = (mods & MOD_ALT_GRAPH) || !(e.ctrlKey || e.altKey) || (IS_MAC && e.altKey && !e.ctrlKey);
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
  field.addEventListener('compositionstart', () => answer.compositionStarted());
  field.addEventListener('compositionend', () => answer.compositionEnded(status.phase === 'running'));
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
    if (status.phase === 'loading' || status.phase === 'prompt') actions.requestStart();
  });
  for (const element of [document.getElementById('start'), document.getElementById('textview')]) {
    element.addEventListener('pointerup', () => {
      const selection = window.getSelection();
      if (selection && !selection.isCollapsed) return;
      field.focus({ preventScroll: true });
      if (status.phase === 'loading' || status.phase === 'prompt') actions.requestStart();
    });
  }

  // Back to the game after a button's work, unless it was done from the
  // keyboard (the player goes on in the toolbar, or back with Esc).
  function afterButton() {
    if (!byKeyboard) field.focus({ preventScroll: true });
  }

  return { field, resetField, focusField, answer, afterButton };
}
