// The page as everyone meets it: axe-core's WCAG 2.1 A and AA rules at the
// start, mid-game in both views and at the end; the keyboard's way to every
// button and back while a game runs; the buttons on a phone's screen; the
// text at the reader's font size, its cursor in forced colours, and print.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { typeKeys } = require('./keys');
const { useBrowser, openPage, waitForRunning } = require('./page_helpers');

useBrowser();
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const PHONE = { isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// axe's serious and critical findings, one line each.
async function axeFindings(page) {
  // Through the DevTools protocol, which the page's policy does not govern.
  await page.evaluate(AXE);
  const result = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
  }));
  return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

async function untilWaiting(page) {
  await page.waitForFunction(() => window.matkaPage.phase === 'ended' || window.matkaPage.waiting);
}

// Ctrl+C, then a key: the program's end.
async function endGame(page, session) {
  await typeKeys(session, '\x03');
  await untilWaiting(page);
  await typeKeys(session, 'x');
  await page.waitForFunction(() => window.matkaPage.phase === 'ended');
}

test('axe finds nothing serious at the start, mid-game in both views and at the end', async () => {
  const { page, session, close } = await openPage();
  assert.deepEqual(await axeFindings(page), [], 'the start');
  await page.keyboard.press('Space');
  await waitForRunning(page);
  await typeKeys(session, '10\n3\n');
  await untilWaiting(page);
  assert.deepEqual(await axeFindings(page), [], 'mid-game, the picture');
  await page.click('#view');
  await page.waitForFunction(() => window.matkaPage.view === 'text');
  assert.deepEqual(await axeFindings(page), [], 'mid-game, the text view');
  await endGame(page, session);
  assert.deepEqual(await axeFindings(page), [], 'the end');
  await close();
});

test('during a game Ctrl+Alt+P reaches every button, Esc goes back, and the game goes on', async () => {
  const { page, session, close } = await openPage();
  await page.keyboard.press('Space');
  await waitForRunning(page);
  await untilWaiting(page);
  const focused = () => page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { id: element.id || element.parentElement.id, outline: style.outlineStyle, width: style.outlineWidth };
  });
  const description = await page.$eval('#keys', (e) => document.getElementById(e.getAttribute('aria-describedby')).textContent);
  assert.match(description, /Ctrl\+Alt\+P/, 'the way is told with the key field');
  assert.match(await page.$eval('#help', (e) => e.textContent), /Ctrl\+Alt\+P/, 'and in the help');
  const toolbarKey = { key: 'p', code: 'KeyP', windowsVirtualKeyCode: 80, modifiers: 3 };
  await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...toolbarKey });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...toolbarKey });
  const reached = [];
  for (let i = 0; i < 4; ++i) {
    if (i > 0) await page.keyboard.press('Tab');
    const now = await focused();
    assert.notEqual(now.outline, 'none', `${now.id} shows its focus`);
    reached.push(now.id);
  }
  assert.deepEqual(reached, ['view', 'fullscreen', 'mute', 'help']);
  // A button worked from the keyboard keeps the focus; the help opens.
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#help', (e) => e.open), true);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  const toggle = nodes.find((node) => node.role?.value === 'DisclosureTriangle');
  assert.equal(toggle?.name?.value, 'Näppäimet / keys', 'the help toggle\'s spoken name');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal((await focused()).id, 'mute');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')), 'true');
  assert.equal((await focused()).id, 'mute');
  // The toolbar's keys are no game's: Esc goes back, and the game takes keys again.
  await page.keyboard.press('Escape');
  assert.equal((await focused()).id, 'keys');
  await typeKeys(session, '10');
  await page.waitForFunction(() => window.matkaPage.editing === '? 10');
  // Ctrl+Alt+P there and back, and at the end the play-again comes first.
  await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...toolbarKey });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...toolbarKey });
  assert.equal((await focused()).id, 'view');
  await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...toolbarKey });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...toolbarKey });
  assert.equal((await focused()).id, 'keys');
  await endGame(page, session);
  assert.equal((await focused()).id, 'again');
  await close();
});

test('on a 320 and a 360 pixel phone every button is on the screen, the play-again first', async () => {
  for (const width of [320, 360]) {
    const { page, session, close } = await openPage({ width, height: 640, ...PHONE });
    const offScreen = () => page.evaluate(() => [...document.querySelectorAll('#toolbar button, #toolbar summary')]
      .filter((element) => element.offsetParent !== null)
      .map((element) => [element.id || 'help', element.getBoundingClientRect()])
      .filter(([, box]) => box.left < 0 || box.top < 0 || box.right > window.innerWidth || box.bottom > window.innerHeight)
      .map(([id, box]) => `${id} at ${Math.round(box.left)}..${Math.round(box.right)}`));
    const notice = await page.$eval('#start', (e) => e.getBoundingClientRect().width);
    assert.ok(notice >= width - 20, `${width}: the start notice takes the width (${notice} px)`);
    await page.touchscreen.tap(width / 2, 320);
    await waitForRunning(page);
    assert.deepEqual(await offScreen(), [], `${width}: while playing`);
    await endGame(page, session);
    assert.deepEqual(await offScreen(), [], `${width}: at the end`);
    const again = await page.$eval('#again', (e) => e.getBoundingClientRect().toJSON());
    assert.ok(again.left >= 0 && again.right <= width && again.bottom <= 640, `${width}: the play-again is on the screen`);
    await close();
  }
});

test('the text view follows the browser\'s font size, shows its cursor in forced colours, and prints whole', async () => {
  const { page, session, close } = await openPage({ width: 800, height: 600 });
  await session.send('Page.setFontSizes', { fontSizes: { standard: 32, fixed: 32 } });
  await page.keyboard.press('Space');
  await waitForRunning(page);
  await page.click('#view');
  await typeKeys(session, '10');
  await page.waitForFunction(() => window.matkaPage.editing === '? 10');
  const sizes = await page.evaluate(() => [...document.querySelectorAll('#log .line, #editing')]
    .map((e) => getComputedStyle(e).fontSize));
  assert.deepEqual([...new Set(sizes)], ['32px']);

  await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  const cursor = await page.$eval('#editing .cursor', (e) => {
    const style = getComputedStyle(e);
    return { background: style.backgroundColor, color: style.color,
      around: getComputedStyle(document.getElementById('editing')).backgroundColor };
  });
  assert.notEqual(cursor.background, 'rgba(0, 0, 0, 0)', 'the cursor has a colour of its own');
  assert.notEqual(cursor.background, cursor.around);
  assert.notEqual(cursor.background, cursor.color);
  await session.send('Emulation.setEmulatedMedia', { features: [] });

  await page.emulateMediaType('print');
  const printed = await page.evaluate(() => {
    const log = document.getElementById('log');
    return { screen: getComputedStyle(document.getElementById('screen')).display,
      toolbar: getComputedStyle(document.getElementById('toolbar')).display,
      clipped: log.scrollHeight > log.clientHeight + 1, page: document.documentElement.scrollHeight,
      text: document.body.innerText };
  });
  assert.equal(printed.screen, 'none');
  assert.equal(printed.toolbar, 'none');
  assert.equal(printed.clipped, false, 'the log is printed whole');
  assert.ok(printed.page > 600, 'on as many pages as it takes');
  assert.match(printed.text, /Tervetuloa Vukon tekemään ohjelmaan[^]*Pisteitä: 0/);
  await close();
});
