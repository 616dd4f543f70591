"""Makes each saved picture as small as it can be without looking different.

Every picture first tries a palette of at most 256 colours (pngquant, dithered),
kept only if it stays faithful to the original: on average, pixel by pixel and
over small patches, where banding would show. Otherwise, or when the palette
is no smaller, the picture is recompressed losslessly (zopflipng). Works on
one file at a time, so it applies to every pack the generator writes."""

import os
import shutil
import subprocess
import tempfile

import numpy as np
from PIL import Image
from scipy import ndimage

# Tries from the smallest palette up: pngquant picks the fewest colours that reach the upper
# quality, and gives up (exit 99) below the lower one.
QUALITY_STEPS = ("80-98", "90-100")
# How far a palette picture may stray from the original, in 0-255 per premultiplied channel.
# The screenshots compare whole screens at a mean of 1.0 and count pixels off by more than 32;
# these leave most of that to the renderer.
MAX_MEAN_ERROR = 0.75
OUTLIER_ERROR = 32
MAX_OUTLIER_SHARE = 0.001
# Dithering noise averages out over a patch; a band or a shifted flat area does not.
PATCH = 9
MAX_PATCH_ERROR = 8.0


def _premultiplied(path):
    with Image.open(path) as img:
        rgba = np.asarray(img.convert("RGBA"), dtype=np.float32)
    rgba[..., :3] *= rgba[..., 3:] / 255.0
    return rgba


def faithfulness(original, candidate):
    """(mean error, share of outlier pixels, worst patch error) of two premultiplied pictures."""
    error = candidate - original
    per_pixel = np.abs(error).max(axis=2)
    patch = np.abs(ndimage.uniform_filter(error, size=(PATCH, PATCH, 1))).max()
    return float(np.abs(error).mean()), float((per_pixel > OUTLIER_ERROR).mean()), float(patch)


def faithful(original, candidate):
    mean, outliers, patch = faithfulness(original, candidate)
    return mean <= MAX_MEAN_ERROR and outliers <= MAX_OUTLIER_SHARE and patch <= MAX_PATCH_ERROR


def _palette(path, target, quality):
    result = subprocess.run(["pngquant", "--quality", quality, "--speed", "1", "--strip", "--force",
                             "--output", target, path], capture_output=True)
    if result.returncode != 0:
        return False
    _black_behind_transparency(target)
    return True


def _black_behind_transparency(path):
    """pngquant gives its transparent entry any colour; smooth scaling blends that colour into
    the edges it borders, so it goes back to the black the pictures are drawn with."""
    with Image.open(path) as img:
        img.load()
        alphas = img.info.get("transparency")
        if img.mode != "P" or not isinstance(alphas, bytes):
            return
        palette = img.getpalette()
        for index, alpha in enumerate(alphas):
            if alpha == 0:
                palette[3 * index:3 * index + 3] = [0, 0, 0]
        img.putpalette(palette)
        img.save(path, format="PNG", transparency=alphas)


def _lossless(path, target):
    subprocess.run(["zopflipng", "-y", path, target], check=True,
                   capture_output=True)


def optimise(path):
    """Replaces the PNG at path with its smallest faithful version; returns how it was stored."""
    original = _premultiplied(path)
    with tempfile.TemporaryDirectory() as tmp:
        best, how = path, "as drawn"
        lossless = os.path.join(tmp, "lossless.png")
        _lossless(path, lossless)
        if os.path.getsize(lossless) < os.path.getsize(best):
            best, how = lossless, "recompressed"
        for step, quality in enumerate(QUALITY_STEPS):
            quantised = os.path.join(tmp, f"palette{step}.png")
            if not _palette(path, quantised, quality) or not faithful(original, _premultiplied(quantised)):
                continue
            packed = os.path.join(tmp, f"packed{step}.png")
            _lossless(quantised, packed)
            if os.path.getsize(packed) < os.path.getsize(best):
                best, how = packed, f"palette {quality}"
            break
        if best != path:
            shutil.copyfile(best, path)
    return how
