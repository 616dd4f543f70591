// The web build in Debian's chromium: loading, drawing, taps, a whole level, sound and the
// page's lifecycle. Needs build-web/site (scripts/web.sh build).
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import {
  GamePage, assertLooksLikeGolden, gridDifference, kSameScreen, launchChromium, serveSite, titleAtRest,
} from './support.mjs';

// Level_1 with --random 0,0 lays its cards in reading order (layout 1); x follows the 576-wide
// view (design x times 0.75). Pair p is cards p and p + 4.
const kReadingOrder = [
  [160, 743], [610, 743], [310, 585], [460, 585],
  [310, 427], [460, 427], [160, 270], [610, 270],
].map(([x, y]) => [x * 0.75, y]);
// What the desktop's golden screenshots of Level_1 were taken with.
const kGoldenLevel1 = ['--start-scene', 'Level_1', '--random', '0,0', '--flags', 'VEGETABLE=1'];

describe('the web build', () => {
  let site;
  let browser;

  before(async () => {
    site = await serveSite();
    browser = await launchChromium();
  });

  after(async () => {
    await browser?.close();
    site?.stop();
  });

  it('loads without console errors, draws the title screen and plays sound after the first tap', async () => {
    const game = await GamePage.open(browser, site);
    try {
      const cover = await game.canvasPicture();
      assert.equal((await game.audio()).state, 'none', 'no sound before the tap');

      await game.tapToStart();
      const title = await game.waitForDump(titleAtRest, 'the title screen at rest');
      assert.equal(title.fields.playButton.x, 288, 'centred in the 576-wide view');
      const audio = await game.waitForAudio((a) => a.state === 'running' && a.level > 0.001, 'the music');
      assert.ok(audio.blocks > 0);

      const drawn = await assertLooksLikeGolden(game, 'title');
      assert.ok(gridDifference(drawn, cover) > kSameScreen, 'the game replaced the cover');
      assert.equal(await game.drawingContext(), 'webgl');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('says on the page why it refuses a command line, and offers the game without it', async () => {
    const refusals = [
      [['--bogus', 'on'], 'unknown option --bogus'],
      [['--start-scene', 'Level_9'], "unknown scene 'Level_9'"],
      [['--script', '/missing.txt'], 'cannot read script /missing.txt: no such file'],
      // It would ask for each script line in a dialog box.
      [['--headless'], '--headless does not run in a browser'],
    ];
    for (const [args, reason] of refusals) {
      const game = await GamePage.open(browser, site, args);
      try {
        let dialogs = 0;
        game.page.on('dialog', (dialog) => {
          dialogs += 1;
          dialog.dismiss();
        });
        await game.page.click('#start');
        await game.page.waitForSelector('#message:visible', { timeout: 10000 });
        const message = await game.page.textContent('#message');
        assert.ok(message.includes(reason), `${args.join(' ')}: "${message}"`);
        assert.ok(await game.page.isVisible('#again'), 'a way back to the plain game');
        assert.equal(dialogs, 0, 'no dialog box');
        await game.page.click('#again', { force: true });  // it bobs, so it is never still
        await game.page.waitForSelector('#start:visible', { timeout: 60000 });
        assert.equal(new URL(game.page.url()).search, '', 'the page without its command line');
      } finally {
        await game.close();
      }
    }
  });

  it('goes from the play button to the level select screen and from its middle picture into a level, without a Java host', async () => {
    // The browser has no Java VM: asked for one, the game says so and plays on.
    const game = await GamePage.open(browser, site, ['--host-classpath', '/host']);
    try {
      await game.tapToStart();
      await game.waitForScene('HelloWorld');
      assert.ok(game.lines.some((line) => /^host: no Java VM .*running without the host$/.test(line)), 'the missing VM is logged');
      const title = await game.waitForDump(titleAtRest, 'the title screen at rest');
      await game.tapSprite(title.fields.playButton);
      const select = await game.waitForDump(
        (dump) => dump.scene === 'Level_Screen' && !dump.transition, 'the level select screen');
      await game.page.waitForTimeout(500);
      await assertLooksLikeGolden(game, 'level_select');

      await game.tapSprite(select.fields.categoryThumbnails[0]);
      await game.waitForScene('Level_1');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('plays a whole Level_1 by clicks to the level-complete panel, whose arrow leads back', async () => {
    const game = await GamePage.open(browser, site, kGoldenLevel1);
    try {
      await game.tapToStart();
      const board = await game.waitForBoard();
      assert.equal(board.scene, 'Level_1');
      const cards = board.fields.foodSprites.map((sprite) => [sprite.x, sprite.y]);
      assert.deepEqual(cards, kReadingOrder, '--random 0,0 reached the game through the page address');

      const panel = await game.playBoard(board);
      await assertLooksLikeGolden(game, 'level1_complete');

      await game.tapSprite(panel.fields.nextButton);
      await game.waitForScene('Level_Screen');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('takes Escape as the back key and pauses the sound while the page is hidden', async () => {
    const game = await GamePage.open(browser, site, ['--start-scene', 'Level_1']);
    try {
      await game.tapToStart();
      await game.waitForScene('Level_1');
      await game.waitForAudio((a) => a.level > 0.001, 'the music');

      await game.setHidden(true);
      await game.waitForAudio((a) => a.level === 0, 'silence while hidden');
      await game.setHidden(false);
      await game.waitForAudio((a) => a.level > 0.001, 'the music again');

      await game.page.keyboard.press('Escape');
      await game.waitForScene('Level_Screen');
      await game.page.keyboard.press('Escape');
      await game.waitForDump(titleAtRest, 'the title screen');

      // There the back key ends the game, as on a phone; the page says goodbye and falls silent.
      await game.page.keyboard.press('Escape');
      await game.page.waitForSelector('#again', { state: 'visible' });
      assert.match(await game.page.textContent('#message'), /Thanks for playing/);
      assert.equal((await game.audio()).state, 'closed');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('fills a phone screen without scrolling and takes each finger tap as one touch', async () => {
    const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const game = await GamePage.open(browser, site, ['--start-scene', 'Level_1', '--random', '0,0'], { device: phone });
    try {
      const frame = await game.page.locator('#canvas').boundingBox();
      assert.deepEqual([Math.round(frame.width), Math.round(frame.height)], [390, 693], 'the full width at 9:16');
      await game.page.touchscreen.tap(195, 800);
      const scrolled = await game.page.evaluate(() => [scrollX, scrollY, document.documentElement.scrollHeight]);
      assert.deepEqual(scrolled, [0, 0, 844], 'the page does not move');

      await game.page.tap('#start');
      await game.waitForBoard();
      const card = kReadingOrder[0];
      await game.touch(...card);
      const opened = await game.waitForDump((dump) => dump.fields.foodOpen.some((open) => open), 'a card turned');
      assert.deepEqual(opened.fields.foodOpen, [1, 0, 0, 0, 0, 0, 0, 0]);
      assert.equal(game.lines.filter((line) => line.startsWith('x==>')).length, 1, 'one touch ended');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('draws on a 2D canvas where there is no WebGL', async () => {
    const game = await GamePage.open(browser, site, [], { drawing: { webgl: false } });
    try {
      await game.tapToStart();
      await game.waitForDump(titleAtRest, 'the title screen at rest');
      await assertLooksLikeGolden(game, 'title');
      assert.equal(await game.drawingContext(), '2d');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('says so when the browser can draw neither with WebGL nor on a 2D canvas', async () => {
    const game = await GamePage.open(browser, site, [], { drawing: { webgl: false, canvas2d: false } });
    try {
      assert.match(await game.page.textContent('#message'), /cannot draw the game/);
      assert.equal(await game.page.isVisible('#start'), false);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
