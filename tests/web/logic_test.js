// The page's pure rules, where they are defined: the modules as the built
// folder serves them, imported into node.
//   MATKA_WEB_SITE=build-web/site node --test logic_test.js
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pageModule } from './page_modules.js';

const { pictureSize, planPicture } = await pageModule('layout.js');
const { timerTone } = await pageModule('audio.js');
const { modifiers, pastedLine } = await pageModule('keys.js');
const { readable } = await pageModule('text.js');

test('the picture: the largest whole multiple of 640x480 in device pixels, else shrunk to fit', () => {
  const cases = [
    // width, height, device pixel ratio -> device pixels
    [1280, 960, 1, 1280, 960],
    [2000, 1500, 1, 1920, 1440],
    [1919, 1440, 1, 1280, 960],
    [640, 480, 2, 1280, 960],
    [320, 240, 2, 640, 480],
    [639, 480, 1, 639, 479.25],      // too small: shrunk, proportions kept
    [640, 300, 1, 400, 300],
    [-5, 100, 1, 0, 0],
  ];
  for (const [width, height, ratio, wantWidth, wantHeight] of cases) {
    assert.deepEqual(pictureSize(width, height, ratio), { width: wantWidth, height: wantHeight },
                     `${width}x${height} at ${ratio}`);
  }
});

test('the toolbar goes where it leaves the larger picture, never over it', () => {
  const row = { width: 400, height: 26 };
  const column = { width: 100, height: 150 };
  const cases = [
    // A tall window: the bar below, the picture moved up off it.
    [1400, 1000, 1, false, { width: 1280, height: 960, left: 60, top: 3 }],
    // Room enough around the picture: centred.
    [1400, 1100, 1, false, { width: 1280, height: 960, left: 60, top: 70 }],
    // A wide, low window: the bar beside, the picture in the room left.
    [1500, 970, 1, true, { width: 1280, height: 960, left: 110, top: 5 }],
  ];
  for (const [width, height, ratio, beside, box] of cases) {
    assert.deepEqual(planPicture(width, height, ratio, row, column), { beside, box }, `${width}x${height}`);
  }
});

test('a tone sounds what the timer\'s whole divisor of 1193180 Hz gives', () => {
  const cases = [[800, 1491], [440, 2711], [20000, 59], [1193180, 1], [0, 0], [-1, 0]];
  for (const [frequency, divisor] of cases) {
    assert.deepEqual(timerTone(frequency), { divisor, hz: divisor > 0 ? 1193180 / divisor : 0 }, String(frequency));
  }
});

test('a keydown\'s modifiers as bits, and a paste typed up to its first line end', () => {
  const state = (names) => (name) => names.includes(name);
  const keys = [
    [{}, 0],
    [{ shiftKey: true }, 1],
    [{ ctrlKey: true }, 2],
    [{ altKey: true }, 4],
    [{ ctrlKey: true, altKey: true, getModifierState: state(['AltGraph']) }, 14],
    [{ metaKey: true, shiftKey: true }, 17],
  ];
  for (const [event, bits] of keys) assert.equal(modifiers(event), bits, JSON.stringify(event));
  const pastes = [['3', '3'], ['3\nx', '3'], ['ab\r\ncd', 'ab'], ['ab\rcd', 'ab'], ['\nx', ''], ['', '']];
  for (const [text, typed] of pastes) assert.equal(pastedLine(text), typed, JSON.stringify(text));
});

// What counts as decoration is decided once, before the text reaches the
// page (plain play follows the same rule): the page only folds blanks and
// leaves every mark where the program put it.
test('a line of the text: blanks folded, every mark kept', () => {
  const cases = [
    ['  Tervetuloa   Vukon  ', 'Tervetuloa Vukon'],
    ['* kohta', '* kohta'],
    ['kohta *', 'kohta *'],
    ['-- 5 --', '-- 5 --'],
    ['\u2502 a \u2502', '\u2502 a \u2502'],
    ['   ', ''],
  ];
  for (const [line, want] of cases) assert.equal(readable(line), want, JSON.stringify(line));
});
