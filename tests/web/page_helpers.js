// What the browser tests share: the built folder served locally, one
// headless chromium, the native reference screens, and ways to wait for
// the page. Every page opens in a browser context of its own, so no test
// sees another's service worker, cache or stored choice.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, after } = require('node:test');

const { launchBrowser } = require('./browser');
const { serveFolder } = require('./site_server');

const SITE = path.resolve(process.env.MATKA_WEB_SITE || 'build-web/site');
const REFERENCE = path.resolve(process.env.MATKA_WEB_REFERENCE || 'build-web/host/web_reference');

// The winning trip with the school (tests/story/winning_trip.keys): 173
// points. Its parts ("## NAME" lines) as typed, each line with its Enter.
function tripParts() {
  const parts = {};
  let part = '';
  const file = path.join(__dirname, '..', 'story', 'winning_trip.keys');
  for (const line of fs.readFileSync(file, 'utf8').replace(/\n$/, '').split('\n')) {
    if (line.startsWith('## ')) part = line.slice(3).split(':')[0];
    else if (!line.startsWith('#')) parts[part] = (parts[part] || '') + line + '\n';
  }
  return parts;
}
const PARTS = tripParts();
const SCHOOL = PARTS.school;
const LEGS = ['africa', 'usa', 'england', 'sweden', 'japan', 'sahara', 'timbuktu', 'canary', 'mexico'].map((leg) => PARTS[leg]);
const TRIP = SCHOOL + LEGS.join('') + PARTS.complete;

const shared = { server: null, url: null, browser: null };

// Serves the folder and starts the browser around the file's tests.
function useBrowser() {
  before(async () => {
    ({ server: shared.server, url: shared.url } = await serveFolder(SITE));
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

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

// A fresh page in a context of its own, loaded up to the start prompt.
// `before(page)` runs before the page loads (scripts for every document).
async function openPage(viewport = { width: 1400, height: 1000 }, { address = shared.url, before: prepare } = {}) {
  const context = await shared.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (prepare) await prepare(page);
  await page.goto(address);
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
  const session = await page.createCDPSession();
  const close = async () => context.close();
  return { page, context, session, requests, errors, close };
}

async function waitForRunning(page, programs = 1) {
  await page.waitForFunction((n) => window.matkaPage.phase === 'running' && window.matkaPage.programs === n &&
    window.matkaPage.firstScreenAt !== null, {}, programs);
}

// Sets the viewport and waits until the page has laid itself out for it.
async function resize(page, viewport) {
  const layouts = await page.evaluate(() => window.matkaPage.layouts);
  await page.setViewport(viewport);
  await page.waitForFunction((n, width, height) => window.matkaPage.layouts > n &&
    window.innerWidth === width && window.innerHeight === height, {}, layouts, viewport.width, viewport.height);
  // One more frame, so the layout's styles are what the next read sees.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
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

module.exports = { SITE, SCHOOL, LEGS, TRIP, useBrowser, reference, openPage, waitForRunning, resize, expectScreen };
