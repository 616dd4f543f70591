"""The app icon at every size a desktop or a browser asks for: a matching pair of
picture cards on the title screen's sky, drawn afresh at each size so small
icons stay sharp.

Desktop icons sit on a rounded tile with transparent corners. The web's
maskable icon fills the square with sky and keeps the cards inside the central
circle (radius 40 % of the side) that every mask shape leaves visible; the
apple touch icon is opaque because iOS rounds it itself."""

import os

import numpy as np
from PIL import Image

from . import paint
from .catalogue import ICON_EMOJI
from .paint import Canvas, hex_rgb, mix, smoothstep

APP_ID = "org.picturepairs.PicturePairs"
HICOLOR_SIZES = (48, 64, 128, 256, 512)
HICOLOR_DIR = os.path.join("desktop", "icons", "hicolor")
WEB_DIR = os.path.join("web", "icons")
SAFE_ZONE = 0.4  # radius of the maskable icon's always-visible circle, as a share of the side

SKY = [(0.0, "#8CCFF7"), (0.5, "#BFE6FB"), (0.82, "#FFE9D6"), (1.0, "#FFE0C7")]
CARD_ASPECT = 144.0 / 136.0  # the game's card pictures are 136 x 144


def _supersample(size):
    return 4 if size <= 64 else 3 if size <= 256 else 2


def _sky(canvas, size):
    t = canvas.y / size
    return np.dstack([np.interp(t, [p for p, _ in SKY], [hex_rgb(c)[ch] for _, c in SKY]) for ch in range(3)])


def _scenery(canvas, size):
    """Sky colour with a soft cloud and two rolling hills, as a per-pixel colour array."""
    rgb = _sky(canvas, size)
    x, y = canvas.x / size, canvas.y / size
    cloud = np.zeros_like(x)
    for cx, cy, r in ((0.24, 0.22, 0.09), (0.34, 0.18, 0.11), (0.45, 0.22, 0.08), (0.72, 0.3, 0.06),
                      (0.8, 0.27, 0.08), (0.88, 0.31, 0.055)):
        cloud = np.maximum(cloud, smoothstep(r, r - 0.02, np.hypot(x - cx, (y - cy) * 1.25)))
    rgb = mix(rgb, np.ones(3), 0.85 * cloud[..., None])
    for base, amplitude, waves, phase, colour in ((0.83, 0.05, 1.3, 0.6, "#B8E68F"),
                                                  (0.9, 0.04, 1.7, 2.4, "#8FD67A")):
        top = base - amplitude * np.sin(2 * np.pi * waves * x + phase)
        rgb = mix(rgb, hex_rgb(colour), smoothstep(0.0, 1.5 / size, y - top)[..., None])
    return rgb


def _card(width):
    """A face-up card of the game, `width` pixels wide, showing the icon's picture."""
    height = int(round(width * CARD_ASPECT))
    canvas = Canvas(width, height, ss=_supersample(width))
    radius, outline = 0.147 * width, max(1.0, 0.03 * width)
    mask = canvas.mask(lambda d, s: d.rounded_rectangle([0, 0, width * s - 1, height * s - 1], radius=radius * s,
                                                        fill=255))
    dist = canvas.sdf(mask)
    canvas.over(hex_rgb("#D9BFA0"), canvas.coverage(dist))
    t = np.clip(canvas.y / height, 0.0, 1.0)[..., None]
    canvas.over(mix(hex_rgb("#FFFFFF"), hex_rgb("#FFF8EC"), smoothstep(0.0, 1.0, t)), canvas.coverage(dist, outline))
    img = canvas.image()
    side = int(round(0.76 * width))
    # The font's bitmaps are sharp only up to their own size; bigger icons take the vector art.
    picture = paint.emoji(ICON_EMOJI, side, vector=side > paint.EMOJI_NATIVE_SIZE)
    paint.paste_with_shadow(img, picture, (width / 2.0, height / 2.0), offset=(0, max(1, round(0.03 * width))),
                            strength=0.25, blur=max(1.0, 0.02 * width))
    return img


def _pair(size, art):
    """The two matching cards and the sparkles, centred in a box of `art` pixels, on a clear layer."""
    layer = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    card = _card(int(round(0.43 * art)))
    origin = (size - art) / 2.0
    shadow = max(1, round(0.025 * art))
    for (cx, cy), angle in (((0.33, 0.54), 9), ((0.67, 0.49), -9)):
        paint.paste_with_shadow(layer, card, (origin + cx * art, origin + cy * art), offset=(0, shadow),
                                strength=0.35, blur=max(1.0, 0.016 * art), angle=angle)
    if size >= 64:
        sparkle = Canvas(size, size, ss=_supersample(size))
        for cx, cy, r in ((0.1, 0.14, 0.065), (0.9, 0.88, 0.055), (0.88, 0.12, 0.045)):
            mask = paint.rounded_star_mask(sparkle, origin + cx * art, origin + cy * art, r * art, inner_ratio=0.45,
                                           roundness=0.1)
            paint.sticker(sparkle, mask, hex_rgb("#FFD23F"), outline_width=max(1.0, 0.01 * art),
                          outline=hex_rgb("#E58E12"), shadow=None, gloss=0.3)
        layer.alpha_composite(sparkle.image())
    return layer


def desktop_icon(size):
    """Rounded sky tile with the pair; the corners stay transparent."""
    canvas = Canvas(size, size, ss=_supersample(size))
    inset, radius = 0.016 * size, 0.22 * size
    tile = canvas.mask(lambda d, s: d.rounded_rectangle([inset * s, inset * s, (size - inset) * s, (size - inset) * s],
                                                        radius=radius * s, fill=255))
    paint.sticker(canvas, tile, hex_rgb("#6CC0F5"), outline_width=max(1.5, 0.027 * size), shadow=None, gloss=0.0,
                  fill=_scenery(canvas, size))
    img = canvas.image()
    img.alpha_composite(_pair(size, int(round(0.84 * size))))
    return img


def full_bleed_icon(size, art_share, maskable):
    """Sky to every edge (no transparency) with the pair in the central `art_share` of the side."""
    canvas = Canvas(size, size, ss=_supersample(size))
    canvas.over(_scenery(canvas, size), np.ones_like(canvas.x))
    img = canvas.image()
    pair = _pair(size, int(round(art_share * size)))
    if maskable:
        _require_inside_safe_zone(pair)
    img.alpha_composite(pair)
    return img.convert("RGB")


def _require_inside_safe_zone(layer):
    alpha = np.asarray(layer.getchannel("A"), dtype=float)
    size = layer.width
    centre = (np.arange(size) + 0.5) - size / 2.0
    outside = np.hypot(*np.meshgrid(centre, centre)) > SAFE_ZONE * size
    if alpha[outside].max(initial=0.0) > 8.0:
        raise ValueError("the icon's art reaches outside the maskable safe zone")


def all_icons():
    """(path relative to the repository, picture) for every icon."""
    for size in HICOLOR_SIZES:
        yield os.path.join(HICOLOR_DIR, f"{size}x{size}", "apps", f"{APP_ID}.png"), desktop_icon(size)
    yield os.path.join(WEB_DIR, "icon-192.png"), desktop_icon(192)
    yield os.path.join(WEB_DIR, "icon-512.png"), desktop_icon(512)
    yield os.path.join(WEB_DIR, "icon-maskable-512.png"), full_bleed_icon(512, 0.64, maskable=True)
    yield os.path.join(WEB_DIR, "apple-touch-icon.png"), full_bleed_icon(180, 0.74, maskable=False)


def write_all(root):
    """Writes every icon under the repository `root`; yields the paths written."""
    for path, picture in all_icons():
        target = os.path.join(root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        picture.save(target, format="PNG", optimize=True)
        yield path
