// Turns a streamed picture's twin, which the browser decodes itself, into a PNG the game reads
// as it reads the pack's own, off the page's thread, so that the game's frames go on meanwhile.
// A twin is its colour's length (4 bytes, big-endian), its colour as AVIF, then, for a picture
// with transparency, its alpha as a lossless greyscale WebP. Each message is { id, twin } or
// { id, probe: true }; the answer is { id, png } or { id, error }.
"use strict";

// A 1 × 1 twin with alpha, in base64: whether this browser decodes the twins at all.
const kProbe =
  "AAABNgAAACBmdHlwYXZpZgAAAABhdmlmbWlmMW1pYWZNQTFBAAAA8m1ldGEAAAAAAAAAKGhkbHIAAAAAAAAAAHBp" +
  "Y3QAAAAAAAAAAAAAAABsaWJhdmlmAAAAAA5waXRtAAAAAAABAAAAHmlsb2MAAAAARAAAAQABAAAAAQAAARoAAAAc" +
  "AAAAKGlpbmYAAAAAAAEAAAAaaW5mZQIAAAAAAQAAYXYwMUNvbG9yAAAAAGppcHJwAAAAS2lwY28AAAAUaXNwZQAA" +
  "AAAAAAABAAAAAQAAABBwaXhpAAAAAAMKCgoAAAAMYXYxQ4EgQAAAAAATY29scm5jbHgAAQANAAaAAAAAF2lwbWEA" +
  "AAAAAAAAAQABBAECgwQAAAAkbWRhdBIACgc4AAYwENBpMg8XgAwwwwQAAHAfatndfrBSSUZGFgAAAFdFQlBWUDhM" +
  "CgAAAC8AAAAARQEj+h8=";

// The browser's own decode, straight pixels in sRGB as the file holds them.
async function pixelsOf(bytes, type) {
  const blob = new Blob([bytes], { type });
  const bitmap = await createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
  try {
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d", { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height);
  } finally {
    bitmap.close();
  }
}

const kCrcTable = Uint32Array.from({ length: 256 }, (_, byte) => {
  let crc = byte;
  for (let bit = 0; bit < 8; bit += 1) {
    crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return crc >>> 0;
});

function chunk(type, data) {
  const bytes = new Uint8Array(12 + data.length);
  const view = new DataView(bytes.buffer);
  view.setUint32(0, data.length);
  bytes.set(Array.from(type, (letter) => letter.charCodeAt(0)), 4);
  bytes.set(data, 8);
  let crc = 0xffffffff;
  for (let i = 4; i < 8 + data.length; i += 1) {
    crc = kCrcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  }
  view.setUint32(8 + data.length, (crc ^ 0xffffffff) >>> 0);
  return bytes;
}

// Rows go to the compressor a band at a time: the unfiltered picture never exists whole.
const kBandRows = 64;

// An 8-bit RGBA PNG of `image`, its rows unfiltered: filtering costs more time in script than
// it saves in deflate.
async function pngOf(image) {
  const { width, height, data } = image;
  const stride = width * 4;
  const compressor = new CompressionStream("deflate");
  const writer = compressor.writable.getWriter();
  const compressed = new Response(compressor.readable).arrayBuffer();
  for (let top = 0; top < height; top += kBandRows) {
    const rows = Math.min(kBandRows, height - top);
    const band = new Uint8Array(rows * (stride + 1));
    for (let row = 0; row < rows; row += 1) {
      const from = (top + row) * stride;
      band.set(data.subarray(from, from + stride), row * (stride + 1) + 1);
    }
    await writer.write(band);
  }
  await writer.close();
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([8, 6, 0, 0, 0], 8);
  const parts = [
    Uint8Array.of(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a),
    chunk("IHDR", header),
    chunk("IDAT", new Uint8Array(await compressed)),
    chunk("IEND", new Uint8Array(0)),
  ];
  return new Uint8Array(await new Blob(parts).arrayBuffer());
}

// The twin's colour and alpha (null for an opaque picture).
function partsOf(twin) {
  const length = twin.length >= 4 ? new DataView(twin.buffer, twin.byteOffset, 4).getUint32(0) : Infinity;
  if (4 + length > twin.length) {
    throw new Error(`it is cut short at ${twin.length} bytes`);
  }
  return { colour: twin.subarray(4, 4 + length), alpha: twin.length > 4 + length ? twin.subarray(4 + length) : null };
}

// The colour's pixels with the alpha's grey as their alpha, black where that is transparent,
// as the pack's pictures are.
async function withAlpha(image, alpha) {
  const mask = await pixelsOf(alpha, "image/webp");
  if (mask.width !== image.width || mask.height !== image.height) {
    throw new Error(`its alpha is ${mask.width} × ${mask.height}, its colour ${image.width} × ${image.height}`);
  }
  const pixels = image.data;
  for (let i = 3; i < pixels.length; i += 4) {
    const value = mask.data[i - 3];
    pixels[i] = value;
    if (value === 0) {
      pixels[i - 3] = 0;
      pixels[i - 2] = 0;
      pixels[i - 1] = 0;
    }
  }
  return image;
}

self.onmessage = async ({ data: { id, twin, probe } }) => {
  try {
    const { colour, alpha } = partsOf(probe ? Uint8Array.from(atob(kProbe), (letter) => letter.charCodeAt(0)) : twin);
    const image = await pixelsOf(colour, "image/avif");
    const png = await pngOf(alpha ? await withAlpha(image, alpha) : image);
    self.postMessage({ id, png }, [png.buffer]);
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message || error) });
  }
};
