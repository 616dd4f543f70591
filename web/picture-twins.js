// The page's side of picture-worker.js, which decodes a streamed picture's twin (AVIF colour,
// lossless WebP alpha) into the PNG the game reads. Whether this browser can (`decodes`) is
// known once its workers have each decoded a tiny twin of their own; a browser without workers
// or without AVIF streams the PNGs instead.
"use strict";

const pictureTwins = (() => {
  // A worker that has not answered by then is taken for one that never will.
  const kProbeSeconds = 5;
  // Decodes run side by side on the spare cores; each worker holds one picture's pixels at a time.
  const kWorkers = Math.max(1, Math.min(3, (navigator.hardwareConcurrency || 2) - 1));
  // Each { worker, pending: id -> { resolve, reject } }.
  const workers = [];
  let nextId = 0;

  function answered(entry, { data: { id, png, error } }) {
    const waiting = entry.pending.get(id);
    entry.pending.delete(id);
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
  function stop(entry, message) {
    const at = workers.indexOf(entry);
    if (at < 0) {
      return;
    }
    workers.splice(at, 1);
    entry.worker.terminate();
    entry.pending.forEach(({ reject }) => reject(new Error(message)));
    entry.pending.clear();
  }

  function startWorker(script) {
    const entry = { worker: new Worker(script), pending: new Map() };
    entry.worker.onmessage = (event) => answered(entry, event);
    entry.worker.onerror = (event) => stop(entry, (event && event.message) || "the picture worker stopped");
    workers.push(entry);
    return entry;
  }

  function ask(entry, message, transfer = []) {
    return new Promise((resolve, reject) => {
      const id = nextId;
      nextId += 1;
      entry.pending.set(id, { resolve, reject });
      entry.worker.postMessage({ id, ...message }, transfer);
    });
  }

  // The workers start from one copy of their script, fetched once: a worker started later
  // needs no network, which may be gone by then.
  async function probe() {
    const response = await fetch("picture-worker.js");
    if (!response.ok) {
      throw new Error(`picture-worker.js: HTTP ${response.status}`);
    }
    const script = URL.createObjectURL(new Blob([await response.text()], { type: "text/javascript" }));
    const probes = Array.from({ length: kWorkers }, () => ask(startWorker(script), { probe: true }));
    const late = new Promise((_, reject) => setTimeout(() => reject(new Error("the picture worker did not answer")), kProbeSeconds * 1000));
    await Promise.race([Promise.all(probes), late]);
  }

  const decodes = typeof Worker === "undefined" ? Promise.resolve(false) : probe().then(() => true, (error) => {
    console.log(`pictures come as PNG: ${error.message}`);
    [...workers].forEach((entry) => stop(entry, error.message));
    return false;
  });

  return {
    // Resolves to whether the twins can be decoded here.
    decodes,
    // The PNG of a `twin` (a Uint8Array of its own buffer, which goes to the least busy worker).
    toPng(twin) {
      const idlest = workers.reduce((best, entry) => (!best || entry.pending.size < best.pending.size ? entry : best), null);
      if (!idlest) {
        return Promise.reject(new Error("no picture worker"));
      }
      return ask(idlest, { twin }, [twin.buffer]);
    },
  };
})();
