// The pictures and the music that stream in behind the title. The page starts once the game, its
// sound effects and the title's own pictures are in (pictures-<N>x.data); every other picture of
// the pack then comes file by file from pictures-<N>x/ into the game's files, in the order a
// child reaches them: the level select, then the music (sounds/), the boards, the rest. A
// picture the game is waiting for (it asks before it changes screen, Module.pictureArriving)
// jumps the queue, and the page shows a loading bar over the screen until the wait is over.
// Music asked for early starts by itself once it is in (the game asks Module.fileArriving).
"use strict";

const pictureStream = (() => {
  // The browser keeps six connections to a host: all of them, with nothing else to load.
  const kParallel = 6;
  const kRetrySeconds = 2;
  let module = null;
  let pictureMount = "";
  // Relative game paths ("assets/2x/bg.png") still to come, in the order they are fetched.
  let queue = [];
  // Where each of them is fetched from ("pictures-2x/bg.png").
  const addressOf = new Map();
  // The game paths of pictures with a smaller twin -> the addresses of the twin's files
  // (pictures-<N>x.json's "transcoded": its colour, then its alpha if it has any).
  const twinOf = new Map();
  const arriving = new Set();
  const waitedFor = new Set();
  let waitedTotal = 0;
  let running = 0;
  let onWaitChange = () => {};
  let whenComplete = [];

  // The game paths of `files` mounted at `mount`, each noted with its address in `folder`.
  function listed(folder, mount, files) {
    return files.map((file) => {
      const path = `${mount}/${file}`;
      addressOf.set(path, `${folder}/${file}`);
      return path;
    });
  }

  // The game's "./assets/x.png" or "/assets/x.png" as "assets/x.png".
  function relativePath(path) {
    return path.replace(/^\.?\//, "");
  }

  function inFiles(path) {
    return module.FS.analyzePath("/" + path).exists;
  }

  function reportWait() {
    onWaitChange(waitedFor.size > 0, waitedTotal ? 1 - waitedFor.size / waitedTotal : 1);
  }

  function arrived(path, bytes) {
    // One synchronous write between two frames: the game never sees half a picture.
    module.FS.mkdirTree("/" + path.slice(0, path.lastIndexOf("/")));
    module.FS.writeFile("/" + path, bytes);
    arriving.delete(path);
    if (waitedFor.delete(path) && waitedFor.size === 0) {
      waitedTotal = 0;
    }
    reportWait();
  }

  async function download(url) {
    for (;;) {
      try {
        const response = await fetch(url);
        if (response.ok) {
          return new Uint8Array(await response.arrayBuffer());
        }
        console.log(`${url}: HTTP ${response.status}, trying again`);
      } catch (error) {
        console.log(`${url}: ${error.message}, trying again`);
      }
      await new Promise((resolve) => setTimeout(resolve, kRetrySeconds * 1000));
    }
  }

  // A picture with a smaller twin the browser decodes comes as that twin, made into the PNG
  // the game reads; a twin that cannot be decoded gives way to the PNG.
  async function fetchOne(path) {
    const urls = twinOf.get(path);
    if (urls && (await pictureTwins.decodes)) {
      const parts = await Promise.all(urls.map(download));
      const png = await pictureTwins.toPng(...parts).catch((error) => {
        console.log(`picture ${urls[0]}: cannot decode it (${error.message}), loading the PNG instead`);
      });
      if (png) {
        arrived(path, png);
        return;
      }
    }
    arrived(path, await download(addressOf.get(path)));
  }

  function pump() {
    while (running < kParallel && queue.length > 0) {
      const path = queue.shift();
      running += 1;
      fetchOne(path).finally(() => {
        running -= 1;
        pump();
      });
    }
    if (running === 0 && queue.length === 0 && arriving.size === 0) {
      const callbacks = whenComplete;
      whenComplete = [];
      callbacks.forEach((callback) => callback());
    }
  }

  // What the game declares a screen draws first (its catalogue, through the game's bridge), as
  // game paths.
  function firstPicturesOf(screen) {
    let names = [];
    module.takeFirstPictures = (text) => {
      names = text.split("\n").filter((name) => name !== "");
    };
    try {
      module.ccall("pp_first_pictures", null, ["string"], [screen]);
    } catch (error) {
      console.log(`no list of first pictures: ${error.message}`);
    }
    return names.map((name) => `${pictureMount}/${name}`);
  }

  // Moves `paths` still queued to the front, in their order.
  function putFirst(paths) {
    const wanted = paths.filter((path) => queue.includes(path));
    queue = [...wanted, ...queue.filter((path) => !wanted.includes(path))];
  }

  return {
    // Starts streaming: `list` is pictures-<N>x.json ({ mount, pictures, transcoded }), fetched from
    // `from` (pictures-<N>x); `firstScreens` are the screens a child reaches first, in order;
    // `sounds` is sounds.json ({ folder, mount, files }), which come after the first screen's
    // pictures: the child hears nothing before the first tap, and sees that screen first.
    start(gameModule, from, list, firstScreens, waitChanged, sounds) {
      module = gameModule;
      pictureMount = list.mount;
      onWaitChange = waitChanged;
      const pictures = listed(from, list.mount, list.pictures);
      for (const [file, twin] of Object.entries(list.transcoded || {})) {
        twinOf.set(`${list.mount}/${file}`, twin.map((name) => `${from}/${name}`));
      }
      const music = listed(sounds.folder, sounds.mount, sounds.files);
      queue = [...pictures, ...music].filter((path) => !inFiles(path));
      queue.forEach((path) => arriving.add(path));
      const [firstScreen, ...laterScreens] = firstScreens.map(firstPicturesOf);
      putFirst([...(firstScreen || []), ...music, ...laterScreens.flat()]);
      module.pictureArriving = (path) => this.isArriving(path);
      module.fileArriving = (path) => arriving.has(relativePath(path));
      pump();
    },
    // Asked by the game before it changes screen: whether `path` is still to come. If so the
    // game waits for it, so it comes next.
    isArriving(path) {
      const relative = relativePath(path);
      if (!arriving.has(relative)) {
        return false;
      }
      if (!waitedFor.has(relative)) {
        waitedFor.add(relative);
        waitedTotal += 1;
        putFirst([...waitedFor]);
        reportWait();
      }
      return true;
    },
    // Whether every picture `screen` draws first is in.
    screenIn(screen) {
      return firstPicturesOf(screen).every((path) => !arriving.has(path));
    },
    // Runs `callback` once every file is in (at once if none is coming).
    whenComplete(callback) {
      whenComplete.push(callback);
      if (module) {
        pump();
      }
    },
    get complete() {
      return module !== null && arriving.size === 0;
    },
  };
})();
