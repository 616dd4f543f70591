// The page's side of the service worker (sw.js), which keeps one build's files so that the game
// plays with no network after the first visit. A newer build, once all of it is cached, takes
// over only while no game runs: when this page has everything it needs and the child has not
// tapped yet, or when the page reloads for another game. The page then reloads into it whole.
// Once a worker holding this page's whole build serves it, the page is told, so that it can say
// the game now plays offline.
"use strict";

const offlineBuild = (() => {
  let registration = null;
  let loaded = false;
  let started = false;
  let switching = false;
  let workerUrl = null;
  // The worker this page asked for; whether it serves the page; what to call once it does.
  let keptUrl = null;
  let kept = false;
  let onKept = () => {};

  // Whether a newer build took over (the page is about to reload into it).
  function switchIfWaiting() {
    const waiting = registration && registration.waiting;
    // An uncontrolled page came from the network: nothing older is in its way.
    if (!waiting || !navigator.serviceWorker.controller || !loaded || started || switching) {
      return switching;
    }
    switching = true;
    navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
    waiting.postMessage("switch-build");
    return true;
  }

  function untilInstalled(worker) {
    worker.addEventListener("statechange", () => {
      if (worker.state === "installed") {
        switchIfWaiting();
      }
    });
  }

  // A worker serves a page only once it holds every file it keeps: the one this page asked for
  // keeps this build's shared files and this device's pictures.
  function tellIfKept() {
    const controller = navigator.serviceWorker.controller;
    if (!kept && controller && controller.scriptURL === keptUrl) {
      kept = true;
      onKept();
    }
  }

  function watch(found) {
    // The visit itself may have found the new build before this page asked.
    if (found.installing) {
      untilInstalled(found.installing);
    }
    if (!registration) {
      found.addEventListener("updatefound", () => untilInstalled(found.installing));
    }
    registration = found;
    tellIfKept();
    switchIfWaiting();
  }

  // Once the page has its files, so that the worker finds them in the browser's cache instead of
  // downloading them a second time.
  function registerWhenLoaded() {
    // Browsers offer service workers to secure origins only (https, localhost).
    if (!workerUrl || !loaded || !("serviceWorker" in navigator)) {
      return;
    }
    keptUrl = new URL(workerUrl, location.href).href;
    navigator.serviceWorker.addEventListener("controllerchange", tellIfKept);
    // A first visit that lost the network before the worker had the whole build tries again
    // when the network is back, without a reload. A worker still installing then may yet fail
    // for a file the network took, and registering again would only join its install: the
    // new try waits for that one to fail.
    addEventListener("online", () => {
      const installing = registration && registration.installing;
      if (kept) {
        return;
      }
      if (!installing) {
        registerWorker();
        return;
      }
      installing.addEventListener("statechange", () => {
        if (installing.state === "redundant" && !kept) {
          registerWorker();
        }
      });
    });
    registerWorker();
    workerUrl = null;
  }

  function registerWorker() {
    navigator.serviceWorker.register(keptUrl).then(watch, (error) => {
      console.log(`The game will not play offline: ${error.message}`);
    });
  }

  return {
    // `url` names the picture density the page loads (sw.js?density=2).
    register(url) {
      workerUrl = url;
      registerWhenLoaded();
    },
    // Every file of this page's build has arrived: the worker may keep them, and a waiting build
    // may take over now.
    pageLoaded() {
      loaded = true;
      registerWhenLoaded();
      switchIfWaiting();
    },
    // `told` is called once, when this page's whole build is kept on this device.
    whenKept(told) {
      onKept = told;
      if (kept) {
        told();
      }
    },
    gameStarted() {
      started = true;
    },
    get switching() {
      return switching;
    },
    // A new game: in the newest build there is.
    reload() {
      started = false;
      if (!switchIfWaiting()) {
        location.reload();
      }
    },
  };
})();
