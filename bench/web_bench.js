// The browser edition's benchmark (not a test): the page's weight, raw and
// gzipped, the time from navigation to the first screen and from a key to
// the screen it changes, in headless chromium, median of several runs. With
// a second folder (another build, say an older commit's) both are measured
// in the same run, their runs taken in turn, so that both meet the same
// machine. The first screen needs the start key: it is pressed as soon as
// the page can take it, found in two ways, each a run of its own. Polled:
// puppeteer looks in every animation frame once the page has loaded; its
// first look costs a chain of round trips to the page, each of which waits
// for whatever the page's main thread and the browser do then. Told: the
// page's status object tells the benchmark through a binding (one message)
// the moment its prompt is ready, as a player pressing at once would meet it.
//   node bench/web_bench.js SITE_FOLDER [RUNS] [OTHER_SITE_FOLDER]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const tests = path.join(__dirname, '..', 'tests', 'web');
const { launchBrowser } = require(path.join(tests, 'browser'));
const { serveFolder } = require(path.join(tests, 'site_server'));

const sites = [path.resolve(process.argv[2] || 'build-web/site')];
const runs = Number(process.argv[3] || 9);
if (process.argv[4]) sites.push(path.resolve(process.argv[4]));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function filesOf(folder) {
  return fs.readdirSync(folder, { recursive: true }).sort()
    .filter((name) => fs.statSync(path.join(folder, name)).isFile());
}

function weigh(site) {
  let raw = 0, gzipped = 0;
  for (const name of filesOf(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(`  ${name.padEnd(32)} ${String(bytes.length).padStart(8)} B raw ${String(packed).padStart(8)} B gzip`);
  }
  console.log(`  ${'page'.padEnd(32)} ${String(raw).padStart(8)} B raw ${String(gzipped).padStart(8)} B gzip ` +
              `(${(gzipped / 1000).toFixed(1)} KB)`);
}

// Every draw on the canvas and every keydown, timed, in any version of the page.
function watchDraws() {
  window.benchDraws = [];
  window.benchKeys = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.benchDraws.push(performance.now());
    return put.apply(this, args);
  };
  window.addEventListener('keydown', () => window.benchKeys.push(performance.now()), true);
}

// A page of its own for each run, draws and keys watched.
async function openPage(browser) {
  const context = await browser.createBrowserContext();  // nothing cached between runs
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 1000 });
  await page.evaluateOnNewDocument(watchDraws);
  return { context, page };
}

function firstScreenShown(page) {
  return page.waitForFunction(() => window.matkaPage.firstScreenAt !== null && window.matkaPage.waiting !== false,
    { polling: 'raf' });
}

async function measure(browser, url) {
  const { context, page } = await openPage(browser);
  await page.goto(url);
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt', { polling: 'raf' });
  await page.keyboard.press('Space');
  await firstScreenShown(page);
  // From the start key's keydown: what a page does in that key's handler
  // before it starts the program (making its audio, say) counts too.
  const status = await page.evaluate(() => ({ ...window.matkaPage, startKeyAt: window.benchKeys[0] }));
  // A digit typed at the first prompt: its key to the draw that shows it.
  const draws = await page.evaluate(() => window.benchDraws.length);
  await page.keyboard.press('1');
  await page.waitForFunction((n) => window.benchDraws.length > n, { polling: 'raf' }, draws);
  const key = await page.evaluate(() => window.benchDraws[window.benchDraws.length - 1] -
    window.benchKeys[window.benchKeys.length - 1]);
  await context.close();
  return { ready: status.readyAt, first: status.firstScreenAt, afterStart: status.firstScreenAt - status.startKeyAt, key };
}

// In the page before its scripts: window.matkaPage, once set, calls the
// binding benchPrompt when its phase first becomes 'prompt'.
function tellPrompt() {
  let status = null;
  let told = false;
  Object.defineProperty(window, 'matkaPage', {
    configurable: true,
    get: () => status,
    set: (value) => {
      status = value;
      let phase = value.phase;
      Object.defineProperty(value, 'phase', {
        configurable: true,
        enumerable: true,
        get: () => phase,
        set: (next) => {
          phase = next;
          if (next === 'prompt' && !told) {
            told = true;
            window.benchPrompt();
          }
        },
      });
    },
  });
}

// The start key pressed as soon as the page tells its prompt is ready.
async function measureTold(browser, url) {
  const { context, page } = await openPage(browser);
  let told;
  const prompt = new Promise((resolve) => { told = resolve; });
  await page.exposeFunction('benchPrompt', () => told());
  await page.evaluateOnNewDocument(tellPrompt);
  const loaded = page.goto(url);
  // A page that fails to load, or never gets to its prompt, ends the
  // benchmark with its error, as puppeteer's own wait does.
  let timer;
  const tooLong = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${url}: the start prompt was not told within 30 s`)), 30000);
  });
  await Promise.race([prompt, loaded.then(() => prompt), tooLong]).finally(() => clearTimeout(timer));
  await page.keyboard.press('Space');
  await loaded;
  await firstScreenShown(page);
  const status = await page.evaluate(() => ({ ...window.matkaPage, keyAt: window.benchKeys[0] }));
  await context.close();
  return { toldFirst: status.firstScreenAt, toldKeyAfterReady: status.keyAt - status.readyAt };
}

(async () => {
  const served = [];
  for (const site of sites) {
    console.log(site);
    weigh(site);
    served.push(await serveFolder(site));
  }
  const browser = await launchBrowser();
  const results = sites.map(() => ({ ready: [], first: [], afterStart: [], key: [], toldFirst: [], toldKeyAfterReady: [] }));
  for (let i = 0; i < runs; ++i) {
    for (let s = 0; s < sites.length; ++s) {
      const result = { ...await measure(browser, served[s].url), ...await measureTold(browser, served[s].url) };
      for (const name of Object.keys(result)) results[s][name].push(result[name]);
    }
  }
  await browser.close();
  for (const { server } of served) server.close();
  const ms = (values) => `${median(values).toFixed(1)} ms`.padStart(9);
  console.log(`median of ${runs} runs, taken in turn:`);
  sites.forEach((site, s) => {
    const r = results[s];
    console.log(`${site}\n  navigation to the start prompt ready ${ms(r.ready)}\n` +
                `  navigation to the first screen       ${ms(r.first)} (polled)  ${ms(r.toldFirst)} (told)\n` +
                `  the start key's arrival after ready             ${ms(r.toldKeyAfterReady)} (told)\n` +
                `  start key to the first screen        ${ms(r.afterStart)}\n` +
                `  a key to its screen                  ${ms(r.key)}`);
  });
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
