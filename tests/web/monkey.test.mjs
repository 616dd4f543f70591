// A monkey on the real page: for a bounded time (PP_MONKEY_SECONDS) it taps what the screen
// shows and anywhere else, drags, presses Escape, hides and shows the tab, and turns the network
// off and on, through every screen and the goodbye page's "Play again". It fails on
// any console or page error, a game that stops drawing, or wasm memory that keeps growing.
// It plays each seed of a fixed list, so that every run tries the same things; PP_MONKEY_SEED=N
// replays one seed (two minutes), PP_MONKEY_SEED=random asks for a new one. The seed is always
// printed.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { GamePage, browserFixture, kView } from './support.mjs';

// Seeds and seconds, two minutes in all. 16076 takes the network away just after the first page
// has loaded, while the worker downloads the build (it once failed on Chromium's line for that);
// 99 and 3 play boards, the goodbye page and its reload, the network going off and on. A seed
// fixes every choice; what a choice meets still follows the page's own timing.
const kFixedRuns = [[16076, 20], [99, 50], [3, 50]];
// PP_MONKEY_SECONDS gives every seed played another length.
const kSecondsAsked = Number(process.env.PP_MONKEY_SECONDS) || null;
const kDefaultSeconds = 120;

function runsToPlay(asked = process.env.PP_MONKEY_SEED) {
  if (!asked) {
    return kFixedRuns.map(([seed, seconds]) => [seed, kSecondsAsked ?? seconds]);
  }
  const seed = asked === 'random' ? Math.floor(Math.random() * 100000) : Number(asked);
  if (!Number.isInteger(seed)) {
    throw new Error(`PP_MONKEY_SEED is a whole number or "random", not "${asked}"`);
  }
  return [[seed, kSecondsAsked ?? kDefaultSeconds]];
}

// Chromium's own lines for a file it could not fetch because the network is off, and for the
// service worker's script so lost (the page registers it again once the network is back): the
// monkey's doing while it holds the network off, not the game's.
const kNetworkOffLine = /^(Failed to load resource: net::ERR_INTERNET_DISCONNECTED\b|An unknown error occurred when fetching the script\.$)/;
// How often the game's health is looked at, and how long a page must have lived for its memory
// to be judged: by then it has built every kind of screen.
const kCheckEveryMs = 4000;
const kWarmUpMs = 10000;
// Wasm memory only grows, in steps; a page that has seen every screen may still take one more
// step for a bigger picture, but not keep stepping.
const kMostGrowthAfterWarmUp = 1.5;
// Brightness spread of a canvas of one colour; every screen of the game has far more.
const kBlankSpread = 10;

// A small seeded generator (mulberry32), so that a failing run can be replayed.
function randomSource(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    between: (low, high) => low + next() * (high - low),
    pick: (items) => items[Math.floor(next() * items.length)],
  };
}

// Every sprite of a state dump that a finger could hit: shown and inside the visible area.
function tappableSprites(dump) {
  const sprites = [];
  const visit = (value) => {
    if (Array.isArray(value)) {
      value.forEach(visit);
    } else if (value && typeof value === 'object' && 'file' in value && 'x' in value) {
      sprites.push(value);
    }
  };
  Object.values(dump?.fields ?? {}).forEach(visit);
  const [width, height] = dump?.fields?.visibleSize ?? [0, 0];
  return sprites.filter((s) => s.visible && s.opacity > 0 && s.x >= 0 && s.x <= width && s.y >= 0 && s.y <= height);
}

// The two cards of each pair still to be found on the board on show (pair p is cards p and p + N).
function pairsInPlay(dump) {
  const cards = dump?.fields?.foodSprites;
  const active = dump?.fields?.pairActive;
  if (!cards || !active) {
    return [];
  }
  const count = cards.length / 2;
  return active.flatMap((inPlay, p) => (inPlay ? [[cards[p], cards[p + count]]] : []));
}

class Monkey {
  constructor(profile, site, random) {
    this.profile = profile;
    this.site = site;
    this.random = random;
    this.events = {};
    this.recent = [];
    this.offline = false;
    this.networkWasOff = false;
    this.scenes = new Set();
    this.lives = [];
  }

  async start() {
    this.game = await GamePage.visit(this.profile, this.site);
    this.game.page.on('load', () => {
      this.reloaded = true;
    });
    await this.newLife();
  }

  // A page that has just loaded: its script of dumps, and its own memory record.
  async newLife() {
    this.reloaded = false;
    this.game.dump = null;
    this.game.dumpFrame = 0;
    this.lastFrame = undefined;
    if (this.lives.length > 0) {
      await this.game.untilLoaded();
    }
    this.lives.push({ started: Date.now(), memory: [] });
  }

  // Every console and page error of the game, less those the network the monkey took away
  // explains: Chromium writes those lines only for a request the network being off has failed.
  errors() {
    return this.game.errors.filter((line) => !(this.networkWasOff && kNetworkOffLine.test(line)));
  }

  async setOffline(offline) {
    this.offline = offline;
    this.networkWasOff ||= offline;
    this.note(offline ? 'offline' : 'online');
    await this.profile.setOffline(offline);
  }

  note(event, detail = '') {
    this.events[event] = (this.events[event] ?? 0) + 1;
    this.recent = [...this.recent.slice(-19), `${event} ${detail}`.trim()];
  }

  async step() {
    const { game, random } = this;
    if (this.reloaded) {
      await this.newLife();
    }
    if (await game.page.isVisible('#again')) {
      // A first visit reloads from the network until the worker holds the build.
      if (this.offline && !(await game.page.evaluate(() => navigator.serviceWorker.controller !== null))) {
        await this.setOffline(false);
      }
      this.note('play again');
      await game.page.click('#again');
      await game.page.waitForEvent('load');
      return;
    }
    const roll = random.next();
    const scene = game.dump?.scene;
    const sprites = tappableSprites(game.dump);
    const pairs = pairsInPlay(game.dump);
    if (pairs.length > 0 && random.next() < 0.15) {
      // Now and then a pair found on purpose, so that boards get finished.
      const [first, second] = random.pick(pairs);
      this.note('find a pair', scene);
      await game.tapSprite(first);
      await game.tapSprite(second);
    } else if (roll < 0.45 && sprites.length > 0) {
      const sprite = random.pick(sprites);
      this.note('tap sprite', `${scene} ${sprite.file}`);
      await game.tap(sprite.x, sprite.y);
    } else if (roll < 0.65) {
      const [x, y] = this.anywhere();
      this.note('tap', `${scene} ${x.toFixed(0)},${y.toFixed(0)}`);
      await game.tap(x, y);
    } else if (roll < 0.75) {
      await this.drag();
    } else if (roll < 0.8) {
      // On the title screen Escape ends the game: now and then only, so that pages live long.
      if (scene !== 'HelloWorld' || random.next() < 0.5) {
        this.note('escape', scene);
        await game.page.keyboard.press('Escape');
      }
    } else if (roll < 0.85) {
      this.note('hide and show');
      await game.setHidden(true);
      await game.page.waitForTimeout(random.between(100, 1500));
      await game.setHidden(false);
    } else if (roll < 0.9) {
      await this.setOffline(!this.offline);
    } else {
      this.note('wait');
      await game.page.waitForTimeout(random.between(200, 1500));
    }
    if (game.dump?.scene) {
      this.scenes.add(game.dump.fields?.popupPanel?.visible ? `${game.dump.scene} complete` : game.dump.scene);
    }
    await game.page.waitForTimeout(random.between(30, 300));
  }

  anywhere() {
    const width = (this.game.dump?.fields?.visibleSize?.[0]) ?? kView.width;
    return [this.random.between(0, width), this.random.between(0, kView.height)];
  }

  async drag() {
    const { game, random } = this;
    const [from, to] = [this.anywhere(), this.anywhere()];
    this.note('drag', `${game.dump?.scene}`);
    const start = await game.pagePoint(...from);
    const end = await game.pagePoint(...to);
    await game.page.mouse.move(start.x, start.y);
    await game.page.mouse.down();
    await game.page.mouse.move(end.x, end.y, { steps: Math.round(random.between(2, 12)) });
    await game.page.mouse.up();
  }

  // While the game runs and shows, its frames go on, its canvas is not blank, and the wasm
  // memory is recorded.
  async check() {
    const { game } = this;
    const running = await game.page.evaluate(() =>
      document.getElementById('cover').hidden && !document.hidden && typeof Module.HEAPU8 === 'object');
    if (!running || this.reloaded || !game.dump) {
      this.lastFrame = undefined;
      return;
    }
    const frame = game.dumpFrame;
    if (this.lastFrame !== undefined) {
      assert.ok(frame > this.lastFrame, `the game's frames go on (frame ${frame} after ${this.lastFrame})`);
    }
    this.lastFrame = frame;
    // A fade passes through one plain colour: a blank canvas must stay blank to count.
    let picture = await game.canvasPicture();
    for (let look = 0; look < 3 && picture.spread <= kBlankSpread; look += 1) {
      await game.page.waitForTimeout(500);
      picture = await game.canvasPicture();
    }
    assert.ok(picture.spread > kBlankSpread, `the canvas is not blank (spread ${picture.spread.toFixed(1)})`);
    const bytes = await game.page.evaluate(() => Module.HEAPU8.buffer.byteLength);
    this.lives.at(-1).memory.push({ at: Date.now(), bytes });
  }

  // Pages that lived past their warm-up did not keep taking memory after it.
  assertMemorySettled() {
    for (const life of this.lives) {
      const warm = life.memory.filter((sample) => sample.at - life.started >= kWarmUpMs);
      if (warm.length < 2) {
        continue;
      }
      const [first, last] = [warm[0].bytes, warm.at(-1).bytes];
      assert.ok(last <= first * kMostGrowthAfterWarmUp,
        `wasm memory settles: ${first} bytes after the warm-up, ${last} at the end of the page`);
    }
  }
}

describe('the browser monkey', () => {
  const fixture = browserFixture();

  // Each seed in a new profile: a first visit, as a new phone's.
  for (const [seed, seconds] of runsToPlay()) {
    it(`runs for ${seconds} s of random play without errors, stalls or growing memory (seed ${seed})`, async () => {
      console.log(`monkey: seed ${seed} (PP_MONKEY_SEED=${seed} replays it)`);
      const monkey = new Monkey(await fixture.profile(), fixture.site, randomSource(seed));
      try {
        await monkey.start();
        const end = Date.now() + seconds * 1000;
        let nextCheck = Date.now() + kCheckEveryMs;
        while (Date.now() < end) {
          await monkey.step();
          assert.deepEqual(monkey.errors(), [], 'no console or page errors');
          if (Date.now() >= nextCheck) {
            await monkey.check();
            nextCheck = Date.now() + kCheckEveryMs;
          }
        }
        monkey.assertMemorySettled();
      } catch (error) {
        error.message += `\nseed ${seed} (PP_MONKEY_SEED=${seed} replays it); last events:\n  ${monkey.recent.join('\n  ')}`;
        throw error;
      } finally {
        const total = Object.values(monkey.events).reduce((sum, count) => sum + count, 0);
        const memory = monkey.lives.map((life) => life.memory.at(-1)?.bytes ?? 0);
        console.log(`monkey: seed ${seed}, ${total} events in ${seconds} s (${JSON.stringify(monkey.events)}), ` +
          `scenes ${[...monkey.scenes].join(', ')}, ${monkey.lives.length} page loads, ` +
          `wasm memory at each page's end ${memory.join(', ')}`);
      }
    });
  }
});
