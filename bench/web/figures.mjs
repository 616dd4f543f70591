// The browser build's figures, measured in Debian's chromium on the built site served by
// scripts/web-server.py: bytes on the wire of a first visit per picture density, the time to
// "Tap to start" on a slow network (first and second visit) and on to the level select's
// pictures, and frame pacing under CPU
// throttling on the title and through a whole Level_3. Prints one markdown row per figure, in
// the columns of scripts/bench.sh: figure, ours (min / median / max), reference, ratio, goal met.
// Usage: node bench/web/figures.mjs [--runs N] [--site DIR] [--pacing-only | --load-only]
//   --site measures another build of the site (e.g. one built for speed instead of size).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { GamePage, launchChromium, repoRoot, serveSite, titleAtRest } from '../../tests/web/support.mjs';

const option = (name) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : undefined);
const runs = Number(option('--runs')) || 3;
const siteFolder = option('--site');
const pacingOnly = process.argv.includes('--pacing-only');
const loadOnly = process.argv.includes('--load-only');

// A cheap phone takes the 1x pictures (720 × 960 canvas pixels, under 1.5 per design unit), a
// sharper one the 2x pictures.
const kDevices = {
  1: { viewport: { width: 360, height: 780 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  2: { viewport: { width: 393, height: 852 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};
const kSlowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const kWireGoalBytes = { 1: 1.5e6, 2: 3.5e6 };
const kTapGoalSeconds = { 1: 4, 2: 5 };
const kLevelSelectGoalSeconds = 1;
const kSecondVisitGoalSeconds = 0.1;
const kThrottles = [4, 6, 8];

// Runs in the page: the time of the first animation frame that shows "Tap to start", told on the
// console. The driver only listens, so nothing of its own runs in the page while it starts (a
// polled wait would compile the driver's script in the page and poll it every 20 ms).
function recordTapToStart() {
  const animationFrame = window.requestAnimationFrame.bind(window);
  new MutationObserver((changes, observer) => {
    const button = document.getElementById('start');
    if (button && !button.hidden) {
      observer.disconnect();
      animationFrame(() => console.debug(`pp-tap-to-start ${performance.now()}`));
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
}

// Runs in the page: the time of every animation frame the game's loop is called for.
function recordFrames() {
  window.ppFrames = [];
  const animationFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => animationFrame((time) => {
    window.ppFrames.push(performance.now());
    callback(time);
  });
}

function spread(values, digits = 2) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  return { median: middle, text: [sorted[0], middle, sorted[sorted.length - 1]].map((v) => v.toFixed(digits)).join(' / ') };
}

function row(figure, values, reference, goal, digits = 2) {
  const { median, text } = spread(values, digits);
  const ratio = goal ? (median / goal).toFixed(2) : '—';
  const met = goal ? (median <= goal ? 'yes' : 'no') : '—';
  console.log(`| ${figure} | ${text} | ${reference} | ${ratio} | ${met} |`);
}

// A fresh browser context (empty HTTP cache); `serviceWorkers: 'block'` keeps the visit to what
// the page itself loads (the service worker's own copies would come on top).
async function newContext(browser, density, options = {}) {
  const context = await browser.newContext({ ...kDevices[density], reducedMotion: 'reduce', ...options });
  await context.addInitScript(recordTapToStart);
  await context.addInitScript(recordFrames);
  return context;
}

// Loads the page in `context` under `network` and returns [seconds to the first frame that shows
// "Tap to start", bytes on the wire, the files loaded, seconds from "Tap to start" until the
// level select's pictures are in, bytes on the wire before "Tap to start", seconds from "Tap to
// start" until the music is in]; bytes and files once every file has streamed in, and with
// `untilOffline` once the service worker has the build too.
async function visit(context, site, network, untilOffline = false) {
  const page = await context.newPage();
  const devtools = await context.newCDPSession(page);
  await devtools.send('Network.enable');
  await devtools.send('Network.setCacheDisabled', { cacheDisabled: false });
  if (network) {
    await devtools.send('Network.emulateNetworkConditions', network);
  }
  let bytes = 0;
  const files = new Set();
  const names = new Map();
  devtools.on('Network.requestWillBeSent', (event) => names.set(event.requestId, path.basename(new URL(event.request.url).pathname)));
  devtools.on('Network.loadingFinished', (event) => {
    bytes += event.encodedDataLength;
    files.add(names.get(event.requestId));
  });
  const shown = page.waitForEvent('console', { predicate: (message) => message.text().startsWith('pp-tap-to-start '), timeout: 120000 });
  await page.goto(`${site.url}index.html`);
  const ready = Number((await shown).text().split(' ')[1]) / 1000;
  const bytesBeforeTap = bytes;
  const levelSelect = await page.waitForFunction(() => pictureStream.screenIn('Level_Screen') && performance.now(),
    null, { timeout: 120000, polling: 20 });
  const levelSelectAfter = (await levelSelect.jsonValue()) / 1000 - ready;
  const music = await page.waitForFunction(() => !Module.fileArriving('assets/BGM.mp3') && performance.now(),
    null, { timeout: 120000, polling: 20 });
  const musicAfter = (await music.jsonValue()) / 1000 - ready;
  await page.waitForFunction(() => pictureStream.complete, null, { timeout: 120000, polling: 50 });
  await page.waitForTimeout(300);
  if (untilOffline) {
    // The service worker has every file of the build once it controls the page.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
      }
    });
  }
  await devtools.detach();
  await page.close();
  return [ready, bytes, [...files], levelSelectAfter, bytesBeforeTap, musicAfter];
}

async function wireAndLoad(browser, site) {
  for (const density of [1, 2]) {
    const bytes = [];
    const first = [];
    const beforeTap = [];
    const music = [];
    const levelSelect = [];
    const second = [];
    const fromWorker = [];
    let files = [];
    for (let run = 0; run < runs; run += 1) {
      const fast = await newContext(browser, density, { serviceWorkers: 'block' });
      const [, wire, loaded] = await visit(fast, site);
      bytes.push(wire / 1e6);
      files = loaded;
      await fast.close();
      const slow = await newContext(browser, density, { serviceWorkers: 'block' });
      const [tap, , , select, early, musicIn] = await visit(slow, site, kSlowNetwork);
      first.push(tap);
      beforeTap.push(early / 1e3);
      music.push(musicIn);
      levelSelect.push(select);
      second.push((await visit(slow, site, kSlowNetwork))[0]);
      await slow.close();
      const installed = await newContext(browser, density);
      await visit(installed, site, kSlowNetwork, true);
      fromWorker.push((await visit(installed, site, kSlowNetwork))[0]);
      await installed.close();
    }
    const streamed = files.filter((name) => /\.(png|twin)$/.test(name ?? '')).length;
    const pictures = [...files.filter((name) => name?.startsWith('pictures-')).sort(), `${streamed} pictures`].join(', ');
    row(`Web, first visit on the wire, ${density}x pictures (MB; ${pictures})`, bytes,
      `goal ${kWireGoalBytes[density] / 1e6}`, kWireGoalBytes[density] / 1e6, 3);
    row(`Web, on the wire before "Tap to start", first visit, ${density}x (KB)`, beforeTap, '—', 0, 0);
    row(`Web, "Tap to start" on the slow network, first visit, ${density}x (s)`, first,
      `goal ${kTapGoalSeconds[density]}`, kTapGoalSeconds[density]);
    row(`Web, the level select's pictures in after "Tap to start", slow network, first visit, ${density}x (s)`,
      levelSelect, `goal ${kLevelSelectGoalSeconds}`, kLevelSelectGoalSeconds);
    row(`Web, the music in after "Tap to start", slow network, first visit, ${density}x (s)`, music, '—', 0);
    row(`Web, "Tap to start" on the slow network, second visit from the service worker, ${density}x (s)`, fromWorker,
      `goal ${kSecondVisitGoalSeconds}`, kSecondVisitGoalSeconds);
    // Without the worker every file is asked again, a 150 ms round trip each, a few in a row.
    row(`Web, "Tap to start" on the slow network, second visit, HTTP cache only, ${density}x (s)`, second, 'goal 0.5', 0.5);
  }
}

// Frame intervals (ms) of the game under CPU throttling `rate`: on the title for a few seconds
// at rest, and through a whole Level_3 played by its script.
async function pacing(browser, site, rate, scene) {
  const context = await newContext(browser, 1);
  const args = scene === 'Level_3' ? ['--start-scene', 'Level_3', '--random', '0,0'] : [];
  const game = await GamePage.visit(context, site, args);
  if (scene === 'Level_3') {
    // A dump once the board is built, then the whole game: the slowdown starts with the play.
    const script = readFileSync(path.join(repoRoot, 'bench', 'process', 'level3_whole_game.script'), 'utf8');
    await game.page.evaluate((text) => Module.FS.writeFile('/dumps.txt', text), `wait 1.5\ndump\n${script}`);
  }
  const devtools = await context.newCDPSession(game.page);
  await game.tapToStart();
  if (scene === 'Level_3') {
    await game.waitForBoard();
  } else {
    await game.waitForDump(titleAtRest, 'the title screen at rest');
  }
  await devtools.send('Emulation.setCPUThrottlingRate', { rate });
  const from = await game.page.evaluate(() => window.ppFrames.length);
  if (scene === 'Level_3') {
    await game.waitForDump((dump) => dump.fields.pairActive.every((active) => active === 0) &&
      dump.fields.popupPanel.visible, 'the whole Level_3', 120000);
  } else {
    await game.page.waitForTimeout(6000);
  }
  const frames = await game.page.evaluate((start) => window.ppFrames.slice(start), from);
  await devtools.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await context.close();
  const intervals = frames.slice(1).map((time, i) => time - frames[i]).sort((a, b) => a - b);
  return { p95: intervals[Math.floor(intervals.length * 0.95)], max: intervals[intervals.length - 1] };
}

async function framePacing(browser, site) {
  for (const scene of ['HelloWorld', 'Level_3']) {
    for (const rate of kThrottles) {
      const p95 = [];
      const max = [];
      for (let run = 0; run < runs; run += 1) {
        const figures = await pacing(browser, site, rate, scene);
        p95.push(figures.p95);
        max.push(figures.max);
      }
      const where = scene === 'Level_3' ? 'whole Level_3' : 'title';
      row(`Web, frame interval p95, ${where}, CPU throttled ${rate}x (ms)`, p95, 'goal 17.5 at 6x', rate === 6 ? 17.5 : 0, 1);
      row(`Web, longest frame interval, ${where}, CPU throttled ${rate}x (ms)`, max, 'goal 50 at 6x', rate === 6 ? 50 : 0, 1);
    }
  }
}

const site = await serveSite(siteFolder ? { dir: siteFolder } : {});
const browser = await launchChromium();
try {
  if (!pacingOnly) {
    await wireAndLoad(browser, site);
  }
  if (!loadOnly) {
    await framePacing(browser, site);
  }
} finally {
  await browser.close();
  await site.stop();
}
