// What lies around the game's 3:4 frame, up to the screen's edges and under a notch or a home
// bar: the current screen's backdrop, continued so that frame and surroundings look like one
// picture. Beside the frame the picture goes on mirrored, meeting itself at the edge; above and
// below it, its rows nearest the edge show mirrored, growing softer with the distance from the
// edge so that a cloud or a hill the edge cuts through dissolves rather than ending in a line,
// and fading into its edge row continued (smoothed across so that a line or a fleck on the edge
// does not streak) and further out into the edge's mean colour. The backdrop is the cover's
// gradient until the game reports its own (Module.onBackdrop), and it fades through black with
// the game's scene fades. The phone's status bar takes the colour at the top of the screen.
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
  // solid, then fading into the smoothed edge.
  const kMirrorShare = 0.12;
  const kMirrorSolidShare = 0.1;
  // How soft the mirrored rows are: sharp for this many CSS pixels from the edge, so that the
  // picture goes straight on across it, and from there on blurred over this share of their
  // further distance.
  const kSharpPixels = 8;
  const kBlurPerDistance = 0.5;
  // Steps of the eased fades.
  const kFadeStops = 8;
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

  // `from` (an image or canvas) halved both ways, each pixel the true mean of four.
  function halved(from) {
    const half = document.createElement("canvas");
    half.width = Math.max(1, Math.ceil(from.width / 2));
    half.height = Math.max(1, Math.ceil(from.height / 2));
    half.getContext("2d").drawImage(from, 0, 0, half.width, half.height);
    return half;
  }

  // A row of the canvas, averaged over `pixels` across by halving it: a canvas one pixel high.
  function smoothedRow(row, pixels) {
    let from = document.createElement("canvas");
    from.width = canvas.width;
    from.height = 1;
    from.getContext("2d").drawImage(canvas, 0, row, canvas.width, 1, 0, 0, canvas.width, 1);
    for (let span = 1; span < pixels && from.width >= 2; span *= 2) {
      from = halved(from);
    }
    return from;
  }

  // A layer `columns` wide and `rows` high, painted by `draw(painter)`. Layers past an edge have
  // their row 0 at the edge.
  function layer(columns, rows, draw) {
    const drawn = document.createElement("canvas");
    drawn.width = columns;
    drawn.height = rows;
    draw(drawn.getContext("2d"));
    return drawn;
  }

  // Fades `drawn` along its rows: seen fully at row `solidAt`, not at all at row `clearAt`, either
  // way round (the rows may lie beyond the layer). Eased at both ends, where a straight fade
  // would show as a faint line.
  function fade(drawn, solidAt, clearAt) {
    const painter = drawn.getContext("2d");
    painter.setTransform(1, 0, 0, 1, 0, 0);
    painter.globalCompositeOperation = "destination-in";
    const gradient = painter.createLinearGradient(0, solidAt, 0, clearAt);
    for (let stop = 0; stop <= kFadeStops; stop += 1) {
      const t = stop / kFadeStops;
      gradient.addColorStop(t, `rgba(0, 0, 0, ${1 - t * t * (3 - 2 * t)})`);
    }
    painter.fillStyle = gradient;
    painter.fillRect(0, 0, drawn.width, drawn.height);
    painter.globalCompositeOperation = "source-over";
    return drawn;
  }

  // The picture's `rows` rows nearest its edge (`edgeRow` its last row, `direction` -1 for the
  // top, 1 for the bottom), the edge's own row first.
  function rowsFromEdge(edgeRow, direction, rows) {
    return layer(canvas.width, rows, (painter) => {
      if (direction < 0) {
        painter.drawImage(canvas, 0, edgeRow, canvas.width, rows, 0, 0, canvas.width, rows);
      } else {
        painter.translate(0, rows);
        painter.scale(1, -1);
        painter.drawImage(canvas, 0, edgeRow + 1 - rows, canvas.width, rows, 0, 0, canvas.width, rows);
      }
    });
  }

  // The rows nearest the edge mirrored across it, `rows` of them out of a band of `bandRows`,
  // softer the further they are from the edge, from `sharpRows` on: each halving k of them (a
  // blur over about 2^k pixels) takes over where that is kBlurPerDistance of the distance. The
  // band fades out to its end.
  function dissolvingMirror(edgeRow, direction, rows, bandRows, sharpRows) {
    const levels = [rowsFromEdge(edgeRow, direction, rows)];
    while (2 ** levels.length < kBlurPerDistance * bandRows && levels.at(-1).height >= 2) {
      levels.push(halved(levels.at(-1)));
    }
    const blurriest = levels.length - 1;
    return fade(layer(canvas.width, rows, (painter) => {
      for (let k = blurriest; k >= 0; k -= 1) {
        // Each level over the blurrier ones, faded in its own rows and drawn only as far as it shows.
        const scale = levels[k].height / rows;
        const takenOver = (level) => sharpRows + 2 ** level / kBlurPerDistance;
        const clearAt = k === blurriest ? rows : Math.min(rows, Math.ceil(takenOver(k + 1)));
        if (k < blurriest) {
          fade(levels[k], scale * takenOver(k), scale * clearAt);
        }
        painter.drawImage(levels[k], 0, 0, levels[k].width, scale * clearAt, 0, 0, canvas.width, clearAt);
      }
    }), kMirrorSolidShare * bandRows, bandRows);
  }

  // Draws `drawn` (row 0 at the edge) past the picture's edge, stretched across the canvas and
  // over `rows` rows.
  function drawPast(drawn, edgeRow, direction, rows) {
    context.save();
    if (direction < 0) {
      context.translate(0, edgeRow);
      context.scale(1, -1);
      context.drawImage(drawn, 0, 0, canvas.width, rows);
    } else {
      context.drawImage(drawn, 0, edgeRow + 1, canvas.width, rows);
    }
    context.restore();
  }

  // Past the picture's top or bottom edge (`edgeRow` its last row, `direction` -1 up or 1 down,
  // `extent` rows to fill): the edge row smoothed, under the rows nearest the edge mirrored and
  // dissolving into it; further out the edge's mean colour.
  function continuePast(edgeRow, direction, extent, ratio, pictureHeight) {
    drawPast(smoothedRow(edgeRow, kSmoothingPixels * ratio), edgeRow, direction, extent);
    const mean = smoothedRow(edgeRow, canvas.width);
    const flat = layer(1, extent, (painter) => painter.drawImage(mean, 0, 0, 1, extent));
    drawPast(fade(flat, Math.min(extent, kFlatFromShare * pictureHeight), 0), edgeRow, direction, extent);
    const bandRows = Math.max(1, Math.round(kMirrorShare * pictureHeight));
    const rows = Math.min(extent, bandRows);
    drawPast(dissolvingMirror(edgeRow, direction, rows, bandRows, kSharpPixels * ratio), edgeRow, direction, rows);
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
