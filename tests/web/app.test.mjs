// The web build as an app on a phone: Chromium's own installability verdict, a whole level with
// the network off after one visit, a clean switch to a new build, the cover as one big start
// button and the screen kept awake during play. Needs build-web/site (scripts/web.sh build).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  cpSync, readdirSync, readFileSync, renameSync, statSync, utimesSync, writeFileSync,
} from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import {
  GamePage, assertLooksLikeGolden, browserFixture, repoRoot, siteDir, titleAtRest,
} from './support.mjs';

// Resolves once the page is served by an active service worker whose cache is complete.
function untilServedOffline(game) {
  return game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
}

// Notes, as window.ppInstalling, the worker the page's registration is installing, once there is
// one (within a minute).
function noteTheInstallingWorker(game) {
  return game.page.evaluate(async () => {
    const end = Date.now() + 60000;
    while (Date.now() < end) {
      const installing = (await navigator.serviceWorker.getRegistration())?.installing;
      if (installing) {
        window.ppInstalling = installing;
        return;
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    throw new Error('no worker installs');
  });
}

// Resolves once the worker noted by noteTheInstallingWorker has failed to install. A failed
// first install takes its registration with it, so only the worker itself tells.
function untilTheInstallFailed(game) {
  return game.page.waitForFunction(() => window.ppInstalling.state === 'redundant', null, { polling: 50 });
}

// What one device keeps of the built site: every file but the worker, the server's compressed
// twins and the pictures of other densities than its own; of a picture with a smaller twin
// (pictures-<N>x.json), the form its browser streams.
function filesOneDeviceKeeps(density, twins) {
  const { transcoded } = JSON.parse(readFileSync(path.join(siteDir, `pictures-${density}x.json`), 'utf8'));
  const notStreamed = new Set(Object.entries(transcoded).map(([png, twin]) => (twins ? png : twin))
    .map((file) => `pictures-${density}x/${file}`));
  return readdirSync(siteDir, { recursive: true })
    .filter((name) => statSync(path.join(siteDir, name)).isFile())
    .filter((name) => name !== 'sw.js' && !/\.(br|gz)$/.test(name) && !notStreamed.has(name))
    .filter((name) => !/^pictures-\d+x[./]/.test(name) || /^pictures-(\d+)x[./]/.exec(name)[1] === String(density))
    .sort();
}

// The caches of the page's origin, and the files in them below the site's address.
function cachedFiles(game, site) {
  return game.page.evaluate(async (root) => {
    const names = await caches.keys();
    const files = [];
    for (const name of names) {
      for (const request of await (await caches.open(name)).keys()) {
        files.push(request.url.startsWith(root) ? request.url.slice(root.length) : request.url);
      }
    }
    const worker = new URL(navigator.serviceWorker.controller.scriptURL);
    return {
      caches: names.length,
      files: files.sort(),
      density: worker.searchParams.get('density'),
      twins: worker.searchParams.has('twins'),
    };
  }, site.url);
}

// Walks from the title screen into Level_1 and finds every pair.
async function playLevel1FromTheTitle(game) {
  const title = await game.waitForDump(titleAtRest, 'the title screen at rest');
  await game.tapSprite(title.fields.playButton);
  const select = await game.waitForDump((dump) => dump.scene === 'Level_Screen' && !dump.transition, 'the level select screen');
  await game.tapSprite(select.fields.categoryThumbnails[0]);
  const board = await game.waitForBoard();
  assert.equal(board.scene, 'Level_1');
  await game.playBoard(board);
}

// A copy of the built site marked as build `name`, in the page (a meta tag) and in the wasm (a
// custom section), with its service worker made anew for it, uploaded at `uploaded`: the test
// server answers a browser's "changed since?" by the files' times, to the second.
function markedCopy(folder, name, uploaded) {
  const dir = path.join(folder, name);
  // Without the precompressed twins, which would still be the unmarked build's.
  cpSync(siteDir, dir, { recursive: true, filter: (source) => !/\.(br|gz)$/.test(source) });
  const page = path.join(dir, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<head>', `<head>\n<meta name="pp-build" content="${name}">`));
  const section = Buffer.concat([Buffer.from([8]), Buffer.from('pp-build'), Buffer.from(name)]);
  const wasm = path.join(dir, 'picture-pairs.wasm');
  assert.ok(section.length < 128, 'one byte of length');
  writeFileSync(wasm, Buffer.concat([readFileSync(wasm), Buffer.from([0, section.length]), section]));
  execFileSync('python3', [path.join(repoRoot, 'tools', 'precache.py'), dir, path.join(repoRoot, 'web', 'sw.js')]);
  for (const file of readdirSync(dir, { recursive: true })) {
    utimesSync(path.join(dir, file), uploaded, uploaded);
  }
  const id = /"id": "([0-9a-f]+)"/.exec(readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
  return { dir, id };
}

// Runs in the page: records the build marker of the wasm the game instantiates.
function recordTheWasmBuild() {
  const record = (module) => {
    const [section] = WebAssembly.Module.customSections(module, 'pp-build');
    window.ppWasmBuild = section ? new TextDecoder().decode(section) : null;
  };
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = async (...args) => {
    const result = await streaming(...args);
    record(result.module);
    return result;
  };
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...args) => {
    const result = await instantiate(...args);
    record(result.module ?? args[0]);
    return result;
  };
}

// The builds the page and its wasm belong to, once the page is loaded (it may reload on its way).
async function buildsRunning(page) {
  await page.waitForFunction(() => window.ppWasmBuild !== undefined && !document.querySelector('#start').hidden,
    null, { timeout: 60000 });
  return page.evaluate(() => ({
    page: document.querySelector('meta[name="pp-build"]').content,
    wasm: window.ppWasmBuild,
  }));
}

describe('the installable app', () => {
  // Cases that stop, move or replace the site serve it themselves.
  const fixture = browserFixture();

  it('is installable by Chromium\'s own check from a folder of the host, with a manifest it reads without errors', async () => {
    // Hosted in a folder below the server's root, as on a shared static host.
    const root = fixture.folder('pp-host-');
    cpSync(siteDir, path.join(root, 'games', 'pairs'), { recursive: true });
    const host = await fixture.serve({ dir: root });
    const site = { url: `${host.url}games/pairs/` };
    const profile = await fixture.profile();
    const game = await GamePage.visit(profile, site);
    await untilServedOffline(game);
    const devtools = await profile.newCDPSession(game.page);
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await devtools.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.equal(manifest.url, `${site.url}manifest.webmanifest`);
    const worker = await game.page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
    assert.equal(worker, site.url, 'the worker serves the folder only');
    assert.deepEqual(game.errors, []);
  });

  it('keeps exactly the files of one build for this device, and plays a whole Level_1 with the network off', async () => {
    const local = await fixture.serve();
    const profile = await fixture.profile();
    const first = await GamePage.visit(profile, local);
    await untilServedOffline(first);
    const kept = await cachedFiles(first, local);
    assert.deepEqual(kept.files, filesOneDeviceKeeps(kept.density, kept.twins), 'exactly one build for this device');
    assert.equal(kept.twins, true, 'Chromium decodes the twins');
    assert.equal(kept.caches, 1);
    await first.close();
    await local.stop();
    await profile.setOffline(true);

    // The golden pictures show a 576 × 1024 view.
    const game = await GamePage.visit(profile, local, ['--window', '576x1024']);
    await game.tapToStart();
    await game.waitForDump(titleAtRest, 'the title screen at rest');
    await assertLooksLikeGolden(game, 'title');
    await playLevel1FromTheTitle(game);
    // The home screen opens the manifest's start address, the site's folder itself.
    await game.page.goto(local.url);
    await game.page.waitForSelector('#start:visible');
    assert.deepEqual(game.errors, []);
  });

  it('says on the cover once the whole build is kept, after a first visit lost the network while the worker downloaded', async () => {
    const profile = await fixture.profile();
    // The worker's first download of the wasm is held, then fails as the network goes off.
    let holdTheWorker = true;
    let heldDownload;
    const workerDownloading = new Promise((resolve) => {
      heldDownload = resolve;
    });
    await profile.route('**/picture-pairs.wasm', (route) => {
      if (route.request().serviceWorker() && holdTheWorker) {
        holdTheWorker = false;
        heldDownload(route);
      } else {
        route.continue();
      }
    });
    // The golden pictures show a 576 × 1024 view.
    const game = await GamePage.visit(profile, fixture.site, ['--window', '576x1024']);
    const kept = game.page.locator('#kept');
    await game.page.evaluate(() => {
      window.ppSameVisit = true;
    });
    const download = await workerDownloading;
    await noteTheInstallingWorker(game);
    await profile.setOffline(true);
    await download.abort('internetdisconnected');
    await untilTheInstallFailed(game);
    assert.equal(await kept.isVisible(), false, 'nothing said while the build is not kept');

    await profile.setOffline(false);
    await kept.waitFor({ state: 'visible', timeout: 60000 });
    assert.equal(await kept.textContent(), 'Ready to play offline');
    assert.equal(await game.page.evaluate(() => window.ppSameVisit), true, 'no reload');
    assert.equal(await game.page.isVisible('#start'), true, 'no tap: the cover still waits for one');

    await profile.setOffline(true);
    await game.page.reload();
    await game.untilLoaded();
    await kept.waitFor({ state: 'visible' });
    await game.tapToStart();
    await game.waitForDump(titleAtRest, 'the title screen at rest');
    await assertLooksLikeGolden(game, 'title');
    await playLevel1FromTheTitle(game);
    assert.deepEqual(game.errors, []);
  });

  it('keeps the whole build when the network comes back before the interrupted worker has failed', async () => {
    const profile = await fixture.profile();
    // Every download of the worker's first install (its own script aside) is held, so that it is
    // still installing when the network is back, and fails only then.
    let holdTheWorker = true;
    const held = [];
    let heldOne;
    const workerDownloading = new Promise((resolve) => {
      heldOne = resolve;
    });
    await profile.route('**/*', (route) => {
      if (route.request().serviceWorker() && holdTheWorker && !/\/sw\.js\b/.test(route.request().url())) {
        held.push(route);
        heldOne();
      } else {
        route.continue();
      }
    });
    // The page's own listeners come after these: once one is told, so is the page.
    await profile.addInitScript(() => {
      window.ppNetworkEvents = [];
      for (const type of ['offline', 'online']) {
        addEventListener(type, () => window.ppNetworkEvents.push(type));
      }
    });
    const game = await GamePage.visit(profile, fixture.site);
    await workerDownloading;
    await noteTheInstallingWorker(game);
    await profile.setOffline(true);
    await game.page.waitForFunction(() => window.ppNetworkEvents.at(-1) === 'offline');
    await profile.setOffline(false);
    await game.page.waitForFunction(() => window.ppNetworkEvents.at(-1) === 'online');
    assert.notEqual(await game.page.evaluate(() => window.ppInstalling.state), 'redundant', 'still installing');
    holdTheWorker = false;
    await Promise.all(held.map((route) => route.abort('internetdisconnected')));
    await untilTheInstallFailed(game);

    await game.page.locator('#kept').waitFor({ state: 'visible', timeout: 60000 });
    assert.equal(await game.page.isVisible('#start'), true, 'no tap: the cover still waits for one');
    assert.deepEqual(game.errors, []);
  });

  it('keeps only the sharper pictures on a phone whose screen loads them', async () => {
    const phone = { viewport: { width: 393, height: 852 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const profile = await fixture.profile(phone);
    const game = await GamePage.visit(profile, fixture.site);
    await untilServedOffline(game);
    const kept = await cachedFiles(game, fixture.site);
    assert.equal(kept.density, '2');
    assert.deepEqual(kept.files, filesOneDeviceKeeps('2', kept.twins));
    assert.deepEqual(game.errors, []);
  });

  it('runs a new build whole on the next visit and drops the old build\'s cache', async () => {
    const folder = fixture.folder('pp-builds-');
    const profile = await fixture.profile();
    const now = Date.now() / 1000;
    const [a, b] = [markedCopy(folder, 'A', now - 60), markedCopy(folder, 'B', now)];
    await profile.addInitScript(recordTheWasmBuild);
    // The server serves the folder named live: a new build goes up by a rename, on the same
    // server and so the same address.
    const live = path.join(folder, 'live');
    renameSync(a.dir, live);
    const server = await fixture.serve({ dir: live });
    const first = await GamePage.visit(profile, server);
    await untilServedOffline(first);
    assert.deepEqual(await buildsRunning(first.page), { page: 'A', wasm: 'A' });
    await first.close();

    renameSync(live, a.dir);
    renameSync(b.dir, live);
    const game = new GamePage(await profile.newPage());
    await game.page.goto(server.url);
    // The visit starts in build A, which the page leaves for B as soon as all of B is cached.
    await game.page.waitForFunction(() => document.querySelector('meta[name="pp-build"]')?.content === 'B',
      null, { timeout: 60000 });
    assert.deepEqual(await buildsRunning(game.page), { page: 'B', wasm: 'B' });
    const kept = await game.page.evaluate(() => caches.keys());
    assert.deepEqual(kept, [`picture-pairs ${server.url} ${b.id}`], 'only build B is kept');
    const cached = await cachedFiles(game, server);
    assert.deepEqual(cached.files, filesOneDeviceKeeps(cached.density, cached.twins), 'all of build B for this device');
    assert.deepEqual(game.errors, []);
  });
});

// Runs in the page: a screen wake lock that counts the locks held.
function countWakeLocks() {
  window.ppWakeLocks = { requests: 0, held: 0 };
  const request = async (type) => {
    if (type !== 'screen') {
      throw new TypeError(`no ${type} wake lock`);
    }
    window.ppWakeLocks.requests += 1;
    window.ppWakeLocks.held += 1;
    const sentinel = new EventTarget();
    sentinel.released = false;
    sentinel.release = async () => {
      if (!sentinel.released) {
        sentinel.released = true;
        window.ppWakeLocks.held -= 1;
        sentinel.dispatchEvent(new Event('release'));
      }
    };
    return sentinel;
  };
  Object.defineProperty(navigator, 'wakeLock', { value: { request }, configurable: true });
}

// Runs in the page: the page believes it was started from the home screen.
function startedFromTheHomeScreen() {
  const matchMedia = window.matchMedia.bind(window);
  window.matchMedia = (query) => (/display-mode: standalone/.test(query)
    ? { matches: true, media: query, addEventListener() {}, removeEventListener() {} }
    : matchMedia(query));
}

describe('the cover and the screen', () => {
  const fixture = browserFixture({ browser: true });

  it('starts the game, with its sound, from a tap on the cover far from the button', async () => {
    const game = await fixture.open();
    const button = await game.page.locator('#start').boundingBox();
    const cover = await game.page.locator('#cover').boundingBox();
    const corner = { x: cover.x + 10, y: cover.y + cover.height - 10 };
    assert.ok(corner.y - (button.y + button.height) > cover.height / 4, 'far below the button');
    await game.page.mouse.click(corner.x, corner.y);
    await game.page.waitForSelector('#cover', { state: 'hidden' });
    await game.waitForDump(titleAtRest, 'the title screen at rest');
    await game.waitForAudio((a) => a.state === 'running' && a.level > 0.001, 'the music');
    assert.deepEqual(game.errors, []);
  });

  for (const { where, scripts, fullScreen } of [
    { where: 'from the home screen', scripts: [startedFromTheHomeScreen], fullScreen: 'HTML' },
    { where: 'in a browser tab', scripts: [], fullScreen: null },
  ]) {
    it(`goes full screen on the starting tap only when started ${where}`, async () => {
      const game = await fixture.open([], { scripts });
      await game.tapToStart();
      await game.waitForScene('HelloWorld');
      assert.equal(await game.page.evaluate(() => document.fullscreenElement?.tagName ?? null), fullScreen);
      assert.deepEqual(game.errors, []);
    });
  }

  it('keeps the screen awake while a board is in play, and not while the tab is hidden', async () => {
    const game = await fixture.open(['--start-scene', 'Level_1'], { scripts: [countWakeLocks] });
    const locks = () => game.page.evaluate(() => window.ppWakeLocks);
    const untilHeld = (held, what) => game.page.waitForFunction((n) => window.ppWakeLocks.held === n, held)
      .catch(async () => assert.fail(`${what}: ${JSON.stringify(await locks())}`));
    assert.deepEqual(await locks(), { requests: 0, held: 0 }, 'none on the cover');
    await game.tapToStart();
    await game.waitForBoard();
    await untilHeld(1, 'held during the board');
    await game.setHidden(true);
    await untilHeld(0, 'let go while hidden');
    await game.setHidden(false);
    await untilHeld(1, 'held again when shown');
    await game.page.keyboard.press('Escape');
    await game.waitForScene('Level_Screen');
    await untilHeld(0, 'let go on the level select screen');
    assert.equal((await locks()).requests, 2);
    assert.deepEqual(game.errors, []);
  });
});
