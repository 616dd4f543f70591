"""Checks the finished pack the way the game will meet it: names, sizes, counts,
transparent rounded corners, the 2x twin of every picture, well-formed particle
files and short soft sounds."""

import os
import plistlib
import re
import subprocess

from PIL import Image

from .cards import CARD_H, CARD_W

EXACT_SIZES = {"main_bg.png": (768, 1024), "bg.png": (768, 1024), "L1_bg.png": (768, 1024),
               "icon.png": (256, 256)}
# The layout leaves a little slack for these: (width, height) must stay within the bounds.
ABOUT_SIZES = {
    "kids.png": ((560, 280), (640, 340)), "play.png": ((210, 210), (240, 240)),
    "select-level.png": ((400, 100), (600, 150)), "home.png": ((100, 100), (120, 120)),
    "sound_on.png": ((100, 100), (120, 120)), "sound_off.png": ((100, 100), (120, 120)),
    "01.png": ((140, 140), (160, 160)), "02.png": ((140, 140), (160, 160)), "03.png": ((140, 140), (160, 160)),
    "next.png": ((90, 110), (110, 130)), "back.png": ((90, 110), (110, 130)),
    "popup_bg.png": ((600, 720), (680, 800)), "LevelComplt.png": ((480, 380), (560, 460)),
    "NextBtn.png": ((180, 80), (220, 100)), "particle_star.png": ((24, 24), (64, 64)),
}
# The picture sets in the level select's order, and the pictures of each: as the game names them
# (app/Vocabulary.h; a test holds the two together).
CATEGORIES = ("vegetable", "fruit", "chocolate", "food", "toy")
PICTURES_PER_SET = 12
# Name: (shortest s, longest s, sample rate); all stereo. The music needs only half the rate.
SOUNDS = {"Tap_Sound.mp3": (0.05, 0.6, 44100), "Click.mp3": (0.05, 0.6, 44100),
          "CleanSound.mp3": (0.05, 0.6, 44100), "Complete.mp3": (0.05, 0.6, 44100),
          "BGM.mp3": (30.0, 60.0, 22050)}
PLISTS = ("star_color_bg.plist", "Star.plist")
DOUBLE_PACK = "2x"  # the folder of the pictures at twice the size, under the same names
MAX_PEAK = 0.56  # about -5 dBFS: nothing in the pack is loud


def _fail(problems, message):
    problems.append(message)


def check_pictures(folder, problems):
    names = _pictures(folder)
    cards = [n for n in names if re.fullmatch(r"(%s)_\d\d\.png" % "|".join(CATEGORIES), n)]
    boxes = [n for n in names if re.fullmatch(r"L\d_box\.png", n)]
    if len(cards) != len(CATEGORIES) * PICTURES_PER_SET:
        _fail(problems, f"expected {len(CATEGORIES) * PICTURES_PER_SET} card pictures, found {len(cards)}")
    for category in CATEGORIES:
        for i in range(1, PICTURES_PER_SET + 1):
            if f"{category}_{i:02d}.png" not in names:
                _fail(problems, f"missing {category}_{i:02d}.png")
    if sorted(boxes) != [f"L{i}_box.png" for i in range(1, 9)]:
        _fail(problems, f"expected L1_box.png … L8_box.png, found {boxes}")
    required = list(EXACT_SIZES) + list(ABOUT_SIZES) + ["right_small.png"] + \
        [f"levelscreen_level_{i:02d}.png" for i in range(1, len(CATEGORIES) + 1)]
    for name in required:
        if name not in names:
            _fail(problems, f"missing {name}")
    for name in names:
        rounded = _rounded(name)
        with Image.open(os.path.join(folder, name)) as img:
            img.load()
            with_alpha = _has_alpha(img)
            if rounded and not with_alpha:
                _fail(problems, f"{name} is {img.mode} without alpha")
            size = img.size
            corner_alpha = img.convert("RGBA").getpixel((0, 0))[3] if with_alpha else 255
        if name in cards or name in boxes:
            expected = (CARD_W, CARD_H)
            if size != expected:
                _fail(problems, f"{name} is {size}, expected {expected}")
        elif name in EXACT_SIZES and size != EXACT_SIZES[name]:
            _fail(problems, f"{name} is {size}, expected {EXACT_SIZES[name]}")
        elif name in ABOUT_SIZES:
            (lo_w, lo_h), (hi_w, hi_h) = ABOUT_SIZES[name]
            if not (lo_w <= size[0] <= hi_w and lo_h <= size[1] <= hi_h):
                _fail(problems, f"{name} is {size}, expected within {ABOUT_SIZES[name]}")
        elif name.startswith("levelscreen_level_") and not (380 <= size[0] <= 440 and 300 <= size[1] <= 360):
            _fail(problems, f"{name} is {size}, expected about 420x340")
        elif name == "right_small.png":
            with Image.open(os.path.join(folder, "01.png")) as button:
                if size != button.size:
                    _fail(problems, f"right_small.png is {size}, the level buttons are {button.size}")
        if rounded and corner_alpha != 0:
            _fail(problems, f"{name} has an opaque corner; rounded shapes need transparent corners")
    return len(cards), len(boxes)


def _rounded(name):
    """Backgrounds fill the screen and may be stored without alpha; every other picture is a
    rounded shape on transparency."""
    return name not in EXACT_SIZES or name == "icon.png"


def _has_alpha(img):
    # Palette pictures carry their alpha in the palette's transparency entries; an all-grey
    # picture (the particle star) may be stored as grey with alpha.
    return img.mode in ("RGBA", "LA") or (img.mode == "P" and "transparency" in img.info)


def _pictures(folder):
    return sorted(n for n in os.listdir(folder) if n.endswith(".png"))


def check_twins(folder, problems):
    """Every 1x picture has a 2x twin of exactly twice its size, and the 2x folder holds nothing
    else. Exactly, not within a pixel: the game takes a picture's size in design units from its
    pixels, and a half unit more at 2x would move every hit test and dump."""
    double = os.path.join(folder, DOUBLE_PACK)
    if not os.path.isdir(double):
        _fail(problems, f"missing the {DOUBLE_PACK}/ folder of 2x pictures")
        return
    singles, doubles = _pictures(folder), os.listdir(double)
    for name in sorted(set(doubles) - set(singles)):
        _fail(problems, f"{DOUBLE_PACK}/{name} has no 1x picture")
    for name in singles:
        path = os.path.join(double, name)
        if not os.path.exists(path):
            _fail(problems, f"{name} has no 2x twin")
            continue
        with Image.open(os.path.join(folder, name)) as single, Image.open(path) as twin:
            if _rounded(name) and not _has_alpha(twin):
                _fail(problems, f"{DOUBLE_PACK}/{name} is {twin.mode} without alpha")
            if twin.size != (2 * single.width, 2 * single.height):
                _fail(problems, f"{DOUBLE_PACK}/{name} is {twin.size}, expected twice {single.size}")


def _load_plist(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def check_plists(folder, problems):
    loaded = {}
    for name in PLISTS:
        path = os.path.join(folder, name)
        lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
        if lint.returncode != 0:
            _fail(problems, f"{name} is not well-formed XML: {lint.stderr.strip()}")
            continue
        values = _load_plist(path)
        if not isinstance(values, dict):
            _fail(problems, f"{name} has no top-level dict")
            continue
        for key, value in values.items():
            if key in ("textureFileName", "textureImageData"):
                ok = isinstance(value, str)
            else:
                ok = isinstance(value, (int, float)) and not isinstance(value, bool)
            if not ok:
                _fail(problems, f"{name}: {key} has a value of the wrong kind")
        texture = values.get("textureFileName")
        if texture and not os.path.exists(os.path.join(folder, texture)):
            _fail(problems, f"{name} names {texture}, which is not in the pack")
        loaded[name] = values
    burst = loaded.get("Star.plist")
    if burst and not (0 < burst.get("duration", -1) <= 0.3 and
                      burst.get("particleLifespan", 1) + burst.get("particleLifespanVariance", 0) <= 1.0):
        _fail(problems, "Star.plist should be a burst of about a second")
    twinkle = loaded.get("star_color_bg.plist")
    if twinkle and (twinkle.get("duration", -1) != -1 or not 40 <= twinkle.get("maxParticles", 0) <= 60):
        _fail(problems, "star_color_bg.plist should run forever with 40-60 particles")


def _sox(args):
    result = subprocess.run(["sox", *args], capture_output=True, text=True, check=True)
    return result.stdout.strip(), result.stderr


def check_sounds(folder, problems):
    report = {}
    for name, (shortest, longest, expected_rate) in SOUNDS.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            _fail(problems, f"missing {name}")
            continue
        duration = float(_sox(["--i", "-D", path])[0])
        rate = int(_sox(["--i", "-r", path])[0])
        channels = int(_sox(["--i", "-c", path])[0])
        stat = _sox([path, "-n", "stat"])[1]
        peak = max(abs(float(v)) for v in re.findall(r"(?:Maximum|Minimum) amplitude:\s+(\S+)", stat))
        report[name] = (duration, peak)
        if not shortest <= duration <= longest:
            _fail(problems, f"{name} lasts {duration:.3f} s, expected {shortest}-{longest} s")
        if rate != expected_rate or channels != 2:
            _fail(problems, f"{name} is {rate} Hz with {channels} channels, expected {expected_rate} Hz stereo")
        if peak > MAX_PEAK:
            _fail(problems, f"{name} peaks at {peak:.2f}, too loud")
    return report


def check_pack(folder):
    """Returns a list of problems; empty when the pack is ready to ship."""
    problems = []
    cards, boxes = check_pictures(folder, problems)
    check_twins(folder, problems)
    check_plists(folder, problems)
    sounds = check_sounds(folder, problems)
    files = [os.path.join(folder, n) for n in os.listdir(folder)]
    total = sum(os.path.getsize(f) for f in files if os.path.isfile(f))
    if total > 3 * 1024 * 1024:
        _fail(problems, f"the pack is {total / 1048576:.1f} MiB, over 3 MiB")
    single_pictures = sum(os.path.getsize(os.path.join(folder, n)) for n in _pictures(folder))
    double = os.path.join(folder, DOUBLE_PACK)
    double_pictures = sum(os.path.getsize(os.path.join(double, n)) for n in _pictures(double)) \
        if os.path.isdir(double) else 0
    return problems, {"cards": cards, "boxes": boxes, "sounds": sounds, "bytes": total,
                      "picture_bytes": {1: single_pictures, 2: double_pictures}}
