"""Card faces, the eight card backs ("boxes") and the level-select thumbnails."""

import numpy as np
from PIL import Image

from . import paint
from .catalogue import CARDS, THUMBNAILS
from .paint import Canvas, darker, hex_rgb, lighter, mix, smoothstep

CARD_W, CARD_H = 136, 144
CARD_RADIUS = 20
CARD_OUTLINE = 4.0


def _card_mask(canvas):
    return canvas.mask(lambda d, s: d.rounded_rectangle(
        [0, 0, CARD_W * s - 1, CARD_H * s - 1], radius=CARD_RADIUS * s, fill=255))


def card_face(char, scale=1):
    canvas = Canvas(CARD_W, CARD_H, scale=scale)
    mask = _card_mask(canvas)
    base = hex_rgb("#FFF8EC")
    dist = canvas.sdf(mask)
    canvas.over(hex_rgb("#D9BFA0"), canvas.coverage(dist))
    t = np.clip(canvas.y / CARD_H, 0.0, 1.0)[..., None]
    canvas.over(mix(hex_rgb("#FFFFFF"), base, smoothstep(0.0, 1.0, t)), canvas.coverage(dist, CARD_OUTLINE, soft=0.8))
    rim = smoothstep(0.6, 1.0, t[..., 0]) * (1.0 - smoothstep(CARD_OUTLINE, CARD_OUTLINE + 6.0, -dist))
    canvas.over(hex_rgb("#F0DCC0"), 0.6 * rim * canvas.coverage(dist, CARD_OUTLINE))
    img = canvas.image()
    picture = paint.emoji(char, 104, scale)
    paint.paste_with_shadow(img, picture, (CARD_W / 2.0, CARD_H / 2.0 - 1), offset=(0, 4), strength=0.25, blur=2.5,
                            scale=scale)
    return img


def card_faces(scale=1):
    for category, entries in CARDS.items():
        for index, (char, _name) in enumerate(entries, start=1):
            yield f"{category}_{index:02d}.png", card_face(char, scale)


# Card backs: lightness and pattern both differ, so they stay apart without colour vision.
BOXES = [
    ("#FFCF3A", "#FFE78E", "waves"),
    ("#9FD6F7", "#E2F4FF", "dots"),
    ("#FF8DBF", "#FFC4DE", "hearts"),
    ("#4DB85A", "#86D98C", "checks"),
    ("#E5484F", "#F57F82", "stripes"),
    ("#11807F", "#3BB3AB", "zigzag"),
    ("#7449C6", "#A27DE4", "stars"),
    ("#283A8C", "#8E9FF0", "border"),
]


def _pattern(canvas, kind):
    """Where the lighter pattern colour shows, as a 0..1 coverage."""
    x, y = canvas.x, canvas.y
    if kind == "stripes":
        band = np.mod(x + y, 28.0)
        return np.clip(np.minimum(band - 2.0, 16.0 - band) * canvas.ss, 0.0, 1.0)
    if kind == "dots":
        row = np.floor(y / 26.0)
        cx = np.mod(x + np.where(np.mod(row, 2) == 0, 0.0, 13.0), 26.0) - 13.0
        cy = np.mod(y, 26.0) - 13.0
        return np.clip((6.5 - np.hypot(cx, cy)) * canvas.ss, 0.0, 1.0)
    if kind == "checks":
        on = (np.floor(x / 22.0) + np.floor(y / 22.0)) % 2 == 0
        return on.astype(float)
    if kind == "waves":
        band = np.mod(y + 5.0 * np.sin(x / 9.0), 22.0)
        return np.clip(np.minimum(band - 2.0, 11.0 - band) * canvas.ss, 0.0, 1.0)
    if kind == "zigzag":
        tri = np.abs(np.mod(x, 24.0) - 12.0)
        band = np.mod(y + tri, 24.0)
        return np.clip(np.minimum(band - 2.0, 12.0 - band) * canvas.ss, 0.0, 1.0)
    if kind == "stars":
        return _tiled_shapes(canvas, 34.0, lambda c, cx, cy, size: paint.star_points(cx, cy, size))
    if kind == "hearts":
        return _tiled_hearts(canvas, 30.0)
    return np.zeros_like(x)


def _tiled_shapes(canvas, step, points_fn):
    def draw(d, s):
        for row, cy in enumerate(np.arange(step / 2.0 - 6.0, CARD_H + step, step)):
            shift = step / 2.0 if row % 2 else 0.0
            for cx in np.arange(shift - step / 2.0, CARD_W + step, step):
                d.polygon([(px * s, py * s) for px, py in points_fn(canvas, cx, cy, 10.0)], fill=255)
    return canvas.mask(draw).astype(float)


def _tiled_hearts(canvas, step):
    def draw(d, s):
        for row, cy in enumerate(np.arange(step / 2.0 - 4.0, CARD_H + step, step)):
            shift = step / 2.0 if row % 2 else 0.0
            for cx in np.arange(shift - step / 2.0, CARD_W + step, step):
                r = 4.6
                d.ellipse([(cx - 2 * r) * s, (cy - 1.6 * r) * s, cx * s, (cy + 0.4 * r) * s], fill=255)
                d.ellipse([cx * s, (cy - 1.6 * r) * s, (cx + 2 * r) * s, (cy + 0.4 * r) * s], fill=255)
                d.polygon([((cx - 1.93 * r) * s, (cy - 0.3 * r) * s), ((cx + 1.93 * r) * s, (cy - 0.3 * r) * s),
                           (cx * s, (cy + 2.1 * r) * s)], fill=255)
    return canvas.mask(draw).astype(float)


def card_back(base_hex, accent_hex, kind, scale=1):
    canvas = Canvas(CARD_W, CARD_H, scale=scale)
    mask = _card_mask(canvas)
    base, accent = hex_rgb(base_hex), hex_rgb(accent_hex)
    pattern = _pattern(canvas, kind)
    body = mix(base, accent, pattern[..., None])
    dist = paint.sticker(canvas, mask, base, outline_width=5.0, shadow=None, gloss=0.0, fill=body)
    if kind == "border":
        ring = canvas.coverage(dist, 11.0) * (1.0 - canvas.coverage(dist, 16.0))
        canvas.over(accent, ring)
    t = np.clip(canvas.y / CARD_H, 0.0, 1.0)
    canvas.over((1.0, 1.0, 1.0), 0.22 * (1.0 - smoothstep(0.0, 0.4, t)) * canvas.coverage(dist, 8.0, soft=3.0))
    cx, cy, r = CARD_W / 2.0, CARD_H / 2.0, 36.0
    disc = canvas.mask(lambda d, s: d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], fill=255))
    paint.sticker(canvas, disc, hex_rgb("#FFFDF6"), outline_width=4.0, outline=darker(base, 0.35),
                  shadow=(0.0, 3.0), gloss=0.0)
    paint.lettering(canvas, "?", 62, (cx, cy + 1), [darker(base, 0.15)], weight=1.5, white_band=0.0,
                    edge_band=3.0, edge=darker(base, 0.55), shadow=None)
    return canvas.image()


def card_backs(scale=1):
    for index, (base, accent, kind) in enumerate(BOXES, start=1):
        yield f"L{index}_box.png", card_back(base, accent, kind, scale)


THUMB_W, THUMB_H = 420, 340

# Where the emoji of a thumbnail sit (centre x, centre y, size, tilt), back ones first.
_LAYOUTS = {
    3: [(118, 178, 150, 10), (302, 178, 150, -10), (210, 196, 176, 0)],
}


def thumbnail(emojis, colour_hex, scale=1):
    canvas = Canvas(THUMB_W, THUMB_H, scale=scale)
    base = hex_rgb(colour_hex)
    m = 6.0
    mask = canvas.mask(lambda d, s: d.rounded_rectangle(
        [m * s, m * s, (THUMB_W - m) * s, (THUMB_H - m) * s], radius=44 * s, fill=255))
    dots = np.clip((7.0 - np.hypot(np.mod(canvas.x, 40.0) - 20.0, np.mod(canvas.y + 20.0 * (np.floor(canvas.x / 40.0) % 2), 40.0) - 20.0)) * canvas.ss, 0.0, 1.0)
    t = np.clip((canvas.y - m) / (THUMB_H - 2 * m), 0.0, 1.0)[..., None]
    body = mix(lighter(base, 0.55), lighter(base, 0.15), smoothstep(0.0, 1.0, t))
    body = mix(body, lighter(base, 0.7), 0.55 * dots[..., None])
    dist = paint.sticker(canvas, mask, base, outline_width=8.0, shadow=(0.0, 5.0), gloss=0.0, fill=body)
    glow = np.exp(-(((canvas.x - THUMB_W / 2.0) / 150.0) ** 2 + ((canvas.y - THUMB_H / 2.0) / 110.0) ** 2))
    canvas.over((1.0, 1.0, 0.97), 0.75 * glow * canvas.coverage(dist, 8.0))
    img = canvas.image()
    for char, (x, y, size, tilt) in zip(emojis, _LAYOUTS[len(emojis)]):
        paint.paste_with_shadow(img, paint.emoji(char, size, scale), (x, y), offset=(0, 6), strength=0.3, blur=4.0,
                                angle=tilt, scale=scale)
    return img


def thumbnails(scale=1):
    for index, (_category, emojis, colour) in enumerate(THUMBNAILS, start=1):
        yield f"levelscreen_level_{index:02d}.png", thumbnail(emojis, colour, scale)
