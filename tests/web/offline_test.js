// Installed and offline: after one visit the service worker has the page's
// files, so a fresh tab starts the game with the server gone; a new version
// of the folder replaces the old one whole, its old cache removed.
'use strict';
const assert = require('node:assert/strict');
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

async function play(page) {
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.matkaPage.phase === 'running' && window.matkaPage.firstScreenAt !== null);
  await page.waitForFunction(() => /Pisteitä: 0/.test(document.getElementById('log').textContent));
}

test('installable: the manifest names the game, its icons and a standalone black window', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'matka.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'matka');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.theme_color, '#000000');
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(SITE, icon.src));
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

test('a new version replaces the old one cleanly', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'matka-versions-'));
  fs.cpSync(SITE, folder, { recursive: true });
  const { server, url } = await serveFolder(folder);
  const context = await browser.createBrowserContext();
  const old = await visit(context, url);
  const versionOf = (page) => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('matka-')));
  const [oldCache] = await versionOf(old.page);
  // The next version: another page script and a service worker of its own.
  fs.appendFileSync(path.join(folder, 'loader.js'), '\nwindow.matkaVersion = 2;\n');
  const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  fs.writeFileSync(path.join(folder, 'sw.js'), worker.replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
  await old.page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
  await old.page.waitForFunction(async (name) => {
    const names = (await caches.keys()).filter((n) => n.startsWith('matka-'));
    return names.length === 1 && names[0] !== name;
  }, { polling: 100 }, oldCache);
  // The old tab plays on; a reload is the new version, whole.
  await play(old.page);
  await old.page.close();
  const fresh = await visit(context, url);
  assert.equal(await fresh.page.evaluate(() => window.matkaVersion), 2);
  assert.deepEqual(await versionOf(fresh.page), [`${oldCache}-next`]);
  await play(fresh.page);
  assert.deepEqual([...old.errors, ...fresh.errors], []);
  await context.close();
  server.close();
  fs.rmSync(folder, { recursive: true, force: true });
});
