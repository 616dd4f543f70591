// The game's service worker: keeps exactly one build's files, so that the game starts and plays
// with no network after the first visit. tools/precache.py writes the build below (its id and
// each file's SHA-256) when the site is built. A new build is cached beside the old one and used
// only once every one of its files is there; the page decides when to switch (never during a
// game), and a page is served by one worker for its whole life, so it never mixes two builds.
"use strict";

const kBuild = PP_BUILD;

// Caches are shared by every copy of the game on this host: ours carry our scope in their name.
const kCachePrefix = `picture-pairs ${self.registration.scope} `;
const kCacheName = kCachePrefix + kBuild.id;

// The shared files plus one picture density: the one the page loads (sw.js?density=N), else
// the lowest there is. Of a picture that has a smaller twin, the form the page streams: the
// twin where the browser decodes it (&twins), else the PNG.
function filesOfThisDevice() {
  const asked = new URL(self.location.href).searchParams;
  const wanted = asked.get("density");
  const available = Object.keys(kBuild.densities).sort((a, b) => a - b);
  const density = available.includes(wanted) ? wanted : available[0];
  const pictures = { ...(density ? kBuild.densities[density] : {}) };
  for (const [png, twin] of Object.entries((density && kBuild.twins[density]) || {})) {
    delete pictures[asked.has("twins") ? png : twin];
  }
  return { ...kBuild.files, ...pictures };
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Fetches one file and keeps it only when it is this build's. The browser's own copy is
// revalidated first (the page has just downloaded it); a server half-way through an upload, or one
// that dates files only to the second, may still answer with another build's file, so a wrong one
// is fetched once more past every cache before the install gives up.
async function cacheFile(cache, path, sha256) {
  const url = new URL(path, self.location.href);
  if (await cache.match(url)) {
    return;
  }
  for (const mode of ["no-cache", "no-store"]) {
    const response = await fetch(url, { cache: mode });
    if (!response.ok) {
      throw new Error(`${path}: HTTP ${response.status}`);
    }
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", body)) === sha256) {
      // The body as the page will read it: the length lets its progress bar fill.
      const headers = {
        "Content-Type": response.headers.get("Content-Type") || "application/octet-stream",
        "Content-Length": String(body.byteLength),
      };
      await cache.put(url, new Response(body, { headers }));
      return;
    }
  }
  throw new Error(`${path} is not the file of build ${kBuild.id}`);
}

self.addEventListener("install", (event) => {
  // A failed file fails the install: the worker in use stays, and the next visit tries again,
  // keeping what already arrived.
  event.waitUntil(caches.open(kCacheName).then((cache) =>
    Promise.all(Object.entries(filesOfThisDevice()).map(([path, sha256]) => cacheFile(cache, path, sha256)))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== kCacheName) {
        await caches.delete(name);
      }
    }
    // The first visit's page is this build's: from now on it is served from here.
    await self.clients.claim();
  })());
});

// A page that has loaded everything and not yet started asks a waiting worker to take over,
// then reloads into its build.
self.addEventListener("message", (event) => {
  if (event.data === "switch-build") {
    self.skipWaiting();
  }
});

// The page at the scope's root or index.html, with any query (the game's command line).
function isThePage(url) {
  const page = new URL("index.html", self.registration.scope);
  return url.origin === page.origin && (url.pathname === page.pathname ||
      url.pathname === new URL(self.registration.scope).pathname);
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || !url.href.startsWith(self.registration.scope)) {
    return;
  }
  const key = event.request.mode === "navigate" && isThePage(url) ? new URL("index.html", self.registration.scope) : url;
  // Anything this build does not hold goes to the network as if there were no worker.
  event.respondWith(caches.open(kCacheName)
    .then((cache) => cache.match(key))
    .then((cached) => cached || fetch(event.request)));
});
