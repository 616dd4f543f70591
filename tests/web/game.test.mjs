// The web build in Debian's chromium: loading, drawing, taps, a whole level, sound and the
// page's lifecycle. Needs build-web/site (scripts/web.sh build).
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { GamePage, gridDifference, launchChromium, serveSite } from './support.mjs';

// Level_1 with --random 0,0 lays its cards in reading order (layout 1); x follows the 576-wide
// view (design x times 0.75). Pair p is cards p and p + 4.
const kReadingOrder = [
  [160, 743], [610, 743], [310, 585], [460, 585],
  [310, 427], [460, 427], [160, 270], [610, 270],
].map(([x, y]) => [x * 0.75, y]);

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
      const title = await game.waitForDump(
        (dump) => dump.scene === 'HelloWorld' && dump.fields.playButton?.y === 162,
        'the title screen at rest');
      assert.equal(title.fields.titleSprite.y, 618);
      assert.equal(title.fields.playButton.x, 288, 'centred in the 576-wide view');

      const audio = await game.waitForAudio((a) => a.state === 'running' && a.level > 0.001, 'the music');
      assert.ok(audio.blocks > 0);

      const drawn = await game.canvasPicture();
      assert.deepEqual([drawn.width, drawn.height], [576, 1024]);
      assert.ok(drawn.spread > 20, `the title screen is not blank (spread ${drawn.spread})`);
      assert.ok(gridDifference(drawn, cover) > 20, 'the game replaced the cover');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('goes from the play button to the level select screen and from its middle picture into a level', async () => {
    const game = await GamePage.open(browser, site);
    try {
      await game.tapToStart();
      const title = await game.waitForDump(
        (dump) => dump.scene === 'HelloWorld' && dump.fields.playButton?.y === 162, 'the title screen at rest');
      const titlePicture = await game.canvasPicture();

      await game.tapSprite(title.fields.playButton);
      const select = await game.waitForDump(
        (dump) => dump.scene === 'Level_Screen' && !dump.fading, 'the level select screen');
      const selectPicture = await game.canvasPicture();
      assert.ok(gridDifference(selectPicture, titlePicture) > 10, 'the level select screen is drawn');

      await game.tapSprite(select.fields.categoryThumbnails[0]);
      await game.waitForScene('Level_1');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('plays a whole Level_1 by clicks to the level-complete panel, whose arrow leads back', async () => {
    const game = await GamePage.open(browser, site, ['--start-scene', 'Level_1', '--random', '0,0']);
    try {
      await game.tapToStart();
      const board = await game.waitForDump(
        (dump) => dump.scene === 'Level_1' && dump.fields.boxSprites?.[0]?.opacity === 255, 'the board');
      const cards = board.fields.foodSprites.map((sprite) => [sprite.x, sprite.y]);
      assert.deepEqual(cards, kReadingOrder, '--random 0,0 reached the game through the page address');

      const pairs = cards.length / 2;
      for (let p = 0; p < pairs; p += 1) {
        await game.tap(...cards[p]);
        await game.tap(...cards[p + pairs]);
        await game.waitForDump((dump) => dump.fields.pairActive[p] === 0, `pair ${p} found`);
      }
      const panel = await game.waitForDump(
        (dump) => dump.fields.popupPanel.visible && dump.fields.nextButton.y === 450 &&
          dump.fields.levelCompleteSprite.y === 512,
        'the level-complete panel at rest');
      assert.deepEqual(panel.fields.pairActive, [0, 0, 0, 0]);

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
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
