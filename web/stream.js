// The pictures and the music that stream in behind the title. The page starts once the game, its
// sound effects and the title's own pictures are in (pictures-<N>x.data); every other picture of
// the pack then comes file by file from pictures-<N>x/ into the game's files, in the order a
// child reaches them: the level select, then the music (sounds/), the boards, the rest. A
// picture the game is waiting for (it asks before it changes screen, Module.pictureArriving)
// jumps the queue, and the page shows a loading bar over the screen until the wait is over.
// While a picture the child sees next (the first screen's, or one the game waits for) is still on
// the wire, nothing else starts: it has the whole connection.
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
  // The game paths of pictures with a smaller twin -> the twin's address (pictures-<N>x.json's
  // "transcoded").
  const twinOf = new Map();
  const arriving = new Set();
  // Of those arriving, the ones the child sees next, until their bytes are in.
  const urgent = new Set();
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
    if (arriving.size === 0) {
      const callbacks = whenComplete;
      whenComplete = [];
      callbacks.forEach((callback) => callback());
    }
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

  // Moves `paths` still queued to the front, in their order; with `asUrgent` they are urgent.
  function putFirst(paths, asUrgent = false) {
    const wanted = paths.filter((path) => queue.includes(path));
    queue = [...wanted, ...queue.filter((path) => !wanted.includes(path))];
    if (asUrgent) {
      wanted.forEach((path) => urgent.add(path));
    }
  }

  // The PNG of a twin, decoded off the streaming slot; a twin that cannot be decoded gives way
  // to the PNG, next in the queue.
  async function decode(path, bytes) {
    try {
      arrived(path, await pictureTwins.toPng(bytes));
    } catch (error) {
      console.log(`picture ${twinOf.get(path)}: cannot decode it (${error.message}), loading the PNG instead`);
      twinOf.delete(path);
      queue.unshift(path);
      if (waitedFor.has(path)) {
        urgent.add(path);
      }
      pump();
    }
  }

  // A picture with a smaller twin the browser decodes comes as that twin, made into the PNG the
  // game reads; its slot goes to the next download as soon as its bytes are in.
  async function fetchOne(path) {
    const twin = twinOf.get(path);
    const asTwin = twin !== undefined && (await pictureTwins.decodes);
    const bytes = await download(asTwin ? twin : addressOf.get(path));
    urgent.delete(path);
    if (asTwin) {
      decode(path, bytes);
    } else {
      arrived(path, bytes);
    }
  }

  function pump() {
    while (running < kParallel && queue.length > 0 && (urgent.size === 0 || urgent.has(queue[0]))) {
      const path = queue.shift();
      running += 1;
      fetchOne(path).finally(() => {
        running -= 1;
        pump();
      });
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
        twinOf.set(`${list.mount}/${file}`, `${from}/${twin}`);
      }
      const music = listed(sounds.folder, sounds.mount, sounds.files);
      queue = [...pictures, ...music].filter((path) => !inFiles(path));
      queue.forEach((path) => arriving.add(path));
      const [firstScreen, ...laterScreens] = firstScreens.map(firstPicturesOf);
      putFirst([...(firstScreen || []), ...music, ...laterScreens.flat()]);
      putFirst(firstScreen || [], true);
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
        putFirst([...waitedFor], true);
        reportWait();
        pump();
      }
      return true;
    },
    // Whether every picture `screen` draws first is in.
    screenIn(screen) {
      return firstPicturesOf(screen).every((path) => !arriving.has(path));
    },
    // Runs `callback` once every file is in (at once if none is coming).
    whenComplete(callback) {
      if (module && arriving.size === 0) {
        callback();
      } else {
        whenComplete.push(callback);
      }
    },
    get complete() {
      return module !== null && arriving.size === 0;
    },
  };
})();
