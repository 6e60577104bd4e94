// The browser edition's benchmark (not a test): the page's weight, raw and
// gzipped, and the time from navigation to the first screen in headless
// chromium, median of several runs. The first screen needs the start key:
// it is pressed as soon as the page can take it.
//   node bench/web_bench.js SITE_FOLDER [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const tests = path.join(__dirname, '..', 'tests', 'web');
const { launchBrowser } = require(path.join(tests, 'browser'));
const { serveFolder } = require(path.join(tests, 'site_server'));

const site = path.resolve(process.argv[2] || 'build-web/site');
const runs = Number(process.argv[3] || 9);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  let raw = 0, gzipped = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(`${name.padEnd(18)} ${String(bytes.length).padStart(8)} B raw ${String(packed).padStart(8)} B gzip`);
  }
  console.log(`${'page'.padEnd(18)} ${String(raw).padStart(8)} B raw ${String(gzipped).padStart(8)} B gzip ` +
              `(${(gzipped / 1024).toFixed(1)} KiB; goal < 250 KB)`);

  const { server, url } = await serveFolder(site);
  const browser = await launchBrowser();
  const ready = [], first = [], afterKey = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();  // nothing cached between runs
    const page = await context.newPage();
    await page.setViewport({ width: 1400, height: 1000 });
    await page.goto(url);
    await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt', { polling: 'raf' });
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.matkaPage.firstScreenAt !== null, { polling: 'raf' });
    const status = await page.evaluate(() => ({ ...window.matkaPage }));
    ready.push(status.readyAt);
    first.push(status.firstScreenAt);
    afterKey.push(status.firstScreenAt - status.startedAt);
    await context.close();
  }
  await browser.close();
  server.close();
  const ms = (value) => `${value.toFixed(1)} ms`;
  console.log(`navigation to the start prompt ready: median ${ms(median(ready))} of ${runs}`);
  console.log(`navigation to the first screen:       median ${ms(median(first))} of ${runs} (goal < 300 ms)`);
  console.log(`start key to the first screen:        median ${ms(median(afterKey))}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
