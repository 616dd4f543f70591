#!/usr/bin/python3
"""Builds every file in assets/ (pictures, particle files, sounds, LICENSES.md)
and every picture at twice the size in assets/2x/: each picture is drawn at 2x
and its 1x twin is that drawing halved. Then checks the pack:
names, sizes, counts, the 2x twins, particle XML, sound lengths and loudness.
Exits non-zero if any check fails.

Dev-only tools (the game needs none of them; it loads the committed files).
On Debian 12:

    apt-get install python3-pil python3-numpy python3-scipy \
        fonts-noto-color-emoji fonts-comic-neue librsvg2-bin \
        sox libsox-fmt-mp3 lame libxml2-utils imagemagick npm \
        pngquant zopfli
    npm ci --prefix tools    # the Noto emoji as SVG (@iconify-json/noto), for every picture

Run with Debian's interpreter, whose PIL renders the colour emoji font:

    /usr/bin/python3 -B tools/make_assets.py [--check-only] [--sheet /tmp/sheet.png]

--sheet writes a contact sheet of every picture (ImageMagick's montage) for
a look by eye; keep it outside assets/.
"""

import argparse
import functools
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import backgrounds, buttons, cards, icons, paint, particles, sounds, titles  # noqa: E402
from assetgen.checks import DOUBLE_PACK, check_pack  # noqa: E402
from assetgen.licenses import licenses_markdown  # noqa: E402
from assetgen.optimise import optimise  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(REPO, "assets")


# Optimising a picture takes seconds (zopfli); this many run beside the drawing of the next ones.
OPTIMISERS = 6


def _save(folder, name, item, optimisers, optimised):
    path = os.path.join(folder, name)
    if isinstance(item, bytes):
        with open(path, "wb") as f:
            f.write(item)
        print(f"  {name}")
        return
    item.save(path, format="PNG", optimize=True)
    optimised.append((path, optimisers.submit(optimise, path)))


# Every picture of the pack, drawn at `scale` pixels per 1x pixel: at 2 for the 2x pack, whose
# pictures halved are the 1x pack.
PICTURE_GROUPS = (backgrounds.all_backgrounds, cards.card_faces, cards.card_backs, cards.thumbnails,
                  buttons.all_buttons, titles.all_titles, particles.star_pictures)


def build(folder):
    os.makedirs(folder, exist_ok=True)
    double = os.path.join(folder, DOUBLE_PACK)
    os.makedirs(double, exist_ok=True)
    optimised = []
    with ThreadPoolExecutor(max_workers=OPTIMISERS) as optimisers:
        save = functools.partial(_save, optimisers=optimisers, optimised=optimised)
        for group in PICTURE_GROUPS:
            for name, picture in group(scale=2):
                save(double, name, picture)
                save(folder, name, paint.halved(picture))
        for name, item in particles.particle_files():
            save(folder, name, item)
        for name in sounds.write_all(folder):
            print(f"  {name}")
        for path, how in optimised:
            print(f"  {os.path.relpath(path, folder)}: {how.result()}, {os.path.getsize(path)} bytes")
    with open(os.path.join(folder, "LICENSES.md"), "w", encoding="utf-8") as f:
        f.write(licenses_markdown())
    print("  LICENSES.md")


def contact_sheet(folder, target):
    pictures = sorted(n for n in os.listdir(folder) if n.endswith(".png"))
    subprocess.run(["montage", "-background", "#9fb8cc", "-label", "%f", "-pointsize", "10", "-geometry",
                    "160x160+6+6", "-tile", "12x", *[os.path.join(folder, n) for n in pictures], target],
                   check=True)
    print(f"contact sheet: {target}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check-only", action="store_true", help="check the committed pack without rebuilding")
    parser.add_argument("--sheet", help="also write a contact sheet of all pictures to this path")
    parser.add_argument("--out", default=ASSETS, help="target folder (default: the repo's assets/)")
    args = parser.parse_args()
    if not args.check_only:
        print(f"building {args.out}")
        build(args.out)
        print(f"building the app icons in {REPO}")
        for path in icons.write_all(REPO):
            print(f"  {path}")
    problems, summary = check_pack(args.out)
    print(f"{summary['cards']} cards, {summary['boxes']} boxes, {summary['bytes'] / 1048576:.2f} MiB in total")
    for scale, size in summary["picture_bytes"].items():
        print(f"  pictures at {scale}x: {size} bytes")
    for name, (duration, peak) in summary["sounds"].items():
        print(f"  {name}: {duration:.2f} s, peak {peak:.2f}")
    if args.sheet:
        contact_sheet(args.out, args.sheet)
    for problem in problems:
        print(f"PROBLEM: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
