// When the game cannot start, the page says why in one Finnish and one
// English line, and nothing else appears: no WebAssembly, a file missing or
// failing (with its HTTP status), broken or throwing as it starts, a host's
// policy that blocks what the page needs, the page opened as a file,
// JavaScript off.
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

const CASES = [
  { name: 'no WebAssembly', prepare: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
    message: /ei osaa WebAssemblyä[^]*has no WebAssembly/ },
  { name: 'matka.js missing', failing: { 'matka.js': 404 }, message: /matka\.js: HTTP 404[^]*did not load \(matka\.js: HTTP 404/ },
  { name: 'matka.wasm failing', failing: { 'matka.wasm': 500 }, message: /matka\.wasm: HTTP 500[^]*did not load/ },
  { name: 'matka.js cut short', alter: { 'matka.js': (code) => code.subarray(0, code.length / 2) },
    message: /ei toimi \(matka\.js: [^]*SyntaxError[^]*does not work \(matka\.js: /m },
  { name: 'the script throwing as it starts', alter: { 'matka.js': (code) => 'throw new Error("broken");\n' + code },
    message: /ei toimi \(matka\.js: [^]*broken[^]*does not work \(matka\.js: / },
  { name: 'a host\'s strict policy', headers: { 'Content-Security-Policy': "default-src 'self'" },
    message: /Content-Security-Policy[^]*must allow script-src 'self' 'wasm-unsafe-eval'; style-src 'sha256-[^']+'\./ },
  { name: 'opened as a file', file: true, message: /web-palvelimen kautta[^]*through a web server[^]*\.\/play --web/ },
  { name: 'JavaScript off', prepare: (page) => page.setJavaScriptEnabled(false), noscript: true,
    message: /tarvitsee JavaScriptin[^]*needs JavaScript/ },
];

for (const failure of CASES) {
  test(`${failure.name}: one clear word`, async () => {
    let folder = SITE;
    if (failure.alter) {
      folder = fs.mkdtempSync(path.join(os.tmpdir(), 'matka-altered-'));
      fs.cpSync(SITE, folder, { recursive: true });
      const version = fs.readdirSync(folder).find((name) => /^v[0-9a-f]+$/.test(name));
      for (const [name, change] of Object.entries(failure.alter)) {
        const file = path.join(folder, version, name);
        fs.writeFileSync(file, change(fs.readFileSync(file)));
      }
    }
    const served = failure.file ? null : await serveFolder(folder, { failing: failure.failing, headers: failure.headers });
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    if (failure.prepare) await failure.prepare(page);
    await page.goto(failure.file ? `file://${SITE}/index.html` : served.url);
    const selector = failure.noscript ? 'noscript' : '#failure:not([hidden])';
    if (!failure.noscript) {
      await page.waitForSelector(selector, { timeout: 10000 });
      await page.waitForFunction((source, flags) => new RegExp(source, flags).test(document.body.innerText),
        { timeout: 10000 }, failure.message.source, failure.message.flags).catch(() => {});
    }
    // What a reader sees: the message, and neither the start prompt nor the play-again.
    const seen = await page.evaluate(() => document.body.innerText);
    assert.match(seen, failure.message);
    assert.doesNotMatch(seen, /Aloita painamalla|Pelaa uudelleen/);
    if (!failure.noscript) assert.equal(await page.$eval('#failure', (e) => e.getAttribute('role')), 'alert');
    // On the screen as the page opens, even with the page's style blocked.
    if (!failure.noscript) {
      const box = await page.$eval('#failure', (e) => [e.getBoundingClientRect().top, e.getBoundingClientRect().bottom, innerHeight]);
      assert.ok(box[0] >= 0 && box[1] <= box[2], `the message lies at ${box[0]}..${box[1]}`);
    }
    if (!failure.alter) assert.deepEqual(errors, []);
    await context.close();
    served?.server.close();
    if (folder !== SITE) fs.rmSync(folder, { recursive: true, force: true });
  });
}
