// Around the game's 3:4 frame the screen shows the current screen's backdrop, continued: on the
// cover and every screen of the game, phones upright and turned, at 1, 2 and 3 device pixels per
// CSS pixel; under a notch and a home bar too; fading with the game; the status bar's colour
// following it. Needs build-web/site (scripts/web.sh build).
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { browserFixture, titleAtRest } from './support.mjs';

const kUpright = { width: 393, height: 852 };
const kTurned = { width: 852, height: 393 };
const phone = (viewport, ratio) => ({ viewport, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
// The largest colour step (RGB distance) allowed across an edge of the frame, 4 CSS pixels
// either side, in its middle.
const kLargestJump = 10;

// The canvas's data-backdrop names what the surroundings show; settled once the fade is over.
async function surroundingsShow(page, ending) {
  await page.waitForFunction((end) => {
    const shown = document.getElementById('surroundings').dataset.backdrop || '';
    return shown.endsWith(end) && document.getElementById('veil').style.opacity === '0';
  }, ending);
}

// The colours of a screenshot of `page` at the CSS pixels `points` ([x, y] each), as [r, g, b].
async function screenshotColours(page, points) {
  const png = await page.screenshot();
  return page.evaluate(async ([base64, wanted]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const ratio = image.width / innerWidth;
    return wanted.map(([x, y]) => [...context.getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1).data.slice(0, 3)]);
  }, [png.toString('base64'), points]);
}

// The colour step across each edge of the frame that has surroundings beyond it (null where the
// frame meets the screen's edge), measured on a screenshot in the middle of that edge.
async function edgeJumps(page) {
  const { box, width, height } = await page.evaluate(() => {
    const rect = document.getElementById('frame').getBoundingClientRect();
    return { box: { left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom }, width: innerWidth, height: innerHeight };
  });
  const [x, y] = [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
  const d = 4;
  const edges = {
    top: box.top >= d ? [[x, box.top - d], [x, box.top + d]] : null,
    bottom: height - box.bottom >= d ? [[x, box.bottom - d], [x, box.bottom + d]] : null,
    left: box.left >= d ? [[box.left - d, y], [box.left + d, y]] : null,
    right: width - box.right >= d ? [[box.right - d, y], [box.right + d, y]] : null,
  };
  const measured = Object.entries(edges).filter(([, points]) => points);
  const colours = await screenshotColours(page, measured.flatMap(([, points]) => points));
  const jumps = Object.fromEntries(Object.keys(edges).map((edge) => [edge, null]));
  measured.forEach(([edge], i) => {
    const [p, q] = [colours[2 * i], colours[2 * i + 1]];
    jumps[edge] = Math.round(Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
  });
  return jumps;
}

const rgbOf = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

describe('the surroundings of the frame', () => {
  const fixture = browserFixture({ browser: true });

  // Cover, title and level select in one visit, each board in one of its own; each page is
  // closed as soon as it is measured.
  async function measureScreens(device) {
    const rows = [];
    const measure = async (screen, game) => rows.push({ screen, ...await edgeJumps(game.page) });
    const game = await fixture.open([], { device });
    try {
      await surroundingsShow(game.page, 'cover');
      await measure('cover', game);
      await game.tapToStart();
      const title = await game.waitForDump(titleAtRest, 'the title at rest');
      await surroundingsShow(game.page, '/main_bg.png');
      await measure('title', game);
      await game.touch(title.fields.playButton.x, title.fields.playButton.y);
      await game.waitForDump((dump) => dump.scene === 'Level_Screen' && !dump.transition, 'the level select');
      await surroundingsShow(game.page, '/bg.png');
      await measure('level select', game);
    } finally {
      await game.close();
    }
    for (const level of ['Level_1', 'Level_2', 'Level_3']) {
      const board = await fixture.open(['--start-scene', level, '--random', '0,0'], { device });
      try {
        await board.tapToStart();
        await board.waitForBoard();
        await surroundingsShow(board.page, '/L1_bg.png');
        await measure(level, board);
      } finally {
        await board.close();
      }
    }
    return rows;
  }

  for (const ratio of [1, 2, 3]) {
    it(`continue every screen's backdrop across the frame's edges at ratio ${ratio}, upright and turned`, async () => {
      const table = [];
      for (const [orientation, viewport] of [['upright', kUpright], ['turned', kTurned]]) {
        for (const row of await measureScreens(phone(viewport, ratio))) {
          table.push({ orientation, ratio, ...row });
        }
      }
      console.log(table.map((r) => `${r.orientation} x${r.ratio} ${r.screen}: ` +
          ['top', 'bottom', 'left', 'right'].filter((e) => r[e] !== null).map((e) => `${e} ${r[e]}`).join(', ')).join('\n'));
      for (const row of table) {
        const edges = ['top', 'bottom', 'left', 'right'].filter((edge) => row[edge] !== null);
        assert.equal(edges.length, 2, `${JSON.stringify(row)}: surroundings on two sides`);
        for (const edge of edges) {
          assert.ok(row[edge] <= kLargestJump, `${row.orientation} x${ratio} ${row.screen}, ${edge} edge: a step of ${row[edge]}`);
        }
      }
    });
  }

  it('dissolve a shape the frame\'s edge cuts through instead of ending it in a line', async () => {
    // A lilac sky with a white block across the picture's top edge, 60 of its 600 pixels wide,
    // shown as a screen's backdrop on an upright phone: above the frame the block goes on, its
    // sides growing soft, and fades into the sky.
    const game = await fixture.open([], { device: phone(kUpright, 2) });
    await surroundingsShow(game.page, 'cover');
    const seen = await game.page.evaluate(async () => {
      const [sky, cloud] = [[200, 180, 240], [255, 255, 255]];
      const picture = new OffscreenCanvas(600, 800);
      const painter = picture.getContext('2d');
      painter.fillStyle = `rgb(${sky})`;
      painter.fillRect(0, 0, 600, 800);
      painter.fillStyle = `rgb(${cloud})`;
      painter.fillRect(270, 0, 60, 120);
      const bytes = new Uint8Array(await (await picture.convertToBlob({ type: 'image/png' })).arrayBuffer());
      surroundings.backdropDrawn('/cut-cloud.png', 0, () => bytes);
      const canvas = document.getElementById('surroundings');
      while (canvas.dataset.backdrop !== '/cut-cloud.png') {
        await new Promise(requestAnimationFrame);
      }
      const ratio = canvas.width / innerWidth;
      const top = Math.round(document.getElementById('frame').getBoundingClientRect().top * ratio);
      const middle = canvas.width >> 1;
      const pixels = canvas.getContext('2d');
      // How white a pixel is, 0 for the sky and 1 for the block.
      const whiteness = (x, y) => {
        const [r, g, b] = pixels.getImageData(x, y, 1, 1).data;
        return [r, g, b].reduce((sum, c, i) => sum + (c - sky[i]) / (cloud[i] - sky[i]), 0) / 3;
      };
      // Up the block's middle, a CSS pixel at a time; across its left side 16 CSS pixels above.
      const up = [];
      for (let css = 1; css * ratio <= top; css += 1) {
        up.push(whiteness(middle, top - css * ratio));
      }
      const across = [];
      const side = middle - 30 * (canvas.width / 600);
      for (let css = -12; css <= 12; css += 1) {
        across.push(whiteness(Math.round(side + css * ratio), top - 16 * ratio));
      }
      return { up, across };
    });
    const steps = (values) => values.slice(1).map((v, i) => Math.abs(v - values[i]));
    const shown = (values) => values.map((v) => v.toFixed(2)).join(' ');
    assert.ok(seen.up[0] > 0.9, `the block goes on past the edge: ${shown(seen.up)}`);
    assert.ok(seen.up.at(-1) < 0.2, `and is gone at the screen's top: ${shown(seen.up)}`);
    assert.ok(Math.max(...steps(seen.up.slice(8))) < 0.1, `fading with no line across it: ${shown(seen.up)}`);
    assert.ok(Math.max(...steps(seen.across)) < 0.3, `its side soft 16 CSS px out: ${shown(seen.across)}`);
  });

  it('keep the frame clear of a notch and a home bar, with the backdrop going on under them', async () => {
    for (const [viewport, insets] of [
      [kUpright, { top: 47, bottom: 34, left: 0, right: 0 }],
      [kTurned, { top: 0, bottom: 21, left: 47, right: 47 }],
    ]) {
      const context = await fixture.browser.newContext({ ...phone(viewport, 2), reducedMotion: 'reduce' });
      try {
        const page = await context.newPage();
        const session = await context.newCDPSession(page);
        await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
        await page.goto(`${fixture.site.url}index.html`);
        await page.waitForSelector('#start:visible', { timeout: 60000 });
        await page.click('#start');
        await surroundingsShow(page, '/main_bg.png');
        const box = await page.locator('#frame').boundingBox();
        const where = `${viewport.width} × ${viewport.height} with ${JSON.stringify(insets)}`;
        assert.ok(box.y >= insets.top && box.y + box.height <= viewport.height - insets.bottom, `${where}: frame ${JSON.stringify(box)}`);
        assert.ok(box.x >= insets.left && box.x + box.width <= viewport.width - insets.right, `${where}: frame ${JSON.stringify(box)}`);
        // As large as the safe area allows, 3:4.
        const room = { width: viewport.width - insets.left - insets.right, height: viewport.height - insets.top - insets.bottom };
        assert.ok(Math.abs(box.width / box.height - 0.75) < 0.01, `${where}: frame ${JSON.stringify(box)}`);
        assert.ok(box.width >= room.width - 4 || box.height >= room.height - 4, `${where}: frame ${JSON.stringify(box)}`);
        // Under the notch and the home bar: the sky above, the grass below, not black. The
        // screen's corners lie outside the frame both ways up; its middle does not in landscape.
        const [w, h] = [viewport.width, viewport.height];
        const [skyLeft, grassLeft, skyRight, grassRight] = await screenshotColours(page, [[2, 2], [2, h - 2], [w - 2, 2], [w - 2, h - 2]]);
        for (const [r, g, b] of [skyLeft, grassLeft, skyRight, grassRight]) {
          assert.ok(r + g + b > 300, `${where}: surroundings ${[r, g, b]}`);
        }
        for (const sky of [skyLeft, skyRight]) {
          assert.ok(sky[2] > sky[1] && sky[2] > sky[0], `${where}: the sky is blue: ${sky}`);
        }
        for (const grass of [grassLeft, grassRight]) {
          assert.ok(grass[1] > grass[0] && grass[1] > grass[2], `${where}: the grass is green: ${grass}`);
        }
      } finally {
        await context.close();
      }
    }
  });

  it('fade with the game and give the status bar the colour at the top of the screen', async () => {
    const game = await fixture.open([], { device: phone(kUpright, 1) });
    const themeColour = () => game.page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
    await surroundingsShow(game.page, 'cover');
    const cover = rgbOf(await themeColour());
    assert.ok(Math.hypot(...cover.map((c, i) => c - [0x5c, 0xc8, 0xff][i])) <= 3, `the cover's top colour: ${cover}`);
    await game.tapToStart();
    const title = await game.waitForDump(titleAtRest, 'the title at rest');
    await surroundingsShow(game.page, '/main_bg.png');
    const sky = await themeColour();
    // Every animation frame from the tap to the level select: how dark the surroundings were.
    await game.page.evaluate(() => {
      window.veilSeen = [];
      const veil = document.getElementById('veil');
      const sample = () => {
        window.veilSeen.push([Number(veil.style.opacity), document.getElementById('surroundings').dataset.backdrop]);
        requestAnimationFrame(sample);
      };
      requestAnimationFrame(sample);
    });
    await game.touch(title.fields.playButton.x, title.fields.playButton.y);
    await game.waitForDump((dump) => dump.scene === 'Level_Screen' && !dump.transition, 'the level select');
    await surroundingsShow(game.page, '/bg.png');
    const seen = await game.page.evaluate(() => window.veilSeen);
    const darkest = Math.max(...seen.map(([opacity]) => opacity));
    assert.ok(darkest > 0.9, `the surroundings went dark with the game: at most ${darkest}`);
    // Once the game is past its black, the title's backdrop shows only under the black: the
    // surroundings stay dark while the level select's is still decoding, however long that takes.
    const peak = seen.findIndex(([opacity]) => opacity === darkest);
    const swapped = seen.findIndex(([, shown]) => shown.endsWith('/bg.png'));
    const oldInLight = seen.slice(peak).filter(([opacity, shown]) => shown.endsWith('/main_bg.png') && opacity <= 0.9);
    assert.ok(swapped > peak && oldInLight.length === 0, `the backdrop changed under the black: ${JSON.stringify(seen.slice(peak, swapped + 2))}`);
    const lilac = await themeColour();
    assert.notEqual(lilac, sky, 'the status bar follows the screen');
    const [r, g, b] = rgbOf(lilac);
    assert.ok(b > g && r > g, `the level select's lilac sky: ${lilac}`);
  });
});
