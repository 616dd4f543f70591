#!/usr/bin/python3
"""Gives each picture the browser streams a much smaller twin that the browser decodes itself.

Usage: tools/transcode_pictures.py SITE_DIR CACHE_DIR [JOBS]

For every picture list SITE_DIR/pictures-<N>x.json, each picture in pictures-<N>x/ gets its
colour encoded as AVIF (full colour, 4:4:4) at the coarsest quality that is still faithful to
the PNG by the pack's own measure (assetgen.optimise.faithful); a picture with transparency
keeps its alpha exact in a greyscale PNG beside it (NAME.alpha.png), since Chromium reads the
alpha plane of these AVIFs as limited range (an alpha of 17 comes back as 1). The twin is kept
only when it is clearly smaller; the list then names its files under "transcoded" (PNG name ->
[colour, alpha]), and the PNG stays beside it for browsers that cannot decode it. Encodings are
kept in CACHE_DIR by the content of the PNG and of the tools that judge it, so a rebuild encodes
only changed pictures.

Needs Debian's libavif-bin and /usr/bin/python3 with python3-pil, -numpy and -scipy."""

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

from PIL import Image  # noqa: E402

from assetgen import optimise  # noqa: E402
from assetgen.optimise import faithful  # noqa: E402

COLOUR_SUFFIX = ".avif"
# A twin's files: its colour, then its alpha (pictures with any transparency).
TWIN_SUFFIXES = (COLOUR_SUFFIX, ".alpha.png")
# AV1 quantizers from the coarsest worth trying to the finest; the first faithful one wins.
QUANTIZERS = (40, 32, 24, 16, 8)
# A twin that saves less than this share of the PNG is not worth a decode in the browser.
KEEP_SHARE = 0.8
# AVIF's container costs a few hundred bytes: a tiny picture gains nothing.
SMALLEST_PNG = 2048
# Chosen over slower encoder speeds: the build encodes some 190 pictures.
ENCODER_SPEED = "6"
NOT_WORTH_IT = ".none"


def _tools_digest():
    """Changes whenever the encoding or its judge changes, so the cache never serves stale twins."""
    whole = hashlib.sha256()
    for source in (Path(__file__), Path(optimise.__file__)):
        whole.update(source.read_bytes())
    return whole.hexdigest()


def _encode(png, quantizer, target):
    result = subprocess.run(["avifenc", "--speed", ENCODER_SPEED, "--jobs", "1", "--yuv", "444",
                             "--min", str(quantizer), "--max", str(quantizer), png, target],
                            capture_output=True)
    return result.returncode == 0


def _decoded(avif, target):
    result = subprocess.run(["avifdec", "--depth", "8", avif, target], capture_output=True)
    return result.returncode == 0


def _with_alpha(colour_path, alpha):
    """Gives the decoded colour at `colour_path` the picture's own alpha, as the browser does."""
    with Image.open(colour_path) as decoded:
        combined = decoded.convert("RGB")
    combined.putalpha(alpha)
    combined.save(colour_path)


def smallest_faithful_twin(png, folder):
    """The files of the coarsest faithful twin of `png`, written in `folder`: its colour as AVIF,
    then, unless it is opaque, its alpha as a greyscale PNG; [] when none is faithful."""
    original = optimise._premultiplied(png)
    with Image.open(png) as img:
        rgba = img.convert("RGBA")
    alpha = rgba.getchannel("A")
    colour, files = png, []
    if alpha.getextrema()[0] < 255:
        colour = os.path.join(folder, "colour.png")
        rgba.convert("RGB").save(colour)
        mask = os.path.join(folder, "alpha.png")
        alpha.save(mask, optimize=True)
        files = [mask]
    for quantizer in QUANTIZERS:
        twin = os.path.join(folder, f"q{quantizer}{COLOUR_SUFFIX}")
        back = os.path.join(folder, f"q{quantizer}.png")
        if not _encode(colour, quantizer, twin) or not _decoded(twin, back):
            return []
        if files:
            _with_alpha(back, alpha)
        if faithful(original, optimise._premultiplied(back)):
            return [twin] + files
    return []


def cached_twin(png, cache, tools):
    """The cached files of the twin of `png` (encoded first if not cached), or []."""
    key = hashlib.sha256(tools.encode() + Path(png).read_bytes()).hexdigest()
    kept = [cache / (key + suffix) for suffix in TWIN_SUFFIXES]
    refused = cache / (key + NOT_WORTH_IT)
    if not kept[0].exists() and not refused.exists():
        with tempfile.TemporaryDirectory() as tmp:
            twin = []
            if os.path.getsize(png) >= SMALLEST_PNG:
                twin = smallest_faithful_twin(png, tmp)
            if twin and sum(os.path.getsize(file) for file in twin) <= KEEP_SHARE * os.path.getsize(png):
                # The colour last: it marks the twin complete.
                for file, target in reversed(list(zip(twin, kept))):
                    shutil.copyfile(file, target)
            else:
                refused.touch()
    return [file for file in kept if file.exists()] if kept[0].exists() else []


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
            transcoded[name] = []
            size = 0
            for file, suffix in zip(twin, TWIN_SUFFIXES):
                twin_name = Path(name).stem + suffix
                shutil.copyfile(file, folder / twin_name)
                transcoded[name].append(twin_name)
                size += file.stat().st_size
        after += size
    pictures["transcoded"] = transcoded
    listing.write_text(json.dumps(pictures) + "\n")
    print(f"{listing.stem}: {len(transcoded)} of {len(names)} pictures with an AVIF twin, "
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
