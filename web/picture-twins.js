// The page's side of picture-worker.js, which decodes a streamed picture's twin (AVIF colour,
// greyscale PNG alpha) into the PNG the game reads. Whether this browser can (`decodes`) is known once the worker has decoded
// a tiny twin of its own; a browser without workers or without AVIF streams the PNGs instead.
"use strict";

const pictureTwins = (() => {
  // A worker that has not answered by then is taken for one that never will.
  const kProbeSeconds = 5;
  let worker = null;
  let nextId = 0;
  const pending = new Map();

  function ask(message, transfer = []) {
    return new Promise((resolve, reject) => {
      if (!worker) {
        reject(new Error("no picture worker"));
        return;
      }
      const id = nextId;
      nextId += 1;
      pending.set(id, { resolve, reject });
      worker.postMessage({ id, ...message }, transfer);
    });
  }

  function answered({ data: { id, png, error } }) {
    const waiting = pending.get(id);
    pending.delete(id);
    if (!waiting) {
      return;
    }
    if (error === undefined) {
      waiting.resolve(new Uint8Array(png));
    } else {
      waiting.reject(new Error(error));
    }
  }

  // A worker that stops takes its decodes with it: their PNGs come instead.
  function stopped(event) {
    const message = (event && event.message) || "the picture worker stopped";
    if (worker) {
      worker.terminate();
      worker = null;
    }
    pending.forEach(({ reject }) => reject(new Error(message)));
    pending.clear();
  }

  function probe() {
    try {
      worker = new Worker("picture-worker.js");
    } catch (error) {
      return Promise.reject(error);
    }
    worker.onmessage = answered;
    worker.onerror = stopped;
    const late = new Promise((_, reject) => setTimeout(() => reject(new Error("the picture worker did not answer")), kProbeSeconds * 1000));
    return Promise.race([ask({ probe: true }), late]);
  }

  const decodes = typeof Worker === "undefined" ? Promise.resolve(false) : probe().then(() => true, (error) => {
    console.log(`pictures come as PNG: ${error.message}`);
    stopped();
    return false;
  });

  return {
    // Resolves to whether the twins can be decoded here.
    decodes,
    // The PNG of a twin: its AVIF `colour` and greyscale PNG `alpha` (none for an opaque
    // picture), each a Uint8Array of its own buffer, which goes to the worker.
    toPng(colour, alpha) {
      return ask({ colour, alpha }, [colour.buffer, ...(alpha ? [alpha.buffer] : [])]);
    },
  };
})();
