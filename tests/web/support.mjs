// The browser tests' tools: the built page served on 127.0.0.1, Debian's chromium, the fixture
// every test file shares, and a game page that taps the canvas in design units and reads the
// game's state dumps.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');
export const siteDir = process.env.PP_WEB_SITE || path.join(repoRoot, 'build-web', 'site');

// The page's canvas size in pixels, which is also the game's view: 576 × 1024 shows the
// 1024-high design 576 wide (origin bottom left, as in the driver's scripts).
export const kView = { width: 576, height: 1024 };

// How long a wait for the game goes on before it fails: a minute, so that a machine busy with
// other work is slow but never red; a passing wait returns as soon as its moment comes.
const kPatienceMs = 60000;

// Serves the site `dir` (or another folder) with the server scripts/web.sh uses, on a free port,
// with the server's further `options` (e.g. ['--idle-timeout', '1']).
export async function serveSite({ dir = siteDir, options = [] } = {}) {
  if (dir === siteDir && !existsSync(path.join(dir, 'picture-pairs.wasm'))) {
    throw new Error(`no web build in ${dir}: run scripts/web.sh build`);
  }
  const server = spawn('python3', [path.join(repoRoot, 'scripts', 'web-server.py'), dir, '--port', '0', '--quiet', ...options], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`the server did not start: ${seen}`)), kPatienceMs);
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const found = /port (\d+)/.exec(seen);
      if (found) {
        clearTimeout(timer);
        resolve(Number(found[1]));
      }
    });
    server.on('exit', (code) => reject(new Error(`the server exited (${code}): ${seen}`)));
  });
  server.stderr.resume();
  const stopped = new Promise((resolve) => server.on('exit', resolve));
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    pid: server.pid,
    stop: () => {
      server.kill();
      return stopped;
    },
  };
}

function chromiumOptions() {
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return {
    executablePath: process.env.PP_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: asRoot ? ['--no-sandbox'] : [],
  };
}

export function launchChromium() {
  return chromium.launch(chromiumOptions());
}

// A browser with a profile of its own in a new temporary folder, as a phone's browser is: only
// there does Chromium judge a page installable, and service workers outlive a page. Closing it
// removes the folder. `device` gives its screen (default: a 576 × 1024 window with a mouse).
export async function launchProfile(device = { viewport: kView }) {
  const folder = mkdtempSync(path.join(tmpdir(), 'pp-profile-'));
  const context = await chromium.launchPersistentContext(folder, {
    ...chromiumOptions(), ...device, reducedMotion: 'reduce',
  });
  await instrument(context);
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    rmSync(folder, { recursive: true, force: true });
  };
  return context;
}

// The fixture of a `describe`: before its tests the site `dir` (default the built one) is served
// and, with `browser`, Chromium launched; after them both are closed, each awaited. What a test
// opens through it (game pages, profiles, more servers, folders) is closed when that test ends,
// passed or failed, the last opened first.
export function browserFixture({ dir = siteDir, browser: withBrowser = false } = {}) {
  const toClose = [];
  const closedAtTheEnd = (value, close) => {
    toClose.push(close);
    return value;
  };
  const fixture = {
    site: null,
    browser: null,
    // A game page in a browser context of its own (GamePage.open).
    async open(args = [], options = {}) {
      const game = await GamePage.open(fixture.browser, fixture.site, args, options);
      return closedAtTheEnd(game, () => game.close());
    },
    // A browser with a profile of its own (launchProfile).
    async profile(device) {
      const profile = await launchProfile(device);
      return closedAtTheEnd(profile, () => profile.close());
    },
    // Another server, of the site or of any folder (serveSite).
    async serve(options) {
      const server = await serveSite(options);
      return closedAtTheEnd(server, () => server.stop());
    },
    // A new empty temporary folder, removed with its contents.
    folder(prefix = 'pp-test-') {
      const folder = mkdtempSync(path.join(tmpdir(), prefix));
      return closedAtTheEnd(folder, () => rmSync(folder, { recursive: true, force: true }));
    },
  };

  before(async () => {
    fixture.site = await serveSite({ dir });
    if (withBrowser) {
      fixture.browser = await launchChromium();
    }
  });

  // Everything is closed even when one close fails; the first failure is then the test's.
  afterEach(async () => {
    const failures = [];
    while (toClose.length > 0) {
      try {
        await toClose.pop()();
      } catch (error) {
        failures.push(error);
      }
    }
    if (failures.length > 0) {
      throw failures[0];
    }
  });

  after(async () => {
    await fixture.browser?.close();
    await fixture.site?.stop();
  });

  return fixture;
}

// Runs in the page before it loads: measures how loud the game's audio node plays, and holds
// back animation frames while the page is hidden, as browsers do for a hidden tab.
function instrumentThePage() {
  const animationFrame = window.requestAnimationFrame.bind(window);
  let held = [];
  const runUnlessHidden = (callback) => (time) => (document.hidden ? held.push(callback) : callback(time));
  window.requestAnimationFrame = (callback) => animationFrame(runUnlessHidden(callback));
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) {
      held.forEach((callback) => animationFrame(runUnlessHidden(callback)));
      held = [];
    }
  });

  window.ppAudio = { blocks: 0, recent: [] };
  const original = AudioContext.prototype.createScriptProcessor;
  const attribute = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = original.apply(this, args);
    Object.defineProperty(node, 'onaudioprocess', {
      set(handler) {
        attribute.set.call(node, (event) => {
          handler(event);
          const samples = event.outputBuffer.getChannelData(0);
          let sum = 0;
          for (const sample of samples) {
            sum += sample * sample;
          }
          window.ppAudio.blocks += 1;
          window.ppAudio.recent = [...window.ppAudio.recent.slice(-7), Math.sqrt(sum / samples.length)];
        });
      },
      get() {
        return attribute.get.call(node);
      },
    });
    return node;
  };
}

// A script of nothing but state dumps, four a second for ten minutes: the game then writes
// "<frame> dump: {...}" lines to the console while the test plays it by hand.
const kDumpScript = 'wait 0.25\ndump\n'.repeat(4 * 60 * 10);
const kScriptFile = '/dumps.txt';

// Takes away the canvas's WebGL or 2D drawing, as a browser without them has none.
function withoutDrawing({ webgl, canvas2d }) {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const refused = type.includes('webgl') ? !webgl : type === '2d' && !canvas2d;
    return refused ? null : getContext.call(this, type, ...rest);
  };
}

// Prepares every page of `context` for the tests; `drawing` may take away WebGL or the 2D canvas,
// and `scripts` run in each page before it loads.
async function instrument(context, drawing = {}, scripts = []) {
  context.setDefaultTimeout(kPatienceMs);
  await context.addInitScript(instrumentThePage);
  await context.addInitScript(withoutDrawing, { webgl: true, canvas2d: true, ...drawing });
  for (const script of scripts) {
    await context.addInitScript(script);
  }
}

// The title screen once its play button has come to rest.
export const titleAtRest = (dump) => dump.scene === 'HelloWorld' && dump.fields.playButton?.y === 162;

export class GamePage {
  // The page with the game's command line `args` in a browser context of its own, loaded up to
  // its start button (or to its message, when it cannot start). `drawing` may take away WebGL or
  // the 2D canvas; `device` gives the context's screen (default: a 576 × 1024 window with a mouse);
  // `scripts` run in the page before it loads; `page` adds page parameters to the address (e.g.
  // "fill"); `prepare` is given the context before the page loads (e.g. to hold back requests).
  static async open(browser, site, args = [], { drawing = {}, device = { viewport: kView }, scripts = [], page = '', prepare } = {}) {
    const context = await browser.newContext({ ...device, reducedMotion: 'reduce' });
    await instrument(context, drawing, scripts);
    await prepare?.(context);
    const game = await GamePage.visit(context, site, args, page);
    game.close = () => context.close();
    return game;
  }

  // The same in a new page of `context` (a profile from launchProfile); closing it closes the page.
  static async visit(context, site, args = [], page = '') {
    const game = new GamePage(await context.newPage());
    const all = ['--script', kScriptFile, ...args];
    await game.page.goto(`${site.url}index.html?${page ? `${page}&` : ''}args=${all.join(',')}`);
    await game.untilLoaded();
    return game;
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
    this.lines = [];
    this.dump = null;
    this.dumpFrame = 0;
    // The files the page asked for, by name.
    this.requests = [];
    page.on('request', (request) => this.requests.push(new URL(request.url()).pathname.slice(1)));
    page.on('pageerror', (error) => this.errors.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error') {
        this.errors.push(text);
      }
      const dump = /^(\d+) dump: (.*)$/.exec(text);
      if (dump) {
        this.dumpFrame = Number(dump[1]);
        this.dump = JSON.parse(dump[2]);
      } else {
        this.lines.push(text);
      }
    });
  }

  close() {
    return this.page.close();
  }

  // Waits for the start button (or the message, when the game cannot start) of a page that is
  // loading, and gives the game its script of state dumps.
  async untilLoaded() {
    await this.page.waitForSelector('#start:visible, #message:visible', { timeout: kPatienceMs });
    if (await this.page.isVisible('#start')) {
      await this.page.evaluate(([file, text]) => Module.FS.writeFile(file, text), [kScriptFile, kDumpScript]);
    }
  }

  async tapToStart() {
    await this.page.click('#start');
    await this.page.waitForSelector('#cover', { state: 'hidden' });
  }

  // Waits for a state dump that `accepts`; returns it.
  async waitForDump(accepts, what, timeout = kPatienceMs) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (this.dump && accepts(this.dump)) {
        return this.dump;
      }
      await this.page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}; last dump: ${JSON.stringify(this.dump)?.slice(0, 600)}`);
  }

  // The board of the level on show, once its boxes cover every card.
  waitForBoard() {
    return this.waitForDump(
      (dump) => /^Level_\d$/.test(dump.scene) && dump.fields.boxSprites?.[0]?.opacity === 255, 'the board');
  }

  // Finds every pair of `board` (a dump from waitForBoard), one after another (pair p is cards p
  // and p + N); returns the dump of the level-complete panel at rest.
  async playBoard(board) {
    const cards = board.fields.foodSprites;
    const pairs = cards.length / 2;
    for (let p = 0; p < pairs; p += 1) {
      await this.tapSprite(cards[p]);
      await this.tapSprite(cards[p + pairs]);
      await this.waitForDump((dump) => dump.fields.pairActive[p] === 0, `pair ${p} found`);
    }
    return this.waitForDump(
      (dump) => dump.fields.popupPanel.visible && dump.fields.nextButton.y === 450 &&
        dump.fields.levelCompleteSprite.y === 512,
      'the level-complete panel at rest');
  }

  waitForScene(name) {
    return this.waitForDump((dump) => dump.scene === name, `scene ${name}`);
  }

  // A mouse click at design point (x, y) of the visible area, origin bottom left (the canvas
  // shows the design 1024 high).
  async tap(x, y) {
    const at = await this.pagePoint(x, y);
    await this.page.mouse.click(at.x, at.y, { delay: 40 });
  }

  // A finger's tap there.
  async touch(x, y) {
    const at = await this.pagePoint(x, y);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  async pagePoint(x, y) {
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = box.height / kView.height;
    return { x: box.x + x * scale, y: box.y + box.height - y * scale };
  }

  tapSprite(sprite) {
    return this.tap(sprite.x, sprite.y);
  }

  // What the game draws with: a canvas holding a WebGL context has no 2D one to give.
  drawingContext() {
    return this.page.evaluate(() => (document.getElementById('canvas').getContext('2d') ? '2d' : 'webgl'));
  }

  async audio() {
    return this.page.evaluate(() => ({
      state: window.Module.SDL2?.audioContext?.state ?? 'none',
      blocks: window.ppAudio.blocks,
      level: Math.max(0, ...window.ppAudio.recent),
    }));
  }

  async waitForAudio(accepts, what, timeout = kPatienceMs) {
    const end = Date.now() + timeout;
    let audio = await this.audio();
    while (!accepts(audio) && Date.now() < end) {
      await this.page.waitForTimeout(50);
      audio = await this.audio();
    }
    if (!accepts(audio)) {
      throw new Error(`timed out waiting for ${what}; audio: ${JSON.stringify(audio)}`);
    }
    return audio;
  }

  // Light and colour of the canvas as drawn, decoded in the page: mean, spread and a coarse grid.
  async canvasPicture() {
    const png = await this.page.locator('#canvas').screenshot();
    return pictureOf(this.page, png);
  }

  // Hides or shows the page as a switch of tabs would; the page then gets no animation frames.
  async setHidden(hidden) {
    await this.page.evaluate((hide) => {
      if (hide) {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      } else {
        delete document.hidden;
        delete document.visibilityState;
      }
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }
}

// The picture in `png` as a 18 × 32 grid of mean colours plus its brightness spread.
export async function pictureOf(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const columns = 18;
    const rows = 32;
    const canvas = new OffscreenCanvas(columns, rows);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0, columns, rows);
    const grid = Array.from(context.getImageData(0, 0, columns, rows).data);
    const full = new OffscreenCanvas(image.width, image.height).getContext('2d');
    full.drawImage(image, 0, 0);
    const pixels = full.getImageData(0, 0, image.width, image.height).data;
    let sum = 0;
    let squares = 0;
    const count = pixels.length / 4;
    for (let i = 0; i < pixels.length; i += 4) {
      const light = 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];
      sum += light;
      squares += light * light;
    }
    const mean = sum / count;
    return { width: image.width, height: image.height, mean, spread: Math.sqrt(squares / count - mean * mean), grid };
  }, png.toString('base64'));
}

// The desktop's golden screenshot `name` (tests/desktop/golden/<name>.png) as a picture; null
// when there is none.
export async function goldenPicture(page, name) {
  const file = path.join(repoRoot, 'tests', 'desktop', 'golden', `${name}.png`);
  return existsSync(file) ? pictureOf(page, readFileSync(file)) : null;
}

// Mean difference per colour channel (0..255) between two grids.
export function gridDifference(a, b) {
  let total = 0;
  let channels = 0;
  for (let i = 0; i < a.grid.length; i += 4) {
    for (let c = 0; c < 3; c += 1) {
      total += Math.abs(a.grid[i + c] - b.grid[i + c]);
      channels += 1;
    }
  }
  return total / channels;
}

// On an 18 × 32 grid of mean colours, a screen the browser draws differs from the desktop's
// picture of it by about 1 to 5 per channel (moving stars), from any other screen by about 40.
export const kSameScreen = 12;

// Asserts that the canvas shows the screen the desktop's golden picture `name` shows; returns
// the picture drawn.
export async function assertLooksLikeGolden(game, name) {
  const drawn = await game.canvasPicture();
  assert.deepEqual([drawn.width, drawn.height], [576, 1024]);
  assert.ok(drawn.spread > 20, `${name} is not blank (spread ${drawn.spread})`);
  const golden = await goldenPicture(game.page, name);
  if (golden) {
    const difference = gridDifference(drawn, golden);
    assert.ok(difference < kSameScreen, `${name} looks like the desktop's golden picture (differs by ${difference})`);
  }
  return drawn;
}

