// The browser edition in a real browser: Debian's chromium, headless, loads
// the built folder from a local server and is played with real key events.
// The native code (web_reference) says what the screen must show: the
// canvas must equal the window's picture of the same screen, pixel for pixel.
//   MATKA_WEB_SITE=build-web/site MATKA_WEB_REFERENCE=build-web/host/web_reference node --test web_test.js
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { typeKeys, composeKey } = require('./keys');
const { SITE, SCHOOL, LEGS, TRIP, useBrowser, reference, openPage, waitForRunning, resize, expectScreen } =
  require('./page_helpers');

const TIMER_CLOCK_HZ = 1193180n;
const TICK_CLOCK_CYCLES = 2048n;

const shared = useBrowser();

test('the first screen equals the native picture, scaled whole and centred, from the page alone', async () => {
  const native = reference(['\x17', '\x16']);
  const { page, requests, errors, close } = await openPage({ width: 1400, height: 1000 });
  const prompt = await page.$eval('#start', (e) => !e.hidden && e.textContent);
  assert.match(prompt, /Aloita painamalla mitä tahansa näppäintä tai napauttamalla ruutua/);
  assert.match(prompt, /Press any key/);
  await page.keyboard.press('Space');
  await waitForRunning(page);
  assert.equal(await page.$eval('#start', (e) => e.hidden), true);
  await expectScreen(page, native.palette, native.screens[0], 'first screen');

  // 1400x1000 holds 640x480 twice: 1280x960, centred across, crisp, and
  // moved up to leave the toolbar below it clear.
  const box = await page.$eval('#screen', (e) => {
    const style = getComputedStyle(e);
    return [style.left, style.top, style.width, style.height, style.imageRendering];
  });
  assert.deepEqual(box, ['60px', '3px', '1280px', '960px', 'pixelated']);
  await resize(page, { width: 2000, height: 1500 });
  const larger = await page.$eval('#screen', (e) => [e.style.left, e.style.top, e.style.width, e.style.height]);
  assert.deepEqual(larger, ['40px', '30px', '1920px', '1440px']);

  // Nothing but the folder's files, nothing the policy blocked.
  const files = new Set(requests.map((address) => new URL(address).pathname));
  for (const file of ['loader.js', 'matka.js', 'matka.wasm']) {
    assert.ok([...files].some((name) => name.endsWith('/' + file)), file);
  }
  const folder = new Set(['/', ...fs.readdirSync(SITE, { recursive: true }).map((name) => '/' + name)]);
  for (const file of files) assert.ok(folder.has(file), `${file} is none of the folder's files`);
  assert.ok(requests.every((address) => address.startsWith(shared.url)));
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
  // Alt+W types what Ctrl+W does, the glyph of 0x17 (↨).
  await typeKeys(session, '\x17');
  await expectScreen(page, native.palette, native.screens[1], 'Alt+W');
  // Alt+V types what Ctrl+V would, had the browser not kept it: ▬, 0x16.
  await typeKeys(session, '\x16');
  await expectScreen(page, native.palette, native.screens[2], 'Alt+V');
  assert.match(native.screens[2].text, /\u21a8\u25ac/);
  assert.deepEqual(errors, []);
  await close();
});

test('the welcome tune plays on the audio clock exact to the tick', async () => {
  const native = reference([]);
  const { page, session, close } = await openPage();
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

  // Played out, the audio rests; a beep wakes it and sounds in full.
  await page.waitForFunction(() => window.matkaPage.audioState === 'suspended');
  await typeKeys(session, '€');
  await page.waitForFunction((count) => {
    const status = window.matkaPage;
    const beep = status.tones.filter((tone) => tone.entry)[count];
    return beep && status.audioState === 'running' && status.audioHeard > status.tones[status.tones.length - 1].at;
  }, { timeout: 15000 }, native.welcome.length);
  const after = await page.evaluate(() => ({ ...window.matkaPage }));
  const beep = after.tones.filter((tone) => tone.entry)[native.welcome.length];
  assert.equal(beep.frequency, 800);
  assert.equal(beep.tick, 0, 'the beep\'s ticks count from its own start');
  assert.ok(beep.at > status.audioHeard, 'the beep comes after the rest, not over it');
  await close();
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
  const { page, session, errors, close } = await openPage();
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
  await close();
});

test('on a phone: a tap starts, keys typed ahead keep their order, Ctrl+C ends, play again', async () => {
  const native = reference(['€1\n', '\x03', 'x']);
  const phone = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
  const { page, session, requests, close } = await openPage(phone);
  assert.equal(await page.evaluate(() => window.matkaPage.view), 'text', 'a narrow screen starts in the text view');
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
  assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
  // Offline by now: the fresh program comes from the page as loaded.
  await page.setOfflineMode(true);
  await page.tap('#again');
  await waitForRunning(page, 2);
  await expectScreen(page, native.palette, native.screens[0], 'the first screen of the fresh program');
  assert.equal(requests.filter((address) => address.endsWith('/matka.wasm')).length, 1);

  // The picture is a tap away: the largest whole multiple of 640x480 in
  // device pixels that fits (here 640x480 of them, 320x240 CSS pixels),
  // and the choice is remembered.
  await page.tap('#view');
  await page.waitForFunction(() => window.matkaPage.view === 'picture');
  const box = await page.$eval('#screen', (e) => [e.style.left, e.style.top, e.style.width, e.style.height]);
  assert.deepEqual(box.slice(2), ['320px', '240px']);
  // Leaving mid-game asks first.
  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.type());
    dialog.accept();
  });
  await page.setOfflineMode(false);
  await page.reload();
  assert.deepEqual(dialogs, ['beforeunload']);
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
  assert.equal(await page.evaluate(() => window.matkaPage.view), 'picture', 'the choice is remembered');
  // No game in progress: leaving asks nothing.
  await page.reload();
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
  assert.deepEqual(dialogs, ['beforeunload']);
  await close();
});

test('without Web Audio the silent clock keeps the tunes\' time', async () => {
  const native = reference(['€1\n']);
  const { page, session, close } = await openPage(undefined, {
    before: (p) => p.evaluateOnNewDocument(() => {
      window.AudioContext = undefined;
      window.webkitAudioContext = undefined;
    }),
  });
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
  await close();
});

// The picture as the screen shows it: a screenshot of the page, each canvas
// pixel a whole block of device pixels, nothing of the page over it (the
// toolbar beside or below), at the sizes where the toolbar used to cover
// the last columns, and on a phone held sideways.
test('the picture on the screen is the canvas, uncovered, at 1280x960, 1400x1000 and on a phone sideways', async () => {
  const native = reference(['\x14']);
  const sizes = [{ width: 1280, height: 960 }, { width: 1400, height: 1000 },
    { width: 667, height: 375, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }];
  for (const viewport of sizes) {
    const label = `${viewport.width}x${viewport.height}`;
    const { page, session, close } = await openPage(viewport);
    await page.keyboard.press('Space');
    await waitForRunning(page);
    await typeKeys(session, '\x14');  // the function-key line, out to column 80 of row 30
    await expectScreen(page, native.palette, native.screens[1], `${label}: the function-key line`);
    const shot = await page.screenshot({ encoding: 'base64', captureBeyondViewport: false });
    const result = await page.evaluate(async (png) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const drawn = new OffscreenCanvas(image.width, image.height).getContext('2d');
      drawn.drawImage(image, 0, 0);
      const screen = drawn.getImageData(0, 0, image.width, image.height);
      const canvas = document.getElementById('screen');
      const source = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
      const ratio = window.devicePixelRatio;
      const box = canvas.getBoundingClientRect();
      const left = Math.round(box.left * ratio), top = Math.round(box.top * ratio);
      const scale = Math.round(box.width * ratio / 640);
      const bar = document.getElementById('toolbar').getBoundingClientRect();
      const covered = bar.left < box.right && box.left < bar.right && bar.top < box.bottom && box.top < bar.bottom;
      let differing = 0, first = null;
      for (let y = 0; y < 480 * scale; ++y) {
        for (let x = 0; x < 640 * scale; ++x) {
          const s = 4 * (Math.floor(y / scale) * 640 + Math.floor(x / scale));
          const d = 4 * ((top + y) * image.width + left + x);
          if (screen.data[d] !== source[s] || screen.data[d + 1] !== source[s + 1] || screen.data[d + 2] !== source[s + 2]) {
            differing += 1;
            if (!first) first = { row: Math.floor(y / scale / 16) + 1, column: Math.floor(x / scale / 8) + 1 };
          }
        }
      }
      return { differing, first, covered, scale, whole: Math.abs(box.width * ratio - 640 * scale) < 0.5 };
    }, shot);
    assert.equal(result.covered, false, `${label}: the toolbar lies over the picture`);
    assert.ok(result.scale >= 1 && result.whole, `${label}: the picture is a whole multiple of 640x480`);
    assert.equal(result.differing, 0, `${label}: ${result.differing} screen pixels differ from the canvas, ` +
                 `the first at row ${result.first?.row}, column ${result.first?.column}`);
    await close();
  }
});
