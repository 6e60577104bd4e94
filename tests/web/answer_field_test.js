// The answer field in the real page: after each key its value and caret
// are the editor's line and caret (the value as the accessibility tree has
// it, which a screen reader reads), nothing is selected, after Enter it is
// empty again; and on a phone an on-screen keyboard's typing and its input
// method's word edits reach the game once each.
//   MATKA_WEB_SITE=build-web/site node --test answer_field_test.js
'use strict';
const assert = require('node:assert/strict');
const { test } = require('node:test');

const { typeKeys } = require('./keys');
const { useBrowser, openPage, waitForRunning } = require('./page_helpers');

useBrowser();

// The field as assistive technology finds it: its value in the
// accessibility tree, and its caret and selection (the caret's offset is
// the field's own; the tree has no place for it).
async function answerField(page, session) {
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const node = nodes.find((n) => n.role?.value === 'textbox' && /Vastaus/.test(n.name?.value ?? ''));
  assert.ok(node, 'the answer field is in the accessibility tree');
  const dom = await page.$eval('#keys', (e) => ({ start: e.selectionStart, end: e.selectionEnd,
    focused: document.activeElement === e, text: e.value }));
  return { value: node.value?.value ?? '', ...dom };
}

// The editor's line after its prompt, as the text view shows it: the
// game has handled the keys once its line there is `line`.
async function waitForLine(page, line) {
  await page.waitForFunction((shown) => window.matkaPage.editing === shown && window.matkaPage.waiting, {}, '? ' + line);
}

async function expectField(page, session, line, caret, what) {
  await waitForLine(page, line);
  const field = await answerField(page, session);
  assert.equal(field.value, line, `${what}: the value read`);
  assert.equal(field.text, line, `${what}: the field's own value`);
  assert.deepEqual([field.start, field.end], [caret, caret], `${what}: the caret, nothing selected`);
}

test('the answer field holds the line being edited, its caret where the editor has it', async () => {
  const { page, session, errors, close } = await openPage();
  await page.keyboard.press('Space');
  await waitForRunning(page);
  await expectField(page, session, '', 0, 'at the first prompt');
  assert.ok((await answerField(page, session)).focused, 'the focus is in the field');
  // Keys as the player types them, and the line and caret the editor has
  // after each (typing overwrites; Insert inserts until a move).
  const steps = [
    ['12', '12', 2, 'typed'],
    ['\x1d', '12', 1, 'Left'],
    ['\x0b', '12', 0, 'Home'],
    ['\x12' + '3', '312', 1, 'Insert, 3'],
    ['\x0b' + '4', '412', 1, 'Home ends insert mode: 4 takes the 3\'s place'],
    ['\x0e', '412', 3, 'End'],
    ['\b', '41', 2, 'Backspace'],
    ['\x0b\b', '1', 0, 'Backspace at the start deletes the character under the caret'],
    ['\x7f', '', 0, 'Delete'],
    ['7'.repeat(85), '7'.repeat(85), 85, 'a line longer than its row'],
    ['\x1b', '', 0, 'Esc'],
    ['1', '1', 1, 'the hidden choice, almost'],
  ];
  for (const [keys, line, caret, what] of steps) {
    await typeKeys(session, keys);
    await expectField(page, session, line, caret, what);
  }
  // The focus away and back: the caret where it was, nothing selected.
  await page.$eval('#keys', (e) => { e.blur(); e.focus(); });
  await expectField(page, session, '1', 1, 'focused again');
  // Enter: the line is taken and the field is empty, not read back.
  await typeKeys(session, '1\n');
  await page.waitForFunction(() => /Onnea/.test(document.getElementById('log').textContent));
  await page.waitForFunction(() => window.matkaPage.waiting);
  const taken = await answerField(page, session);
  assert.equal(taken.value, '', 'empty after Enter');
  assert.equal(taken.start, 0);
  // Ctrl+C: the line broken off, and no line is edited while the game waits
  // for its last key.
  await typeKeys(session, '12\x03');
  await page.waitForFunction(() => /Hit any key/.test(document.getElementById('log').textContent) &&
    window.matkaPage.waiting);
  assert.equal((await answerField(page, session)).value, '', 'empty once no line is edited');
  assert.deepEqual(errors, []);
  await close();
});

test('on a phone an on-screen keyboard types into the line and its word edits reach the game once', async () => {
  const phone = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
  const { page, session, errors, close } = await openPage(phone);
  await page.touchscreen.tap(180, 320);
  await waitForRunning(page);
  await expectField(page, session, '', 0, 'at the first prompt');
  // Key code 229 and the character from the field's input events.
  const softKey = async (text) => {
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Unidentified', windowsVirtualKeyCode: 229 });
    await session.send('Input.insertText', { text });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Unidentified', windowsVirtualKeyCode: 229 });
  };
  await softKey('1');
  await expectField(page, session, '1', 1, 'a character from the on-screen keyboard');
  // The keyboard's suggestions compose the word at the caret, the
  // characters already in the line included, and then commit it: only
  // what it changed reaches the game, once.
  const compose = async (text, from, to) => {
    await page.$eval('#keys', (e, start, end) => e.setSelectionRange(start, end), from, to);
    await session.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await session.send('Input.insertText', { text });
  };
  await compose('12', 0, 1);
  await expectField(page, session, '12', 2, 'a word composed over the line\'s 1');
  await compose('1', 0, 2);
  await expectField(page, session, '1', 1, 'the word made shorter: one Backspace');
  await compose('1', 1, 1);
  await expectField(page, session, '11', 2, 'a new word after the line');
  await typeKeys(session, '\n');
  await page.waitForFunction(() => /Onnea/.test(document.getElementById('log').textContent));
  assert.equal((await answerField(page, session)).value, '');
  assert.deepEqual(errors, []);
  await close();
});
