// What the page costs while the game waits for a key (not a test): the CPU
// time and the wake-ups (context switches) of all of Chromium's processes
// over a stretch of idle time, for the game waiting at its first prompt
// (the welcome tune played out) and, in the same run, for a bare page that
// shows one drawn canvas and does nothing. Each page gets a browser of its
// own, so every process counted is that page's.
//   node bench/web_idle.js SITE_FOLDER [SECONDS] [ROUNDS]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const tests = path.join(__dirname, '..', 'tests', 'web');
const { launchBrowser } = require(path.join(tests, 'browser'));
const { serveFolder } = require(path.join(tests, 'site_server'));

const site = path.resolve(process.argv[2] || 'build-web/site');
const seconds = Number(process.argv[3] || 10);
const rounds = Number(process.argv[4] || 3);
const TICKS_PER_SECOND = 100;  // USER_HZ of /proc/<pid>/stat

const BARE_PAGE = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>bare</title>
<script src="bare.js" defer></script></head>
<body style="margin:0;background:#000"><canvas id="c" width="640" height="480"></canvas></body></html>`;
const BARE_SCRIPT = `const c = document.getElementById('c').getContext('2d');
c.fillStyle = '#55f'; c.fillRect(0, 0, 640, 480); window.bareReady = true;`;

// The process and its descendants.
function processTree(root) {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch (error) { /* gone meanwhile */ }
  }
  const all = [];
  const walk = (pid) => { all.push(pid); for (const child of children.get(pid) || []) walk(child); };
  walk(root);
  return all;
}

// CPU ticks and context switches of every thread of these processes.
function usage(pids) {
  let ticks = 0, switches = 0;
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        const text = fs.readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8');
        for (const match of text.matchAll(/^(?:non)?voluntary_ctxt_switches:\s+(\d+)$/gm)) switches += Number(match[1]);
      }
    } catch (error) { /* gone meanwhile */ }
  }
  return { ticks, switches };
}

async function measure(open) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1400, height: 1000 });
    await open(page);
    await new Promise((resolve) => setTimeout(resolve, 2000));  // settled
    const pids = processTree(browser.process().pid);
    const before = usage(pids);
    const start = process.hrtime.bigint();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = usage(processTree(browser.process().pid));
    const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
    return {
      cpuMs: (after.ticks - before.ticks) * 1000 / TICKS_PER_SECOND,
      wakeupsPerSecond: (after.switches - before.switches) / elapsed,
      processes: pids.length,
    };
  } finally {
    await browser.close();
  }
}

(async () => {
  const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'matka-bare-'));
  fs.writeFileSync(path.join(bare, 'index.html'), BARE_PAGE);
  fs.writeFileSync(path.join(bare, 'bare.js'), BARE_SCRIPT);
  const bareServer = await serveFolder(bare);
  const gameServer = await serveFolder(site);

  const openBare = async (page) => {
    await page.goto(bareServer.url);
    await page.waitForFunction(() => window.bareReady === true);
  };
  const openGame = async (page) => {
    await page.goto(gameServer.url);
    await page.waitForFunction(() => window.matkaPage && window.matkaPage.phase === 'prompt');
    await page.keyboard.press('Space');
    // The first prompt, the welcome tune heard to its end and the audio at rest.
    await page.waitForFunction(() => {
      const status = window.matkaPage;
      return status.phase === 'running' && status.firstScreenAt !== null && status.tones.length > 0 &&
        status.audioHeard > status.tones[status.tones.length - 1].at && status.audioState !== 'running';
    }, { timeout: 20000, polling: 200 });
  };

  const results = { bare: [], game: [] };
  for (let round = 0; round < rounds; ++round) {
    results.bare.push(await measure(openBare));
    results.game.push(await measure(openGame));
  }
  bareServer.server.close();
  gameServer.server.close();
  fs.rmSync(bare, { recursive: true, force: true });

  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const line = (name, list) => {
    const cpu = median(list.map((r) => r.cpuMs));
    const wakeups = median(list.map((r) => r.wakeupsPerSecond));
    console.log(`${name.padEnd(28)} CPU ${String(cpu.toFixed(0)).padStart(5)} ms in ${seconds} s, ` +
                `${wakeups.toFixed(0).padStart(5)} wake-ups/s, ${list[0].processes} processes ` +
                `(median of ${list.length}; each: ${list.map((r) => r.cpuMs.toFixed(0)).join(', ')} ms)`);
    return cpu;
  };
  const bareCpu = line('bare canvas page', results.bare);
  const gameCpu = line('matka waiting at its prompt', results.game);
  console.log(`idle CPU, matka against the bare page: ${(gameCpu / Math.max(bareCpu, 10)).toFixed(2)}x (goal <= 2x)`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
