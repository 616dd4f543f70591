#!/usr/bin/python3
"""Gives each picture the browser streams a much smaller twin that the browser decodes itself.

Usage: tools/transcode_pictures.py SITE_DIR CACHE_DIR [JOBS]

For every picture list SITE_DIR/pictures-<N>x.json, each picture in pictures-<N>x/ gets a twin,
one file (NAME.twin) so that it costs one request: its colour as AVIF (full colour, 4:4:4) at
the coarsest quality that is still faithful to the PNG by the pack's own measure
(assetgen.optimise.faithful) and, for a picture with transparency, its alpha exact as a lossless
greyscale WebP, since Chromium reads the alpha plane of these AVIFs as limited range (an alpha
of 17 comes back as 1). Under transparency the colour carries on the nearest visible one, which
costs AV1 fewer bytes than an edge; the page turns it back into the pack's black. The file is
the AVIF's length (4 bytes, big-endian), the AVIF, then the WebP. The twin is kept only when it
is clearly smaller; the list then names it under "transcoded" (PNG name -> twin), and the PNG
stays beside it for browsers that cannot decode it. Encodings are kept in CACHE_DIR by the
content of the PNG and of the tools that judge it, so a rebuild encodes only changed pictures.

Needs Debian's libavif-bin, webp and /usr/bin/python3 with python3-pil, -numpy and -scipy."""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402
from scipy import ndimage  # noqa: E402

from assetgen import optimise  # noqa: E402
from assetgen.optimise import faithful  # noqa: E402

TWIN_SUFFIX = ".twin"
# The AV1 quantizers searched, by halving the range, for the coarsest faithful one.
FINEST_QUANTIZER = 8
COARSEST_QUANTIZER = 50
# A twin that saves less than this share of the PNG is not worth a decode in the browser.
KEEP_SHARE = 0.8
# AVIF's container costs a few hundred bytes: a tiny picture gains nothing.
SMALLEST_PNG = 2048
# A sixth fewer bytes than speed 6 for under three times the encoding; slower speeds add little
# more. The build encodes some 190 pictures (10-bit colour would pack tighter still, but
# Chromium turns it into 8 bits otherwise than avifdec, off by up to 2, which fails the measure).
ENCODER_SPEED = "4"
NOT_WORTH_IT = ".none"


def _tools_digest():
    """Changes whenever the encoding or its judge changes, so the cache never serves stale twins."""
    whole = hashlib.sha256()
    for source in (Path(__file__), Path(optimise.__file__)):
        whole.update(source.read_bytes())
    return whole.hexdigest()


def _run(*command):
    return subprocess.run(command, capture_output=True).returncode == 0


def _encode(png, quantizer, target):
    return _run("avifenc", "--speed", ENCODER_SPEED, "--jobs", "1", "--yuv", "444",
                "--min", str(quantizer), "--max", str(quantizer), png, target)


def _decoded(avif, alpha, target):
    """Decodes `avif` into `target` as the page does: with the picture's own `alpha` (or none),
    black where that is transparent."""
    if not _run("avifdec", "--depth", "8", avif, target):
        return False
    if alpha is not None:
        with Image.open(target) as decoded:
            rgb = np.array(decoded.convert("RGB"))
        rgb[np.asarray(alpha) == 0] = 0
        combined = Image.fromarray(rgb)
        combined.putalpha(alpha)
        combined.save(target)
    return True


def _colour_to_encode(rgba, folder):
    """The colour of `rgba` with, under full transparency, the nearest visible colour."""
    pixels = np.asarray(rgba)
    hidden = pixels[..., 3] == 0
    nearest = ndimage.distance_transform_edt(hidden, return_distances=False, return_indices=True)
    path = os.path.join(folder, "colour.png")
    Image.fromarray(pixels[..., :3][tuple(nearest)]).save(path)
    return path


def _lossless_alpha(alpha, folder):
    """`alpha` as a lossless greyscale WebP, or None if it does not come back exact."""
    mask, webp, back = (os.path.join(folder, name) for name in ("mask.png", "mask.webp", "back.png"))
    alpha.save(mask)
    if not _run("cwebp", "-quiet", "-lossless", "-z", "9", mask, "-o", webp):
        return None
    if not _run("dwebp", "-quiet", webp, "-o", back):
        return None
    with Image.open(back) as decoded:
        exact = np.array_equal(np.asarray(decoded.convert("L")), np.asarray(alpha))
    return webp if exact else None


def _coarsest_faithful(colour, alpha, original, folder):
    """The AVIF of the coarsest quantizer whose decode is faithful to `original`, or None."""
    best = None
    finest, coarsest = FINEST_QUANTIZER, COARSEST_QUANTIZER
    while finest <= coarsest:
        quantizer = (finest + coarsest) // 2
        twin = os.path.join(folder, f"q{quantizer}.avif")
        back = os.path.join(folder, f"q{quantizer}.png")
        if not _encode(colour, quantizer, twin) or not _decoded(twin, alpha, back):
            return None
        if faithful(original, optimise._premultiplied(back)):
            best, finest = twin, quantizer + 1
        else:
            coarsest = quantizer - 1
    return best


def smallest_faithful_twin(png, target):
    """Writes the coarsest faithful twin of `png` to `target`; False when none is faithful."""
    original = optimise._premultiplied(png)
    with Image.open(png) as img:
        rgba = img.convert("RGBA")
    alpha = rgba.getchannel("A")
    with tempfile.TemporaryDirectory() as folder:
        parts = []
        if alpha.getextrema()[0] < 255:
            pixels = np.asarray(rgba)
            # The page makes the hidden colour black again: the pack's pictures have it so.
            if pixels[..., :3][pixels[..., 3] == 0].any():
                return False
            mask = _lossless_alpha(alpha, folder)
            if mask is None:
                return False
            colour = _colour_to_encode(rgba, folder)
            parts = [mask]
        else:
            alpha, colour = None, png
        avif = _coarsest_faithful(colour, alpha, original, folder)
        if avif is None:
            return False
        colour_bytes = Path(avif).read_bytes()
        with open(target, "wb") as twin:
            twin.write(len(colour_bytes).to_bytes(4, "big") + colour_bytes)
            for part in parts:
                twin.write(Path(part).read_bytes())
    return True


def cached_twin(png, cache, tools):
    """The cached twin of `png` (encoded first if not cached), or None."""
    key = hashlib.sha256(tools.encode() + Path(png).read_bytes()).hexdigest()
    kept = cache / (key + TWIN_SUFFIX)
    refused = cache / (key + NOT_WORTH_IT)
    if not kept.exists() and not refused.exists():
        with tempfile.TemporaryDirectory() as tmp:
            twin = Path(tmp) / ("twin" + TWIN_SUFFIX)
            worth_it = os.path.getsize(png) >= SMALLEST_PNG and smallest_faithful_twin(png, twin)
            if worth_it and twin.stat().st_size <= KEEP_SHARE * os.path.getsize(png):
                # Renamed whole: a build stopped halfway leaves no broken twin behind.
                shutil.copyfile(twin, kept.with_suffix(".part"))
                os.replace(kept.with_suffix(".part"), kept)
            else:
                refused.touch()
    return kept if kept.exists() else None


def transcode_list(site, listing, cache, tools, pool):
    folder = site / listing.stem
    pictures = json.loads(listing.read_text())
    names = pictures["pictures"]
    twins = pool.map(lambda name: cached_twin(str(folder / name), cache, tools), names)
    transcoded = {}
    before = after = 0
    for name, twin in zip(names, twins):
        size = (folder / name).stat().st_size
        before += size
        if twin:
            transcoded[name] = Path(name).stem + TWIN_SUFFIX
            shutil.copyfile(twin, folder / transcoded[name])
            size = twin.stat().st_size
        after += size
    pictures["transcoded"] = transcoded
    listing.write_text(json.dumps(pictures) + "\n")
    print(f"{listing.stem}: {len(transcoded)} of {len(names)} pictures with a twin, "
          f"{before // 1024} KB -> {after // 1024} KB")


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    site, cache = Path(argv[1]), Path(argv[2])
    jobs = int(argv[3]) if len(argv) == 4 else os.cpu_count()
    cache.mkdir(parents=True, exist_ok=True)
    tools = _tools_digest()
    listings = sorted(site.glob("pictures-*x.json"))
    if not listings:
        print(f"transcode_pictures.py: no picture list in {site}", file=sys.stderr)
        return 1
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for listing in listings:
            transcode_list(site, listing, cache, tools, pool)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
