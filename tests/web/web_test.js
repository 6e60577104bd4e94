// The browser edition in a real browser: Debian's chromium, headless, loads
// the built folder from a local server and is played with real key events.
// The native code (web_reference) says what the screen must show: the
// canvas must equal the window's picture of the same screen, pixel for pixel.
//   MATKA_WEB_SITE=build-web/site MATKA_WEB_REFERENCE=build-web/host/web_reference node --test web_test.js
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');

const { launchBrowser } = require('./browser');
const { typeKeys, composeKey } = require('./keys');
const { serveFolder } = require('./site_server');

const SITE = path.resolve(process.env.MATKA_WEB_SITE || 'build-web/site');
const REFERENCE = path.resolve(process.env.MATKA_WEB_REFERENCE || 'build-web/host/web_reference');
const TIMER_CLOCK_HZ = 1193180n;
const TICK_CLOCK_CYCLES = 2048n;

let server, url, browser;

before(async () => {
  ({ server, url } = await serveFolder(SITE));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The native screens: the first, then one after each group of keys.
function reference(groups) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'matka-reference-'));
  const files = groups.map((keys, i) => {
    const file = path.join(folder, `keys-${i + 1}`);
    fs.writeFileSync(file, keys);
    return file;
  });
  const result = JSON.parse(execFileSync(REFERENCE, [path.join(folder, 'screen'), ...files], { encoding: 'utf8' }));
  result.screens = [];
  for (let i = 0; i <= groups.length; ++i) {
    result.screens.push({
      pixels: fs.readFileSync(path.join(folder, `screen-${i}.bin`)).toString('base64'),
      text: fs.readFileSync(path.join(folder, `screen-${i}.txt`), 'utf8'),
    });
  }
  fs.rmSync(folder, { recursive: true, force: true });
  return result;
}

async function openPage(viewport = { width: 1400, height: 1000 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
  const session = await page.createCDPSession();
  return { page, session, requests, errors };
}

async function waitForRunning(page, programs = 1) {
  await page.waitForFunction((n) => window.matkaPage.phase === 'running' && window.matkaPage.programs === n &&
    window.matkaPage.firstScreenAt !== null, {}, programs);
}

// Waits until the canvas shows exactly `screen` (the native picture's
// palette indices); fails with the first row of cells that differs.
async function expectScreen(page, palette, screen, label) {
  const result = await page.evaluate(async (pixels, colours, deadline) => {
    const indices = Uint8Array.from(atob(pixels), (c) => c.charCodeAt(0));
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    let firstDifference = -1;
    const until = performance.now() + deadline;
    for (;;) {
      const rgba = context.getImageData(0, 0, 640, 480).data;
      firstDifference = -1;
      for (let i = 0; i < indices.length; ++i) {
        const [r, g, b] = colours[indices[i]];
        if (rgba[4 * i] !== r || rgba[4 * i + 1] !== g || rgba[4 * i + 2] !== b || rgba[4 * i + 3] !== 255) {
          firstDifference = i;
          break;
        }
      }
      if (firstDifference < 0 || performance.now() > until) break;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return firstDifference;
  }, screen.pixels, palette, 20000);
  if (result >= 0) {
    const row = Math.floor(result / 640 / 16) + 1;
    const column = Math.floor((result % 640) / 8) + 1;
    assert.fail(`${label}: the canvas differs from the native picture first at row ${row}, column ${column}; ` +
                `the native screen:\n${screen.text}`);
  }
}

// The trip of tests/game/whole_trip_test.cpp with the school: 173 points.
const SCHOOL = '10\n3\n2\n3\n2\n1\n3\n6\nolette laulaneet\nlukien\ntuoleitta\n1\n198500\n165\n\n5\n';
const LEGS = ['1\n1\n2\n3\n1\n\n', '2\n1\n2\n\n', '3\n2\n2\n1\n2\n4\n\n', '4\n1\n3\n1\n4\n\n', '5\n3\n2\n1\n\n',
  '7\n3\n3\n2\n1\n\n', '8\n1\n1\n3\n\n', '9\n2\n1\n2\n2\n\n', '6\n3\n\n'];
const TRIP = SCHOOL + LEGS.join('') + '10\n' + '\n';

test('the first screen equals the native picture, scaled whole and centred, from the page alone', async () => {
  const native = reference([]);
  const { page, requests, errors } = await openPage({ width: 1400, height: 1000 });
  const prompt = await page.$eval('#start', (e) => !e.hidden && e.textContent);
  assert.match(prompt, /Aloita painamalla mitä tahansa näppäintä tai napauttamalla ruutua/);
  assert.match(prompt, /Press any key/);
  await page.keyboard.press('Space');
  await waitForRunning(page);
  assert.equal(await page.$eval('#start', (e) => e.hidden), true);
  await expectScreen(page, native.palette, native.screens[0], 'first screen');

  // 1400x1000 holds 640x480 twice: 1280x960, centred on black, crisp.
  const box = await page.$eval('#screen', (e) => {
    const style = getComputedStyle(e);
    return [style.left, style.top, style.width, style.height, style.imageRendering];
  });
  assert.deepEqual(box, ['60px', '20px', '1280px', '960px', 'pixelated']);
  await page.setViewport({ width: 2000, height: 1500 });
  const larger = await page.$eval('#screen', (e) => [e.style.left, e.style.top, e.style.width, e.style.height]);
  assert.deepEqual(larger, ['40px', '30px', '1920px', '1440px']);

  // Nothing but the folder's three files, nothing the policy blocked.
  const files = [...new Set(requests.map((address) => new URL(address).pathname))].sort();
  assert.deepEqual(files, ['/', '/matka.js', '/matka.wasm']);
  assert.ok(requests.every((address) => address.startsWith(url)));
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content);
  assert.match(policy, /default-src 'self'; script-src 'self' 'wasm-unsafe-eval';/);
  assert.deepEqual(await page.evaluate(() => window.matkaPage.cspViolations), []);
  // Alt+Enter and the button switch full screen; the mute button says so.
  const session = await page.createCDPSession();
  const altEnter = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, modifiers: 1 };
  await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...altEnter });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...altEnter });
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.click('#mute');
  assert.equal(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')), 'true');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys', 'keys go on to the game');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the welcome tune plays on the audio clock exact to the tick', async () => {
  const native = reference([]);
  const { page } = await openPage();
  await page.keyboard.press('Enter');
  await waitForRunning(page);
  const total = native.welcome.reduce((sum, entry) => sum + entry.ticks, 0);
  // The tune lasts about three seconds; wait until its end has been heard.
  await page.waitForFunction((count) => {
    const status = window.matkaPage;
    const entries = status.tones.filter((tone) => tone.entry);
    return entries.length >= count && status.audioHeard > status.tones[status.tones.length - 1].at;
  }, { timeout: 15000 }, native.welcome.length);
  const status = await page.evaluate(() => ({ ...window.matkaPage }));
  assert.equal(status.clock, 'audio');
  const entries = status.tones.filter((tone) => tone.entry);
  assert.equal(entries.length, native.welcome.length);
  const rate = BigInt(status.sampleRate);
  const start = BigInt(entries[0].at);
  let tick = 0;
  native.welcome.forEach((expected, i) => {
    const entry = entries[i];
    assert.equal(entry.frequency, expected.frequency, `entry ${i}`);
    assert.equal(entry.tick, tick, `entry ${i} starts on its tick`);
    // Tick n falls on the first sample at or after n * 2048 / 1193180 s.
    const n = BigInt(tick);
    const sample = start + (n * TICK_CLOCK_CYCLES * rate + TIMER_CLOCK_HZ - 1n) / TIMER_CLOCK_HZ;
    assert.equal(BigInt(entry.at), sample, `entry ${i} starts on its sample`);
    const divisor = Math.floor(1193180 / expected.frequency);
    assert.equal(entry.hz, expected.frequency > 0 ? 1193180 / divisor : 0, `entry ${i} sounds the timer's frequency`);
    tick += expected.ticks;
  });
  assert.equal(tick, total);
  await page.close();
});

test('a whole trip, a record named with ä and ö, a death, the day\'s best and the goodbye', async () => {
  // The name is edited on the way, the cursor seen in both modes: Insert
  // (overwrite: the whole cell), a letter too many taken back, the first
  // letter deleted, Insert again (the lower half) and the letter typed again.
  const groups = ['9\x1b8\x15\x14', '\x14', TRIP, 'Väinö\x12', ' Öljyy\b\x1d\x1d', '\x0b\x7f\x12', 'V\x0e\n', '1\n5\n4\n\n', '3\n', '\n2\n',
    'x'];
  const native = reference(groups);
  assert.match(native.screens[1].text, /^1 +2 +3 +4/m, 'the function-key line');
  assert.doesNotMatch(native.screens[2].text, /^1 +2 +3 +4/m);
  assert.match(native.screens[3].text, /Olet päässyt tämän pelin läpi,ja kerännyt 173 pistettä!/);
  assert.match(native.screens[9].text, /Tämän päivän paras tulos on  173\n.*tekijänä  Väinö Öljy/);
  assert.match(native.screens[10].text, /hei hei sitten/);
  const { page, session, errors } = await openPage();
  await page.keyboard.press('Space');
  await waitForRunning(page);
  await expectScreen(page, native.palette, native.screens[0], 'first screen');

  // Esc and Ctrl+U empty the line; Alt+T shows the function-key line and
  // hides it again.
  await typeKeys(session, '9\x1b8\x15\x14');
  await expectScreen(page, native.palette, native.screens[1], 'the function-key line');
  await typeKeys(session, '\x14');
  await expectScreen(page, native.palette, native.screens[2], 'the function-key line hidden');

  // Each leg typed in one burst, ahead of the game.
  for (const leg of [SCHOOL, ...LEGS]) await typeKeys(session, leg, { burst: true });
  await typeKeys(session, '10\n\n');
  await expectScreen(page, native.palette, native.screens[3], 'the completion');

  // The name: ä from the Finnish keyboard's key, ö from a dead key's composition.
  await typeKeys(session, 'Vä');
  await typeKeys(session, 'in');
  await composeKey(session, '¨', 'ö');
  await typeKeys(session, '\x12');
  await expectScreen(page, native.palette, native.screens[4], 'the name in overwrite mode');
  for (let i = 5; i < groups.length; ++i) {
    await typeKeys(session, groups[i - 1]);
    await expectScreen(page, native.palette, native.screens[i], `after ${JSON.stringify(groups[i - 1])}`);
  }
  await typeKeys(session, 'x');
  await page.waitForFunction(() => window.matkaPage.phase === 'ended');
  // The screen stays as the game left it.
  await expectScreen(page, native.palette, native.screens[groups.length], 'after the goodbye');
  assert.equal(await page.evaluate(() => window.matkaPage.exitCode), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test('on a phone: a tap starts, keys typed ahead keep their order, Ctrl+C ends, play again', async () => {
  const native = reference(['€1\n', '\x03', 'x']);
  const { page, session, requests } = await openPage({ width: 360, height: 640, isMobile: true, hasTouch: true,
    deviceScaleFactor: 2 });
  // Smaller than 640x480: shrunk to the width, proportions kept.
  const box = await page.$eval('#screen', (e) => [e.style.left, e.style.top, e.style.width, e.style.height]);
  assert.deepEqual(box, ['0px', '185px', '360px', '270px']);
  await page.touchscreen.tap(180, 320);
  await waitForRunning(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys', 'the on-screen keyboard comes up');

  // While the welcome tune plays, € (no code page 437 form) is refused with
  // the beep, which waits for the tune; 1 and Enter wait their turn behind it.
  await typeKeys(session, '€');
  // An on-screen keyboard: key code 229, the character from the text field.
  await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Unidentified', windowsVirtualKeyCode: 229 });
  await session.send('Input.insertText', { text: '1' });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Unidentified', windowsVirtualKeyCode: 229 });
  await typeKeys(session, '\n');
  await expectScreen(page, native.palette, native.screens[1], 'after the beep');
  await page.waitForFunction((count) => window.matkaPage.tones.filter((tone) => tone.entry).length > count,
    {}, native.welcome.length);
  const status = await page.evaluate(() => ({ ...window.matkaPage }));
  const tones = status.tones.filter((tone) => tone.entry);
  const total = BigInt(native.welcome.reduce((sum, entry) => sum + entry.ticks, 0));
  const tuneEnd = BigInt(tones[0].at) +
    (total * TICK_CLOCK_CYCLES * BigInt(status.sampleRate) + TIMER_CLOCK_HZ - 1n) / TIMER_CLOCK_HZ;
  const beep = tones[native.welcome.length];
  assert.equal(beep.frequency, 800, 'the beep');
  assert.ok(BigInt(beep.at) >= tuneEnd, 'the beep once the tune has been played out');

  await typeKeys(session, '\x03');
  await expectScreen(page, native.palette, native.screens[2], 'Ctrl+C');
  await typeKeys(session, 'x');
  await page.waitForFunction(() => window.matkaPage.phase === 'ended');
  await expectScreen(page, native.palette, native.screens[3], 'the end after Ctrl+C');
  const again = await page.$eval('#ended', (e) => !e.hidden && e.textContent);
  assert.match(again, /Pelaa uudelleen/);
  // Offline by now: the fresh program comes from the page as loaded.
  await page.setOfflineMode(true);
  await page.tap('#again');
  await waitForRunning(page, 2);
  await expectScreen(page, native.palette, native.screens[0], 'the first screen of the fresh program');
  assert.equal(requests.filter((address) => address.endsWith('/matka.wasm')).length, 1);
  await page.close();
});

test('without Web Audio the silent clock keeps the tunes\' time', async () => {
  const native = reference(['€1\n']);
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.AudioContext = undefined;
    window.webkitAudioContext = undefined;
  });
  await page.goto(url);
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
  const session = await page.createCDPSession();
  await page.keyboard.press('Space');
  await waitForRunning(page);
  await typeKeys(session, '€1\n');
  await expectScreen(page, native.palette, native.screens[1], 'after the beep');
  const status = await page.evaluate(() => ({ ...window.matkaPage }));
  assert.equal(status.clock, 'silent');
  const entries = status.tones.filter((tone) => tone.entry);
  assert.deepEqual(entries.slice(0, native.welcome.length).map((tone) => tone.frequency),
                   native.welcome.map((entry) => entry.frequency));
  assert.equal(entries[native.welcome.length].frequency, 800);
  await page.close();
});
