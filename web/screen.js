// The phone's screen while the game runs: full screen when it was started from the home screen,
// and kept awake while a board is in play (a child looking for a card does not touch the screen
// for a while). The browser drops the wake lock when the tab hides; it is taken again when the
// tab shows, and let go when the board closes or the game ends.
"use strict";

const playScreen = (() => {
  let boardInPlay = false;
  let ended = false;
  let lock = null;
  let requesting = false;

  function startedFromHomeScreen() {
    return navigator.standalone === true ||
        matchMedia("(display-mode: standalone), (display-mode: minimal-ui)").matches;
  }

  function keepAwakeAsNeeded() {
    const wanted = boardInPlay && !ended && !document.hidden;
    if (wanted && !lock && !requesting && navigator.wakeLock) {
      requesting = true;
      navigator.wakeLock.request("screen").then((sentinel) => {
        requesting = false;
        lock = sentinel;
        sentinel.addEventListener("release", () => {
          if (lock === sentinel) {
            lock = null;
          }
        });
        keepAwakeAsNeeded();
      }, (error) => {
        requesting = false;
        console.log(`The screen may dim during play: ${error.name}`);
      });
    } else if (!wanted && lock) {
      const held = lock;
      lock = null;
      held.release();
    }
  }

  document.addEventListener("visibilitychange", keepAwakeAsNeeded);

  return {
    // Inside the tap that starts the game, where browsers allow full screen.
    enterFullScreen() {
      const page = document.documentElement;
      if (!startedFromHomeScreen() || !document.fullscreenEnabled || document.fullscreenElement) {
        return;
      }
      page.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("portrait"))
        .catch((error) => console.log(`The game stays in its window: ${error.message}`));
    },
    sceneChanged(name) {
      boardInPlay = /^Level_\d+$/.test(name);
      keepAwakeAsNeeded();
    },
    gameEnded() {
      ended = true;
      keepAwakeAsNeeded();
    },
  };
})();
