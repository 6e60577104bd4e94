// Installed and offline: after one visit the service worker has the page's
// files, each downloaded once, so a fresh tab starts the game with the
// server gone; a new version of the folder replaces the old one whole, and
// a page never mixes the files of two versions, however the switch falls.
'use strict';
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');

const { launchBrowser } = require('./browser');
const { SITE } = require('./page_helpers');
const { serveFolder } = require('./site_server');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The page up to its start prompt, with the service worker in control.
async function visit(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return { page, errors };
}

// The version's folder in a site folder.
function versionFolder(folder) {
  return fs.readdirSync(folder).find((name) => /^v[0-9a-f]+$/.test(name));
}

// Makes the site in `folder` the next version, beside the one there: its
// files under a new folder name (loader.js saying `matkaVersion = n`), the
// page and the worker naming them. Returns the new folder's name.
function nextVersion(folder, n) {
  const old = versionFolder(folder);
  const name = 'v' + crypto.randomBytes(6).toString('hex');
  fs.cpSync(path.join(folder, old), path.join(folder, name), { recursive: true });
  fs.appendFileSync(path.join(folder, name, 'loader.js'), `\nwindow.matkaVersion = ${n};\n`);
  for (const file of ['index.html', 'sw.js']) {
    const text = fs.readFileSync(path.join(folder, file), 'utf8').replaceAll(old, name)
      .replace(/const VERSION ?= ?(['"])([^'"]*)\1/, `const VERSION = '$2-${n}'`);
    fs.writeFileSync(path.join(folder, file), text);
  }
  return name;
}

async function play(page) {
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.matkaPage.phase === 'running' && window.matkaPage.firstScreenAt !== null);
  await page.waitForFunction(() => /Pisteitä: 0/.test(document.getElementById('log').textContent));
}

test('installable: the manifest names the game, its icons and a standalone black window', async () => {
  const folder = path.join(SITE, versionFolder(SITE));
  const manifest = JSON.parse(fs.readFileSync(path.join(folder, 'matka.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'matka');
  assert.equal(new URL(manifest.start_url, 'http://host/v1/matka.webmanifest').pathname, '/', 'it starts at the page');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.theme_color, '#000000');
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(folder, icon.src));
    assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${width}x${height}`, icon.sizes);
  }
});

test('with the server gone a fresh tab starts the game from the service worker', async () => {
  const { server, url } = await serveFolder(SITE);
  const context = await browser.createBrowserContext();
  const first = await visit(context, url);
  await first.page.close();
  await new Promise((resolve) => server.close(resolve));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
  await play(page);
  assert.deepEqual([...first.errors, ...errors], []);
  await context.close();
});

test('a first visit downloads each file once, the service worker keeping them from the browser\'s cache', async () => {
  const { server, url, requests } = await serveFolder(SITE);
  const context = await browser.createBrowserContext();
  const first = await visit(context, url);
  // Every file of the version's folder, and the page.
  const files = fs.readdirSync(path.join(SITE, versionFolder(SITE))).length + 1;
  await first.page.waitForFunction(async (count) => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
  }, { polling: 100 }, files);
  const kept = await first.page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((request) => new URL(request.url).pathname);
  });
  const counts = {};
  for (const { path: name } of requests) counts[name] = (counts[name] || 0) + 1;
  const twice = Object.entries(counts).filter(([, count]) => count > 1);
  assert.deepEqual(twice, [], 'no file twice');
  for (const name of kept) assert.equal(counts[name], 1, `${name} downloaded once`);
  assert.ok(kept.some((name) => name.endsWith('/matka.wasm')));
  assert.deepEqual(first.errors, []);
  await context.close();
  server.close();
});

test('a new version replaces the old one cleanly', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'matka-versions-'));
  fs.cpSync(SITE, folder, { recursive: true });
  const { server, url } = await serveFolder(folder);
  const context = await browser.createBrowserContext();
  const old = await visit(context, url);
  const versionOf = (page) => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('matka-')));
  const [oldCache] = await versionOf(old.page);
  nextVersion(folder, 2);
  await old.page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
  await old.page.waitForFunction(async (name) => (await caches.keys()).includes(`${name}-2`) &&
    (await navigator.serviceWorker.getRegistration()).active.scriptURL && !(await navigator.serviceWorker.getRegistration()).waiting &&
    !(await navigator.serviceWorker.getRegistration()).installing, { polling: 100 }, oldCache);
  // The old tab plays on; a reload is the new version, whole; the version
  // before is kept for pages of it still loading, the one before that goes.
  await play(old.page);
  await old.page.close();
  const fresh = await visit(context, url);
  assert.equal(await fresh.page.evaluate(() => window.matkaVersion), 2);
  assert.deepEqual(await versionOf(fresh.page), [oldCache, `${oldCache}-2`]);
  await play(fresh.page);
  nextVersion(folder, 3);
  await fresh.page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
  await fresh.page.waitForFunction(async (name) => (await caches.keys()).includes(`${name}-2-3`) &&
    !(await caches.keys()).includes(name), { polling: 100 }, oldCache);
  assert.deepEqual([...old.errors, ...fresh.errors], []);
  await context.close();
  server.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

// A new tab opened while the worker switches, everything slowed fourfold:
// whatever answers, the page's scripts and matka.wasm all come from the
// folder its page names, and the game starts.
test('a version switch under a slowed CPU never mixes the files of two versions', async () => {
  for (const delay of [0, 30, 120, 400]) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'matka-switch-'));
    fs.cpSync(SITE, folder, { recursive: true });
    const { server, url } = await serveFolder(folder);
    const context = await browser.createBrowserContext();
    const old = await visit(context, url);
    const slow = async (page) => (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await slow(old.page);
    nextVersion(folder, 2);
    old.page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); }).catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, delay));
    const page = await context.newPage();
    await slow(page);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt', { timeout: 20000 });
    const loaded = await page.evaluate(() => ({
      named: new URL(document.querySelector('script[type="module"]').src).pathname.split('/')[1],
      files: performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname)
        .filter((name) => /\.(js|wasm)$/.test(name) && name !== '/sw.js'),
    }));
    for (const name of ['loader.js', 'matka.js', 'matka.wasm']) {
      assert.ok(loaded.files.includes(`/${loaded.named}/${name}`), `after ${delay} ms: ${name} of the page's version`);
    }
    const others = loaded.files.filter((name) => !name.startsWith(`/${loaded.named}/`));
    assert.deepEqual(others, [], `after ${delay} ms: files of another version`);
    await play(page);
    await play(old.page);
    assert.deepEqual([...old.errors, ...errors], []);
    await context.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
