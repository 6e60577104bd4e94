// When the game cannot start, the page says why in one Finnish and one
// English line, and nothing else appears: no WebAssembly, a file missing or
// failing (with its HTTP status), the page opened as a file, JavaScript off.
'use strict';
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');

const { launchBrowser } = require('./browser');
const { SITE } = require('./page_helpers');
const { serveFolder } = require('./site_server');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const CASES = [
  { name: 'no WebAssembly', prepare: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
    message: /ei osaa WebAssemblyä[^]*has no WebAssembly/ },
  { name: 'matka.js missing', failing: { '/matka.js': 404 }, message: /matka\.js: HTTP 404[^]*did not load \(matka\.js: HTTP 404/ },
  { name: 'matka.wasm failing', failing: { '/matka.wasm': 500 }, message: /matka\.wasm: HTTP 500[^]*did not load/ },
  { name: 'opened as a file', file: true, message: /web-palvelimen kautta[^]*through a web server[^]*\.\/play --web/ },
  { name: 'JavaScript off', prepare: (page) => page.setJavaScriptEnabled(false), noscript: true,
    message: /tarvitsee JavaScriptin[^]*needs JavaScript/ },
];

for (const failure of CASES) {
  test(`${failure.name}: one clear word`, async () => {
    const served = failure.file ? null : await serveFolder(SITE, { failing: failure.failing });
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    if (failure.prepare) await failure.prepare(page);
    await page.goto(failure.file ? `file://${SITE}/index.html` : served.url);
    const selector = failure.noscript ? 'noscript' : '#failure:not([hidden])';
    if (!failure.noscript) await page.waitForSelector(selector, { timeout: 10000 });
    // What a reader sees: the message, and neither the start prompt nor the play-again.
    const seen = await page.evaluate(() => document.body.innerText);
    assert.match(seen, failure.message);
    assert.doesNotMatch(seen, /Aloita painamalla|Pelaa uudelleen/);
    if (!failure.noscript) assert.equal(await page.$eval('#failure', (e) => e.getAttribute('role')), 'alert');
    assert.deepEqual(errors, []);
    await context.close();
    served?.server.close();
  });
}
