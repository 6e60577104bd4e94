// Real key events through the DevTools protocol, as a keyboard sends them:
// a press and a release for each key, characters with their text. A Finnish
// keyboard's ä and ö keys, Ctrl+C and a dead-key composition included.
'use strict';

const NAMED = {
  '\n': { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
  '\x03': { key: 'c', code: 'KeyC', windowsVirtualKeyCode: 67, modifiers: 2 },  // Ctrl+C
  ' ': { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
  'ä': { key: 'ä', code: 'Quote', windowsVirtualKeyCode: 222, text: 'ä' },
  'Ä': { key: 'Ä', code: 'Quote', windowsVirtualKeyCode: 222, text: 'Ä', modifiers: 8 },
  'ö': { key: 'ö', code: 'Semicolon', windowsVirtualKeyCode: 192, text: 'ö' },
  'Ö': { key: 'Ö', code: 'Semicolon', windowsVirtualKeyCode: 192, text: 'Ö', modifiers: 8 },
  '€': { key: '€', code: 'KeyE', windowsVirtualKeyCode: 69, text: '€' },  // AltGr+E
  // Editing keys, written as the control bytes web_reference reads them as.
  '\b': { key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 },
  '\x12': { key: 'Insert', code: 'Insert', windowsVirtualKeyCode: 45 },
  '\x0b': { key: 'Home', code: 'Home', windowsVirtualKeyCode: 36 },
  '\x0e': { key: 'End', code: 'End', windowsVirtualKeyCode: 35 },
  '\x7f': { key: 'Delete', code: 'Delete', windowsVirtualKeyCode: 46 },
  '\x1d': { key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37 },
  '\x1b': { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
  '\x15': { key: 'u', code: 'KeyU', windowsVirtualKeyCode: 85, modifiers: 2 },  // Ctrl+U
  // Ctrl+T (the function-key line) is the browser's new tab: Alt+T instead.
  '\x14': { key: 't', code: 'KeyT', windowsVirtualKeyCode: 84, modifiers: 1 },
  // Ctrl+W (the glyph 0x17) closes the tab: Alt+W instead.
  '\x17': { key: 'w', code: 'KeyW', windowsVirtualKeyCode: 87, modifiers: 1 },
  // Ctrl+V (the glyph 0x16) pastes: Alt+V instead.
  '\x16': { key: 'v', code: 'KeyV', windowsVirtualKeyCode: 86, modifiers: 1 },
};

function keyFor(character) {
  if (NAMED[character]) return NAMED[character];
  const upper = character.toUpperCase();
  if (/^[a-z]$/i.test(character)) {
    return { key: character, code: 'Key' + upper, windowsVirtualKeyCode: upper.charCodeAt(0), text: character,
      modifiers: character === upper ? 8 : 0 };
  }
  if (/^[0-9]$/.test(character)) {
    return { key: character, code: 'Digit' + character, windowsVirtualKeyCode: character.charCodeAt(0), text: character };
  }
  throw new Error(`no key for ${JSON.stringify(character)}`);
}

function keyEvents(character) {
  const k = keyFor(character);
  const common = { key: k.key, code: k.code, windowsVirtualKeyCode: k.windowsVirtualKeyCode, modifiers: k.modifiers || 0 };
  const down = k.text ? { type: 'keyDown', text: k.text, unmodifiedText: k.text, ...common } : { type: 'rawKeyDown', ...common };
  return [down, { type: 'keyUp', ...common }];
}

// Types `text` ("\n" Enter, "\x03" Ctrl+C, "\b" Backspace, "\x12" Insert,
// "\x0b" Home, "\x0e" End, "\x7f" Delete, "\x1d" Left, "\x1b" Esc, "\x15"
// Ctrl+U, "\x14" Alt+T, "\x17" Alt+W, "\x16" Alt+V). With `burst`, every event is sent
// without waiting for the one before, so the keys pile up ahead of the game.
async function typeKeys(session, text, { burst = false } = {}) {
  const sent = [];
  for (const character of text) {
    for (const event of keyEvents(character)) {
      const done = session.send('Input.dispatchKeyEvent', event);
      if (burst) sent.push(done);
      else await done;
    }
  }
  await Promise.all(sent);
}

// A character composed by an input method (a dead key, say): the
// composition shows `preview`, then commits `text`.
async function composeKey(session, preview, text) {
  await session.send('Input.imeSetComposition', { text: preview, selectionStart: 1, selectionEnd: 1 });
  await session.send('Input.insertText', { text });
}

module.exports = { typeKeys, composeKey };
