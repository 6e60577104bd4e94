// The README's pictures of the browser edition: the page in headless
// chromium at the first screen and in a scene.
//   node tools/web-screenshot.js SITE_FOLDER OUT_FOLDER
'use strict';
const path = require('path');

const tests = path.join(__dirname, '..', 'tests', 'web');
const { launchBrowser } = require(path.join(tests, 'browser'));
const { typeKeys } = require(path.join(tests, 'keys'));
const { serveFolder } = require(path.join(tests, 'site_server'));

(async () => {
  const [site, out] = process.argv.slice(2).map((p) => path.resolve(p));
  const { server, url } = await serveFolder(site);
  const browser = await launchBrowser();
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000 });
  await page.goto(url);
  await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
  await page.screenshot({ path: path.join(out, 'web-start.png') });
  const session = await page.createCDPSession();
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.matkaPage.firstScreenAt !== null);
  await typeKeys(session, '1\n');
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.screenshot({ path: path.join(out, 'web-scene.png') });
  await browser.close();
  server.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
