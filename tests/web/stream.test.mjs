// The pictures and the music that stream in behind the title: "Tap to start" waits for the
// title's own pictures only, a screen whose pictures have not arrived is never shown half drawn
// (the game waits on the screen before with a loading bar and goes on by itself), and music asked
// for before its file is in starts once it is. Needs build-web/site (scripts/web.sh build).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { GamePage, assertLooksLikeGolden, browserFixture, kView, siteDir, titleAtRest } from './support.mjs';

// Holds back every request whose address matches `pattern` until the returned function is called.
async function holdBack(context, pattern) {
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  const held = [];
  await context.route(pattern, async (route) => {
    held.push(new URL(route.request().url()).pathname);
    await released;
    await route.continue();
  });
  return { release, held };
}

function cannotLoad(game) {
  return game.lines.filter((line) => /cannot load picture/.test(line));
}

// The window of the desktop's golden pictures.
const kFullFrame = ['--window', '576x1024'];

// The 1x pack's picture list as the site serves it.
const kList = JSON.parse(readFileSync(path.join(siteDir, 'pictures-1x.json'), 'utf8'));

// From the title into the level select; returns the level select's dump.
async function openTheLevelSelect(game) {
  await game.tapToStart();
  const title = await game.waitForDump(titleAtRest, 'the title screen at rest');
  await game.tapSprite(title.fields.playButton);
  return game.waitForDump((dump) => dump.scene === 'Level_Screen' && !dump.transition, 'the level select screen');
}

// Runs in the page: the mean difference (0-255 per channel, colours weighed by their alpha, as
// the generator judges a picture) between the game's file `file` and the PNG at `url`.
async function meanDifference([file, url]) {
  const pixels = async (bytes) => {
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height);
  };
  const game = await pixels(Module.FS.readFile(file));
  const pack = await pixels(new Uint8Array(await (await fetch(url)).arrayBuffer()));
  if (game.width !== pack.width || game.height !== pack.height) {
    return Infinity;
  }
  let total = 0;
  for (let i = 0; i < game.data.length; i += 4) {
    total += Math.abs(game.data[i + 3] - pack.data[i + 3]);
    for (let c = 0; c < 3; c += 1) {
      total += Math.abs(game.data[i + c] * game.data[i + 3] - pack.data[i + c] * pack.data[i + 3]) / 255;
    }
  }
  return total / game.data.length;
}

describe('pictures and music streamed behind the title', () => {
  const fixture = browserFixture({ browser: true });

  it('packs with the game exactly the pictures the title declares', async () => {
    const game = await fixture.open();
    const declared = await game.page.evaluate(() => {
      let names = [];
      Module.takeFirstPictures = (text) => {
        names = text.split('\n').filter((name) => name !== '');
      };
      Module.ccall('pp_first_pictures', null, ['string'], ['HelloWorld']);
      return names;
    });
    for (const density of [1, 2]) {
      const loader = readFileSync(path.join(siteDir, `pictures-${density}x.js`), 'utf8');
      const packed = [...loader.matchAll(/"filename": *"\/assets\/(?:2x\/)?([^"]+)"/g)].map((found) => found[1]);
      assert.deepEqual(packed.sort(), [...declared].sort(), `pictures-${density}x.data`);
    }
  });

  // `run` gets a context of the test's own, for requests routed before the page loads.
  async function inOwnContext(run) {
    const context = await fixture.browser.newContext({ viewport: kView, reducedMotion: 'reduce' });
    try {
      await run(context);
    } finally {
      await context.close();
    }
  }

  it("waits on the title with a loading bar while the level select's pictures arrive, then goes on by itself", async () => {
    await inOwnContext(playThroughTheWait);
  });

  it('brings a picture with a smaller twin as that twin, which the browser decodes into the PNG the game draws', async () => {
    assert.equal(kList.transcoded['bg.png'], 'bg.twin', 'the level select\'s opaque background has a twin');
    assert.equal(kList.transcoded['levelscreen_level_01.png'], 'levelscreen_level_01.twin', 'a thumbnail with soft edges has a twin');
    const game = await fixture.open(kFullFrame);
    await openTheLevelSelect(game);
    await assertLooksLikeGolden(game, 'level_select');
    assert.deepEqual(cannotLoad(game), []);
    assert.equal(game.requests.filter((file) => file === 'picture-worker.js').length, 1,
      'the decoding workers start from one download of their script');
    for (const [png, twin] of Object.entries(kList.transcoded).filter(([name]) => /^(bg|levelscreen_level_0\d)\.png$/.test(name))) {
      assert.ok(game.requests.includes(`pictures-1x/${twin}`), `${twin} streamed`);
      assert.ok(!game.requests.includes(`pictures-1x/${png}`), `${png} not streamed as well`);
      const difference = await game.page.evaluate(meanDifference, [`/assets/${png}`, `pictures-1x/${png}`]);
      assert.ok(difference < 0.75, `${png} as the game has it differs from the pack's by ${difference}`);
    }
    assert.deepEqual(game.errors, []);
  });

  it('streams the PNGs where the browser cannot decode the twins, and says so', async () => {
    await inOwnContext(async (context) => {
      // A worker as it runs in a browser without AVIF.
      const withoutAvif = 'self.onmessage = ({ data: { id } }) => self.postMessage({ id, error: "no AVIF here" });';
      await context.route(/\/picture-worker\.js$/, (route) => route.fulfill({ contentType: 'text/javascript', body: withoutAvif }));
      const game = await GamePage.visit(context, fixture.site, kFullFrame);
      await openTheLevelSelect(game);
      assert.ok(game.lines.includes('pictures come as PNG: no AVIF here'), game.lines.join('\n'));
      assert.ok(game.requests.includes('pictures-1x/bg.png'));
      assert.deepEqual(game.requests.filter((file) => file.endsWith('.twin')), []);
      await assertLooksLikeGolden(game, 'level_select');
      assert.deepEqual(cannotLoad(game), []);
      assert.deepEqual(game.errors, []);
    });
  });

  it('loads the PNG instead of a twin that cannot be decoded, and says so', async () => {
    await inOwnContext(async (context) => {
      await context.route(/\/pictures-1x\/bg\.twin$/, (route) => route.fulfill({ contentType: 'application/octet-stream', body: 'not a picture' }));
      const game = await GamePage.visit(context, fixture.site, kFullFrame);
      const select = await openTheLevelSelect(game);
      assert.equal(select.fields.backgroundSprite.file, 'bg.png');
      assert.ok(game.lines.some((line) => /^picture pictures-1x\/bg\.twin: cannot decode it \(.+\), loading the PNG instead$/.test(line)),
        game.lines.join('\n'));
      assert.ok(game.requests.includes('pictures-1x/bg.png'));
      await assertLooksLikeGolden(game, 'level_select');
      assert.deepEqual(cannotLoad(game), []);
      assert.deepEqual(game.errors, []);
    });
  });

  it("starts a developer's first screen other than the title only once every picture is in", async () => {
    const game = await fixture.open(['--start-scene', 'Level_3']);
    assert.equal(await game.page.evaluate(() => pictureStream.complete), true);
    await game.tapToStart();
    assert.equal((await game.waitForBoard()).scene, 'Level_3');
    assert.deepEqual(cannotLoad(game), []);
  });

  // The title with the music's download held back, at rest after "Tap to start", its sound on.
  async function titleWithoutItsMusic() {
    let music;
    const game = await fixture.open([], {
      prepare: async (context) => {
        music = await holdBack(context, /\/sounds\/BGM\.mp3$/);
      },
    });
    assert.equal(await game.page.isVisible('#start'), true, '"Tap to start" does not wait for the music');
    await game.tapToStart();
    await game.waitForDump(titleAtRest, 'the title screen at rest');
    const blocks = (await game.audio()).blocks;
    const silent = await game.waitForAudio((a) => a.state === 'running' && a.blocks > blocks + 20, 'the sound running');
    assert.equal(silent.level, 0, 'no music before its file is in');
    assert.deepEqual(music.held.map((file) => path.basename(file)), ['BGM.mp3']);
    return { game, music };
  }

  async function untilTheMusicIsIn(game) {
    // Polled by time: a hidden page gets no animation frames.
    await game.page.waitForFunction(() => !Module.fileArriving('assets/BGM.mp3'), null, { polling: 100 });
    // The game looks for it a few times a second.
    await game.page.waitForTimeout(500);
  }

  function audioLines(game) {
    return game.lines.filter((line) => /^audio:/.test(line));
  }

  it('starts the music the game asked for before its file was in, once it is', async () => {
    const { game, music } = await titleWithoutItsMusic();
    music.release();
    await game.waitForAudio((a) => a.level > 0.001, 'the music');
    assert.deepEqual(audioLines(game), []);
    assert.deepEqual(game.errors, []);
  });

  it('keeps that music paused while the page is hidden when it arrives, and plays it once the page shows', async () => {
    const { game, music } = await titleWithoutItsMusic();
    await game.setHidden(true);
    music.release();
    await untilTheMusicIsIn(game);
    assert.equal((await game.audio()).level, 0, 'silent while hidden');
    await game.setHidden(false);
    await game.waitForAudio((a) => a.level > 0.001, 'the music once the page shows');
    assert.deepEqual(audioLines(game), []);
    assert.deepEqual(game.errors, []);
  });

  async function playThroughTheWait(context) {
    const background = await holdBack(context, /\/pictures-\dx\/bg\.(png|twin)$/);
    const game = await GamePage.visit(context, fixture.site);
    assert.equal(await game.page.isVisible('#start'), true, '"Tap to start" does not wait for the level select');
    await game.tapToStart();
    const title = await game.waitForDump(titleAtRest, 'the title screen at rest');
    await game.tapSprite(title.fields.playButton);
    await game.page.waitForSelector('#waiting', { state: 'visible' });
    await game.page.waitForTimeout(1500);
    assert.equal(game.dump.scene, 'HelloWorld', 'the title stays while the level select cannot be drawn');
    assert.equal(game.dump.transition, false);
    assert.deepEqual(background.held.map((file) => path.basename(file)), [kList.transcoded['bg.png'] ?? 'bg.png']);
    assert.deepEqual(game.requests.filter((file) => /^(sounds\/|pictures-\dx\/L\d_)/.test(file)), [],
      'nothing of the boards or the music streams before the level select\'s pictures are in');

    background.release();
    const select = await game.waitForDump((dump) => dump.scene === 'Level_Screen' && !dump.transition,
      'the level select screen');
    assert.equal(select.fields.backgroundSprite.file, 'bg.png');
    await game.page.waitForSelector('#waiting', { state: 'hidden' });
    await game.tapSprite(select.fields.categoryThumbnails[0]);
    assert.equal((await game.waitForBoard()).scene, 'Level_1');
    assert.deepEqual(cannotLoad(game), [], 'every picture was in before its screen was built');
    assert.deepEqual(game.errors, []);
  }
});
