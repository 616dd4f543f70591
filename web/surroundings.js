// What lies around the game's 3:4 frame, up to the screen's edges and under a notch or a home
// bar: the current screen's backdrop, continued so that frame and surroundings look like one
// picture. Beside the frame the picture goes on mirrored, meeting itself at the edge; above and
// below it, its rows nearest the edge show mirrored for a short way, fading into its edge row
// continued, smoothed across so that a line or a fleck on the edge does not streak, and further
// out into the edge's mean colour. The backdrop is the cover's gradient until the game reports its own
// (Module.onBackdrop), and it fades through black with the game's scene fades. The phone's
// status bar takes the colour at the top of the screen.
"use strict";

const surroundings = (() => {
  const canvas = document.getElementById("surroundings");
  // Null in a browser that cannot draw on a canvas: the page's plain colour stays around the frame.
  const context = canvas.getContext("2d");
  const veil = document.getElementById("veil");
  const frame = document.getElementById("frame");
  const themeColour = document.querySelector('meta[name="theme-color"]');
  // Averaging the edge row over about this many CSS pixels keeps lines and flecks that cross the
  // edge from streaking.
  const kSmoothingPixels = 64;
  // Above and below, this share of the picture's height shows mirrored, the first share of it
  // solid, then fading into the smoothed edge (as the desktop's renderer does).
  const kMirrorShare = 0.04;
  const kMirrorSolidShare = 0.35;
  // From this share of the picture's height away from the edge on, its mean colour.
  const kFlatFromShare = 0.25;

  // What is drawn into the frame's place and continued: an image, a canvas or a bitmap.
  let source = null;
  let sourcePath = "";
  let loading = "";
  // The game's last fade cover: while a new backdrop is still decoding, the veil stays as dark as
  // it has been, so the old screen's picture never shows beside the new one.
  let gameCover = 0;

  // The cover's own CSS gradient, as a one-pixel-wide picture of its height.
  function coverPicture() {
    const cover = document.getElementById("cover");
    const gradient = getComputedStyle(cover).backgroundImage;
    const stops = [...gradient.matchAll(/(rgba?\([^)]*\))(?:\s+([\d.]+)%)?/g)];
    const picture = document.createElement("canvas");
    picture.width = 1;
    picture.height = 256;
    const painter = picture.getContext("2d");
    if (stops.length === 0) {
      painter.fillStyle = getComputedStyle(cover).backgroundColor;
    } else {
      const fill = painter.createLinearGradient(0, 0, 0, picture.height);
      stops.forEach(([, colour, percent], index) => {
        const at = percent !== undefined ? percent / 100 : index / Math.max(1, stops.length - 1);
        fill.addColorStop(Math.min(1, Math.max(0, at)), colour);
      });
      painter.fillStyle = fill;
    }
    painter.fillRect(0, 0, picture.width, picture.height);
    return picture;
  }

  // A row of the canvas, averaged over `pixels` across by halving it (each halving a true
  // two-pixel mean): a canvas one pixel high.
  function smoothedRow(row, pixels) {
    let from = canvas;
    let fromRow = row;
    let width = canvas.width;
    let span = 1;
    do {
      const half = document.createElement("canvas");
      half.width = Math.ceil(width / 2);
      half.height = 1;
      half.getContext("2d").drawImage(from, 0, fromRow, width, 1, 0, 0, half.width, 1);
      from = half;
      fromRow = 0;
      width = half.width;
      span *= 2;
    } while (span < pixels && width >= 2);
    return from;
  }

  // Draws `draw(layer)` at rows top…top + height of the canvas, seen fully at `solidAt` (0 to 1
  // down the rows) and fading to nothing at `clearAt`.
  function drawFading(top, height, solidAt, clearAt, draw) {
    const layer = document.createElement("canvas");
    layer.width = canvas.width;
    layer.height = height;
    const painter = layer.getContext("2d");
    draw(painter);
    painter.setTransform(1, 0, 0, 1, 0, 0);
    painter.globalCompositeOperation = "destination-in";
    const fade = painter.createLinearGradient(0, solidAt * height, 0, clearAt * height);
    fade.addColorStop(0, "#000");
    fade.addColorStop(1, "rgba(0, 0, 0, 0)");
    painter.fillStyle = fade;
    painter.fillRect(0, 0, layer.width, height);
    context.drawImage(layer, 0, top);
  }

  // Past the picture's top or bottom edge (`edgeRow` its last row, `direction` -1 up or 1 down,
  // `extent` rows to fill): the edge row smoothed, under the rows nearest the edge mirrored,
  // which fade into it; further out the edge's mean colour.
  function continuePast(edgeRow, direction, extent, ratio, pictureHeight) {
    const width = canvas.width;
    const barTop = direction < 0 ? edgeRow - extent : edgeRow + 1;
    // In the layers' own rows: where the edge is and where the far end.
    const [edge, far] = direction < 0 ? [1, 0] : [0, 1];
    const row = smoothedRow(edgeRow, kSmoothingPixels * ratio);
    context.drawImage(row, 0, 0, row.width, 1, 0, barTop, width, extent);
    const mean = smoothedRow(edgeRow, width);
    const flatFrom = Math.min(1, kFlatFromShare * pictureHeight / extent);
    drawFading(barTop, extent, edge + (far - edge) * flatFrom, edge, (painter) => {
      painter.drawImage(mean, 0, 0, 1, 1, 0, 0, width, extent);
    });
    const band = Math.max(1, Math.min(extent, Math.round(kMirrorShare * pictureHeight)));
    const bandTop = direction < 0 ? edgeRow - band : edgeRow + 1;
    const solidEnd = edge + (far - edge) * kMirrorSolidShare;
    drawFading(bandTop, band, solidEnd, far, (painter) => {
      painter.translate(0, band);
      painter.scale(1, -1);
      painter.drawImage(canvas, 0, direction < 0 ? edgeRow : edgeRow + 1 - band, width, band, 0, 0, width, band);
    });
  }

  function paint() {
    if (!context) {
      return;
    }
    const ratio = devicePixelRatio || 1;
    const width = Math.round(innerWidth * ratio);
    const height = Math.round(innerHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.imageSmoothingEnabled = true;
    context.clearRect(0, 0, width, height);
    const box = frame.getBoundingClientRect();
    const left = box.left * ratio;
    const top = Math.round(box.top * ratio);
    const pictureWidth = box.width * ratio;
    const bottom = Math.round(box.bottom * ratio);
    if (!source || pictureWidth <= 0 || bottom <= top) {
      return;
    }
    // Copies side by side across the screen, every other one mirrored.
    const first = Math.floor(-left / pictureWidth);
    const last = Math.floor((width - left) / pictureWidth);
    for (let copy = first; copy <= last; copy += 1) {
      const x = left + copy * pictureWidth;
      context.save();
      if (copy % 2 !== 0) {
        context.translate(2 * x + pictureWidth, 0);
        context.scale(-1, 1);
      }
      context.drawImage(source, x, top, pictureWidth, bottom - top);
      context.restore();
    }
    if (top > 0) {
      continuePast(top, -1, top, ratio, bottom - top);
    }
    if (bottom < height) {
      continuePast(bottom - 1, 1, height - bottom, ratio, bottom - top);
    }
    const [r, g, b] = context.getImageData(width >> 1, 0, 1, 1).data;
    themeColour.content = "#" + [r, g, b].map((c) => c.toString(16).padStart(2, "0")).join("");
  }

  // `path` names what is shown ("cover" for the cover) in the canvas's data-backdrop.
  function show(picture, path) {
    source = picture;
    sourcePath = path;
    canvas.dataset.backdrop = path;
    paint();
  }

  async function showPicture(path, readFile) {
    loading = path;
    try {
      const bitmap = await createImageBitmap(new Blob([readFile(path)], { type: "image/png" }));
      if (loading !== path) {
        bitmap.close();
        return;
      }
      const previous = source;
      show(bitmap, path);
      if (previous && previous.close) {
        previous.close();
      }
    } catch (error) {
      console.log(`The surroundings keep their backdrop: ${path}: ${error}`);
      // Not tried again on every frame.
      sourcePath = path;
    } finally {
      if (loading === path) {
        loading = "";
        // From the next frame on the veil follows the game again.
        requestAnimationFrame(() => {
          if (!loading) {
            veil.style.opacity = gameCover;
          }
        });
      }
    }
  }

  return {
    showCover() {
      if (!context) {
        return;
      }
      loading = "";
      veil.style.opacity = 0;
      show(coverPicture(), "cover");
    },
    // The game's report: the backdrop's file and how far its fade through black covers it.
    backdropDrawn(path, cover, readFile) {
      gameCover = cover;
      const changing = path !== "" && path !== sourcePath;
      veil.style.opacity = changing ? Math.max(cover, Number(veil.style.opacity)) : cover;
      if (!changing || path === loading) {
        return;
      }
      showPicture(path, readFile);
    },
    // After the frame has moved or changed size.
    paint,
  };
})();
