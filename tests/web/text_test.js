// The game as text in the page: what a screen reader finds (the live
// region, read from the browser's own accessibility tree), the text view on
// a phone with its on-screen keyboard up, the saved transcript, and paste.
// What the text must be comes from the native program's plain play of the
// same keys.
//   MATKA_NATIVE=build/matka (besides the variables of web_test.js)
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');

const { typeKeys } = require('./keys');
const { SCHOOL, LEGS, TRIP, useBrowser, openPage, waitForRunning, resize } = require('./page_helpers');

const NATIVE = path.resolve(process.env.MATKA_NATIVE || '../../build/matka');
useBrowser();

// A whole trip, a record, a death, the day's best and the goodbye, as
// groups typed one after the other.
const GROUPS = [...[SCHOOL, ...LEGS].map((leg) => leg), '10\n\n', 'Väinö Öljy\n', '1\n5\n4\n\n', '3\n', '\n2\n', 'x'];
assert.equal(GROUPS.slice(0, LEGS.length + 2).join(''), TRIP);

// The spacing a listener does not need (as the page folds it). Plain play
// has left the decoration out already; the page must add no rule of its own.
function readable(line) {
  return line.replace(/\s+/g, ' ').trim();
}

// Plain play's text of these keys, each typed line taken off its prompt
// (plain play from a pipe prints it there; the page's live region must
// not), as the lines a listener hears.
function nativeLines(keys) {
  const text = execFileSync(NATIVE, ['--plain', '--mute'], { input: keys, encoding: 'utf8' });
  const typed = new Set(keys.split('\n').filter((line) => line !== ''));
  return text.split('\n').map((line) => {
    const match = /^(.*\? )(.*)$/.exec(line);
    return match && (match[2] === '' || typed.has(match[2])) ? match[1] : line;
  }).map(readable).filter((line) => line !== '');
}

// The live region as the accessibility tree has it: its elements, each
// one's text that is not hidden from assistive technology, and the lines
// of them all.
async function spokenBatches(session) {
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const log = nodes.find((node) => node.role?.value === 'log');
  assert.ok(log, 'a live region with the role log');
  const texts = (node) => {
    if (!node || node.ignored) return [];
    if (node.role?.value === 'StaticText') return [node.name?.value ?? ''];
    if (node.role?.value === 'LineBreak') return ['\n'];
    return (node.childIds || []).flatMap((id) => texts(byId.get(id)));
  };
  return (log.childIds || []).map((id) => texts(byId.get(id)).join(''));
}

function linesOf(batches) {
  return batches.join('\n').split('\n').map((line) => line.trim()).filter((line) => line !== '');
}

// Watches the log from now on: the elements added to it, and any change
// inside one (nothing may change once it is there).
function watchLog(page) {
  return page.evaluate(() => {
    const log = document.getElementById('log');
    window.logChanges = { added: 0, changed: [] };
    new MutationObserver((records) => {
      for (const record of records) {
        if (record.target === log && record.type === 'childList') {
          window.logChanges.added += record.addedNodes.length;
          if (record.removedNodes.length > 0) window.logChanges.changed.push('an element removed');
        } else {
          window.logChanges.changed.push(`${record.type} in "${record.target.textContent.slice(0, 40)}"`);
        }
      }
    }).observe(log, { childList: true, subtree: true, characterData: true, attributes: true });
  });
}

async function playGroups(page, session, groups = GROUPS) {
  for (const group of groups) {
    await typeKeys(session, group, { burst: true });
    // The game takes the group before the next comes.
    await page.waitForFunction(() => window.matkaPage.phase === 'ended' || window.matkaPage.waiting);
  }
  await page.waitForFunction(() => window.matkaPage.phase === 'ended', { timeout: 30000 });
}

test('a screen reader hears every line of a whole trip once and in order, a step at a time, and no typed line', async () => {
  const expected = nativeLines(GROUPS.join(''));
  assert.ok(expected.some((line) => /Olet päässyt tämän pelin läpi/.test(line)), 'the trip is complete');
  const { page, session, errors, close } = await openPage();
  await watchLog(page);
  await page.keyboard.press('Space');
  await waitForRunning(page);
  // The picture is no content to read; the live region is polite.
  assert.equal(await page.$eval('#screen', (e) => e.getAttribute('aria-hidden')), 'true');
  assert.equal(await page.$eval('#log', (e) => e.getAttribute('aria-live')), 'polite');
  // The welcome up to the first prompt is one step: one element, the
  // prompt at its end.
  await page.waitForFunction(() => window.matkaPage.editing !== null && window.matkaPage.waiting);
  const welcome = await spokenBatches(session);
  assert.equal(welcome.length, 1, 'the welcome is one element');
  assert.equal(linesOf(welcome)[0], expected[0]);
  assert.match(welcome[0], /\n\? $/, 'the prompt ends the welcome\'s element');
  // One step more: one element more.
  assert.ok(SCHOOL.startsWith('10\n'));
  await typeKeys(session, '10\n');
  await page.waitForFunction(() => window.matkaPage.waiting && document.getElementById('log').children.length > 1);
  assert.equal((await spokenBatches(session)).length, 2, 'the answer\'s step is one element');
  await playGroups(page, session, [SCHOOL.slice(3), ...GROUPS.slice(1)]);
  const batches = await spokenBatches(session);
  assert.deepEqual(linesOf(batches), expected);
  const changes = await page.evaluate(() => window.logChanges);
  assert.deepEqual(changes.changed, [], 'nothing in the log changes once it is there');
  assert.equal(changes.added, batches.length);
  // The key field holds nothing to read (a zero-width space, selected, so
  // that no caret blinks), and at the end the focus is on the play-again.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
  assert.equal(await page.$eval('#keys', (e) => e.value.replace(/\u200b/g, '')), '');
  assert.deepEqual(errors, []);
  await close();
});

test('on a phone the text view plays a whole trip above the on-screen keyboard, and saves the text', async () => {
  const phone = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
  const { page, session, context, errors, close } = await openPage(phone);
  const viewport = await page.$eval('meta[name="viewport"]', (e) => e.content);
  assert.doesNotMatch(viewport, /user-scalable=no|maximum-scale/, 'zoom is allowed');
  assert.equal(await page.evaluate(() => window.matkaPage.view), 'text');
  await page.touchscreen.tap(180, 320);
  await waitForRunning(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys', 'the on-screen keyboard comes up');
  // The keyboard takes the lower half of the screen.
  await resize(page, { ...phone, height: 330 });
  const layout = await page.evaluate(() => {
    const line = document.getElementById('editing').getBoundingClientRect();
    const log = document.getElementById('log');
    return { bottom: line.bottom, visible: window.visualViewport.height, text: line.height > 0,
      fontSize: getComputedStyle(log).fontSize, wraps: log.scrollWidth <= log.clientWidth };
  });
  assert.ok(layout.bottom <= layout.visible, `the line being typed (bottom ${layout.bottom}) stays above the keyboard`);
  assert.equal(layout.fontSize, '16px', 'the browser\'s own font size');
  assert.ok(layout.wraps, 'the text reflows to the width');
  assert.match(await page.$eval('#editing', (e) => e.textContent), /^\? /);

  // In the game's colours: the score in yellow (14), the menu in light green (10).
  const colours = await page.$$eval('#log .line', (lines) => Object.fromEntries(lines.map((line) =>
    [line.textContent, getComputedStyle(line).color])));
  assert.equal(colours['Pisteitä: 0'], 'rgb(255, 255, 85)');
  assert.equal(colours['1. Afrikkaan'], 'rgb(85, 255, 85)');

  await playGroups(page, session);
  const shown = await page.$eval('#log', (e) => e.innerText);
  assert.match(shown, /Olet päässyt tämän pelin läpi/);
  assert.match(shown, /Kirjoita nimesi:\? Väinö Öljy/, 'the text view shows the answers');

  // Save: the text as a file, the answers after their prompts.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'matka-save-'));
  const browserSession = await page.browser().target().createCDPSession();
  await browserSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
    browserContextId: context.id });
  await page.tap('#save');
  const file = path.join(folder, 'matka.txt');
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
  const saved = fs.readFileSync(file, 'utf8');
  fs.rmSync(folder, { recursive: true, force: true });
  assert.match(saved, /^Tervetuloa Vukon tekemään ohjelmaan\.\n/, 'the text as it is read, the frame left out');
  assert.match(saved, /\n\? 10\n/);
  assert.match(saved, /hei hei sitten/);
  assert.deepEqual(errors, []);
  await close();
});

test('Ctrl+V and the context menu\'s paste type the first line, within the editor\'s limit', async () => {
  const { page, session, context, close } = await openPage();
  await context.overridePermissions(new URL(page.url()).origin, ['clipboard-read', 'clipboard-write',
    'clipboard-sanitized-write']);
  await page.keyboard.press('Space');
  await waitForRunning(page);
  await page.waitForFunction(() => window.matkaPage.editing !== null);
  const editing = () => page.evaluate(() => window.matkaPage.editing);
  // The context menu's Paste: a paste event on the key field.
  const pasteEvent = (text) => page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.getElementById('keys').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, cancelable: true }));
  }, text);
  await pasteEvent('1€0\nsecond line');  // € has no glyph: refused
  await page.waitForFunction(() => window.matkaPage.editing === '? 10');
  await typeKeys(session, '\x1b');  // Esc empties the line
  await page.waitForFunction(() => window.matkaPage.editing === '? ');
  await pasteEvent('7'.repeat(300));
  await page.waitForFunction(() => (window.matkaPage.editing || '').length >= 2 + 255);
  assert.equal(await editing(), '? ' + '7'.repeat(255), 'the line editor\'s limit holds');
  await typeKeys(session, '\x1b');
  await page.waitForFunction(() => window.matkaPage.editing === '? ');

  // Ctrl+V: the browser's own paste from the clipboard.
  const copied = await page.evaluate(async () => {
    try {
      await navigator.clipboard.writeText('3\nx');
      return true;
    } catch (error) {
      return false;
    }
  });
  assert.ok(copied, "the clipboard takes the text");
  {
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'v', code: 'KeyV', windowsVirtualKeyCode: 86,
      modifiers: 2, commands: ['paste'] });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'v', code: 'KeyV', windowsVirtualKeyCode: 86, modifiers: 2 });
    await page.waitForFunction(() => window.matkaPage.editing === '? 3');
  }
  // Ctrl+V is no key of the game's: it never typed its glyph.
  assert.doesNotMatch(await editing(), /\u25ac/);
  await close();
});
