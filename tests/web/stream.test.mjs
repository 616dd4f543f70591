// The pictures and the music that stream in behind the title: "Tap to start" waits for the
// title's own pictures only, a screen whose pictures have not arrived is never shown half drawn
// (the game waits on the screen before with a loading bar and goes on by itself), and music asked
// for before its file is in starts once it is. Needs build-web/site (scripts/web.sh build).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { GamePage, browserFixture, kView, siteDir, titleAtRest } from './support.mjs';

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

  it("waits on the title with a loading bar while the level select's pictures arrive, then goes on by itself", async () => {
    // The requests are held in a context of the test's own, routed before the page loads.
    const context = await fixture.browser.newContext({ viewport: kView, reducedMotion: 'reduce' });
    try {
      await playThroughTheWait(context);
    } finally {
      await context.close();
    }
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
    const background = await holdBack(context, /\/pictures-\dx\/bg\.png$/);
    const game = await GamePage.visit(context, fixture.site);
    assert.equal(await game.page.isVisible('#start'), true, '"Tap to start" does not wait for the level select');
    await game.tapToStart();
    const title = await game.waitForDump(titleAtRest, 'the title screen at rest');
    await game.tapSprite(title.fields.playButton);
    await game.page.waitForSelector('#waiting', { state: 'visible' });
    await game.page.waitForTimeout(1500);
    assert.equal(game.dump.scene, 'HelloWorld', 'the title stays while the level select cannot be drawn');
    assert.equal(game.dump.transition, false);
    assert.deepEqual(background.held.map((file) => path.basename(file)), ['bg.png']);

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
