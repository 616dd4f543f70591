// The web build in Debian's chromium: loading, drawing, taps, a whole level, sound and the
// page's lifecycle. Needs build-web/site (scripts/web.sh build).
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  assertLooksLikeGolden, browserFixture, gridDifference, kSameScreen, pictureOf, titleAtRest,
} from './support.mjs';

// Level_1 with --random 0,0 lays its cards in reading order (layout 1), in design units of a 3:4
// view. Pair p is cards p and p + 4.
const kReadingOrder = [
  [160, 743], [610, 743], [310, 585], [460, 585],
  [310, 427], [460, 427], [160, 270], [610, 270],
];
// The desktop's golden screenshots show a 576 × 1024 view, where x is design x times 0.75.
const kNineBySixteen = ['--window', '576x1024'];
const kReadingOrderNineBySixteen = kReadingOrder.map(([x, y]) => [x * 0.75, y]);
const kGoldenLevel1 = [...kNineBySixteen, '--start-scene', 'Level_1', '--random', '0,0', '--flags', 'VEGETABLE=1'];

describe('the web build', () => {
  const fixture = browserFixture({ browser: true });

  it('loads without console errors, draws the title screen and plays sound after the first tap', async () => {
    const game = await fixture.open(kNineBySixteen);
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
  });

  it('says on the page why it refuses a command line, and offers the game without it', async () => {
    const refusals = [
      [['--bogus', 'on'], 'unknown option --bogus'],
      [['--start-scene', 'Level_9'], "unknown scene 'Level_9'"],
      [['--script', '/missing.txt'], 'cannot read script /missing.txt: no such file'],
      // It would ask for each script line in a dialog box.
      [['--headless'], '--headless does not run in a browser'],
      // The options that mean nothing in a page: a picture file, its size, a terminal's text.
      [['--screenshot', '/tmp/x.png'], '--screenshot does not run in a browser: its picture would be a file'],
      [['--frame-size', '400x300'], '--frame-size does not run in a browser'],
      [['--help'], '--help does not run in a browser: it prints to a terminal'],
      // The page's own pack is the only one it has.
      [['--assets', '/elsewhere'], 'cannot use the asset pack /elsewhere: no such folder'],
    ];
    for (const [args, reason] of refusals) {
      const game = await fixture.open(args);
      let dialogs = 0;
      game.page.on('dialog', (dialog) => {
        dialogs += 1;
        dialog.dismiss();
      });
      await game.page.click('#start');
      await game.page.waitForSelector('#message:visible');
      const message = await game.page.textContent('#message');
      assert.ok(message.includes(reason), `${args.join(' ')}: "${message}"`);
      assert.ok(await game.page.isVisible('#again'), 'a way back to the plain game');
      assert.equal(dialogs, 0, 'no dialog box');
      await game.page.click('#again', { force: true });  // it bobs, so it is never still
      await game.page.waitForSelector('#start:visible', { timeout: 60000 });
      assert.equal(new URL(game.page.url()).search, '', 'the page without its command line');
      await game.close();
    }
  });

  it('goes from the play button to the level select screen and from its middle picture into a level, without a Java host', async () => {
    // The browser has no Java VM: asked for one, the game says so and plays on.
    const game = await fixture.open([...kNineBySixteen, '--host-classpath', '/host']);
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
  });

  it('plays a whole Level_1 by clicks to the level-complete panel, whose arrow leads back', async () => {
    const game = await fixture.open(kGoldenLevel1);
    await game.tapToStart();
    const board = await game.waitForBoard();
    assert.equal(board.scene, 'Level_1');
    const cards = board.fields.foodSprites.map((sprite) => [sprite.x, sprite.y]);
    assert.deepEqual(cards, kReadingOrderNineBySixteen, '--random 0,0 reached the game through the page address');

    const panel = await game.playBoard(board);
    await assertLooksLikeGolden(game, 'level1_complete');

    await game.tapSprite(panel.fields.nextButton);
    await game.waitForScene('Level_Screen');
    assert.deepEqual(game.errors, []);
  });

  it('takes Escape as the back key and pauses the sound while the page is hidden', async () => {
    const game = await fixture.open(['--start-scene', 'Level_1']);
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
  });

  // The canvas's CSS box and its backing store, with the page's and the device's sizes.
  const canvasSizes = (game) => game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {
      css: [box.width, box.height], store: [canvas.width, canvas.height], ratio: devicePixelRatio,
      left: box.left, top: box.top, scroll: [scrollX, scrollY, document.documentElement.scrollHeight],
    };
  });

  const phone = { viewport: { width: 393, height: 852 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const screens = [
    // [screen, device, CSS size, backing store, picture density (from 1.5 pixels per design unit)]
    ['a phone at ratio 3', phone, [393, 524], [1179, 1572], 2],
    ['the phone turned', { ...phone, viewport: { width: 852, height: 393 } }, [294, 392], [882, 1176], 1],
    ['a laptop', { viewport: { width: 1366, height: 768 } }, [576, 768], [576, 768], 1],
    ['a tablet at ratio 2, capped at 2048 high', { viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      [1023, 1364], [1536, 2048], 2],
  ];
  for (const [screen, device, css, store, density] of screens) {
    it(`shows the game 3:4 and as large as fits, at the screen's own sharpness, on ${screen}`, async () => {
      const game = await fixture.open([], { device });
      await game.tapToStart();
      await game.waitForDump(titleAtRest, 'the title screen at rest');
      const sizes = await canvasSizes(game);
      assert.deepEqual(sizes.css, css);
      assert.deepEqual(sizes.store, store);
      assert.deepEqual(game.dump.fields.visibleSize, [768, 1024], 'the game sees a 3:4 frame');
      assert.equal(game.dump.fields.designScaleX, 1);
      assert.equal(game.dump.fields.playButton.sx, game.dump.fields.playButton.sy, 'round stays round');
      const packages = game.requests.filter((name) => name.startsWith('pictures-'));
      for (const title of [`pictures-${density}x.js`, `pictures-${density}x.data`]) {
        assert.ok(packages.includes(title), `the title's pictures: ${title}`);
      }
      assert.deepEqual(packages.filter((name) => !name.startsWith(`pictures-${density}x`)), [], 'one pack of pictures');
      assert.deepEqual(game.lines.filter((line) => line.includes('picture')), [], 'every picture found in it');
      assert.deepEqual(game.errors, []);
    });
  }

  it('continues the backdrop beside the frame on a wide screen', async () => {
    const game = await fixture.open([], { device: screens[2][1] });
    await game.tapToStart();
    await game.waitForDump(titleAtRest, 'the title screen at rest');
    await game.page.waitForFunction(() => (document.getElementById('surroundings').dataset.backdrop || '').endsWith('/main_bg.png'));
    const { left } = await canvasSizes(game);
    const side = await pictureOf(game.page, await game.page.screenshot({ clip: { x: 0, y: 0, width: left, height: 768 } }));
    const drawn = await game.canvasPicture();
    // Row by row, the strip beside the frame has the colour most of the frame's row has.
    const rowColour = (picture, row) => [0, 1, 2].map((c) => {
      const values = Array.from({ length: 18 }, (_, column) => picture.grid[4 * (row * 18 + column) + c]);
      return values.sort((a, b) => a - b)[9];
    });
    for (const row of [1, 8, 16, 24, 30]) {
      const [a, b] = [rowColour(side, row), rowColour(drawn, row)];
      const difference = Math.max(...a.map((value, c) => Math.abs(value - b[c])));
      assert.ok(difference < 24, `row ${row}: beside ${a}, in the frame ${b}`);
    }
  });

  it('with --window keeps the frame of that shape, and with ?fill the whole window', async () => {
    const laptop = screens[2][1];
    const narrow = await fixture.open(kNineBySixteen, { device: laptop });
    assert.deepEqual((await canvasSizes(narrow)).css, [432, 768]);
    const filled = await fixture.open([], { device: laptop, page: 'fill' });
    assert.deepEqual((await canvasSizes(filled)).css, [1366, 768]);
  });

  it('takes a finger at the corners of the cards for those cards, before and after the phone turns, without scrolling', async () => {
    const game = await fixture.open(['--start-scene', 'Level_1', '--random', '0,0'], { device: phone });
    await game.page.touchscreen.tap(195, 800);
    assert.deepEqual((await canvasSizes(game)).scroll, [0, 0, 852], 'the page does not move');
    await game.page.tap('#start');
    const board = await game.waitForBoard();
    assert.deepEqual(board.fields.foodSprites.map((sprite) => [sprite.x, sprite.y]), kReadingOrder);
    // Six design units inside each corner of a card's picture: more than the page's rounding
    // of a touch to whole CSS pixels (2.6 units once turned).
    const corner = (card, [dx, dy]) => {
      const sprite = board.fields.foodSprites[card];
      return [sprite.x + dx * (sprite.w / 2 - 6), sprite.y + dy * (sprite.h / 2 - 6)];
    };
    const turns = [
      // [first card, its corner, second card (its pair), its corner]
      [0, [-1, 1], 4, [1, -1]],
      [1, [1, 1], 5, [-1, -1]],
    ];
    for (const [p, [first, firstCorner, second, secondCorner]] of turns.entries()) {
      if (p === 1) {
        await game.page.setViewportSize({ width: 852, height: 393 });
        await game.page.waitForFunction(() => document.getElementById('canvas').height === 1176);
      }
      await game.touch(...corner(first, firstCorner));
      await game.waitForDump((dump) => dump.fields.foodOpen[first] === 1, `card ${first} turned`);
      await game.touch(...corner(second, secondCorner));
      // Only the right second card makes the pair.
      await game.waitForDump((dump) => dump.fields.pairActive[first] === 0, `pair ${first} found`);
    }
    assert.equal(game.lines.filter((line) => line.startsWith('x==>')).length, 4, 'one touch ended per tap');
    assert.deepEqual(game.errors, []);
  });

  it('draws on a 2D canvas where there is no WebGL', async () => {
    const game = await fixture.open(kNineBySixteen, { drawing: { webgl: false } });
    await game.tapToStart();
    await game.waitForDump(titleAtRest, 'the title screen at rest');
    await assertLooksLikeGolden(game, 'title');
    assert.equal(await game.drawingContext(), '2d');
    assert.deepEqual(game.errors, []);
  });

  it('says so when the browser can draw neither with WebGL nor on a 2D canvas', async () => {
    const game = await fixture.open([], { drawing: { webgl: false, canvas2d: false } });
    assert.match(await game.page.textContent('#message'), /cannot draw the game/);
    assert.equal(await game.page.isVisible('#start'), false);
    assert.deepEqual(game.errors, []);
  });
});
