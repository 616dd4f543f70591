"""Writes assets/LICENSES.md from the same tables that drew the pictures, so the
list of sources can never drift from what is in the pack."""

import json
import os
import subprocess

from .catalogue import CARDS, ICON_EMOJI, LOGO_EMOJI, THUMBNAILS


def _version(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True)
    return result.stdout.strip() or "unknown"


def _npm_version(package):
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "node_modules", package,
                        "package.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)["version"]
    except (OSError, ValueError, KeyError):
        return "unknown"


def _codes(chars):
    return " ".join(f"U+{ord(c):04X}" for c in chars)


def licenses_markdown():
    lines = [
        "# Sources and licences of the asset pack",
        "",
        "Every file in this folder and in `2x/` is made by `tools/make_assets.py` from the sources below;",
        "nothing else went into it. Rerun that script to rebuild the pack. `2x/` holds every picture of",
        "this folder under the same name at twice the size. The generator draws each picture once, at",
        "twice the size, into `2x/`, and the picture here is that drawing halved (each pixel the mean of",
        "the four it covers), so both folders show one artwork at two sharpnesses.",
        "",
        "| Source (Debian or npm package) | What was taken | Licence |",
        "| --- | --- | --- |",
        f"| npm `@iconify-json/noto` {_npm_version('@iconify-json/noto')} (the Noto Emoji artwork as SVG, "
        "Google) | emoji as vector drawings, rendered with `librsvg2-bin` "
        f"{_version('librsvg2-bin')} and resized, on the 60 card pictures, the five category thumbnails, the "
        "title logo (`kids.png`) and the app icon (`icon.png`), and on the 512-pixel desktop and web tile icons "
        "(`tools/assetgen/icons.py`) | Apache License 2.0 |",
        f"| `fonts-noto-color-emoji` {_version('fonts-noto-color-emoji')} (Noto Color Emoji, Google) | "
        "emoji glyphs, rendered and resized, on the other desktop and web icons, where the font's bitmaps "
        "are large enough | SIL Open Font License 1.1 (the font; the upstream emoji artwork is also offered "
        "under Apache 2.0) |",
        f"| `fonts-comic-neue` {_version('fonts-comic-neue')} (Comic Neue Bold, Craig Rozynski) | letter shapes "
        "of the lettering in `kids.png`, `select-level.png`, `LevelComplt.png`, the numerals on `01.png` … "
        "`03.png` and the \"?\" on the boxes | SIL Open Font License 1.1 |",
        "",
        "Drawn by the generator itself (no outside material): the backgrounds, buttons, boxes, card frames, "
        "the tick badge, the arrows, the panels, the stars, `particle_star.png` and both particle files. "
        "Synthesised by the generator (numpy waves; `sox` for levels and room, `lame` for MP3): all five "
        "sounds. These are the project's own work.",
        "",
        "Both fonts are used only to draw pictures; no font file is shipped. The Open Font License lets",
        "pictures made with a font be used freely; it binds only the font files themselves.",
        "",
        "## Which emoji is in which picture",
        "",
        "| File | Emoji | Picture |",
        "| --- | --- | --- |",
    ]
    for category, entries in CARDS.items():
        for index, (char, name) in enumerate(entries, start=1):
            lines.append(f"| `{category}_{index:02d}.png` | {_codes(char)} | {name} |")
    for index, (category, chars, _colour) in enumerate(THUMBNAILS, start=1):
        lines.append(f"| `levelscreen_level_{index:02d}.png` | {_codes(chars)} | {category} thumbnail |")
    lines.append(f"| `kids.png` | {_codes(LOGO_EMOJI)} | title decorations |")
    lines.append(f"| `icon.png` | {_codes(ICON_EMOJI)} | the card pair |")
    return "\n".join(lines) + "\n"
