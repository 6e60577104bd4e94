// The answer field's rules (answer.js), where they are defined: the module
// as the built folder serves it, imported into node.
//   MATKA_WEB_SITE=build-web/site node --test answer_logic_test.js
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pageModule } from './page_modules.js';

const { lineChange, keysForChange } = await pageModule('answer.js');

test('the smallest edit from one line to the next lies at the carets', () => {
  const cases = [
    // before, its caret, after, its caret -> replace before[start, end) by text
    ['', 0, '1', 1, 0, 0, '1', 'typed'],
    ['12', 2, '12', 1, 1, 1, '', 'Left: nothing changes'],
    ['11', 2, '1', 1, 1, 2, '', 'Backspace after the second 1 deletes it'],
    ['11', 1, '1', 0, 0, 1, '', 'Backspace after the first 1 deletes that one'],
    ['1', 0, '11', 1, 0, 0, '1', 'a 1 inserted before a 1'],
    ['12', 0, '32', 1, 0, 1, '3', 'overwrite at Home'],
    ['12', 0, '2', 0, 0, 1, '', 'Delete at Home'],
    ['12', 2, '12 ', 3, 2, 2, ' ', 'Right at the end types a blank'],
    ['olette', 6, '', 0, 0, 6, '', 'Esc erases the line'],
    ['olettx', 6, 'olette', 6, 5, 6, 'e', 'an input method mends a word'],
    ['olette', 6, 'olette laulaneet', 16, 6, 6, ' laulaneet', 'an input method adds a word'],
    ['aaa', 3, 'aaa', 3, 3, 3, '', 'no change at all'],
  ];
  for (const [before, beforeCaret, after, afterCaret, start, end, text, what] of cases) {
    assert.deepEqual(lineChange(before, beforeCaret, after, afterCaret), { start, end, text }, what);
  }
});

test('an input method\'s edit goes to the game as the keys that make it', () => {
  const L = 'ArrowLeft', R = 'ArrowRight', B = 'Backspace', I = 'Insert';
  const names = (keys) => keys.map((k) => (k.text !== undefined ? k.text : k.key)).join(' ');
  const cases = [
    // change, editor's caret, line length, insert mode -> keys
    [{ start: 2, end: 2, text: '3' }, 2, 2, false, '3', 'at the end: typed'],
    [{ start: 5, end: 6, text: 'e' }, 6, 6, false, `${B} e`, 'the last letter mended'],
    [{ start: 0, end: 6, text: '' }, 6, 6, false, `${B} ${B} ${B} ${B} ${B} ${B}`, 'a word deleted'],
    [{ start: 1, end: 1, text: 'x' }, 3, 5, false, `${L} ${L} ${I} x ${I}`, 'inserted before the rest, in overwrite mode'],
    [{ start: 1, end: 1, text: 'x' }, 1, 5, true, 'x', 'inserted in insert mode'],
    [{ start: 1, end: 2, text: 'xy' }, 0, 5, true, `${R} ${R} ${B} ${I} x y ${I}`, 'a move ends insert mode'],
    [{ start: 0, end: 0, text: '' }, 2, 2, false, '', 'no edit, no keys'],
  ];
  for (const [change, caret, length, insert, keys, what] of cases) {
    assert.equal(names(keysForChange(change, caret, length, insert)), keys, what);
  }
});
