"""Lettered pieces: the title logo, the level-select heading, the level-complete
card with its backing panel, and the app icon."""

import numpy as np
from PIL import Image

from . import paint
from .cards import card_face
from .catalogue import ICON_EMOJI, LOGO_EMOJI
from .paint import Canvas, hex_rgb, lighter, mix, smoothstep

RAINBOW = [hex_rgb(c) for c in ("#FF5C7A", "#FF9F1C", "#FFD23F", "#4CC95B", "#2FB5E8", "#7A63F0", "#F266C9")]


def title_logo(scale=1):
    canvas = Canvas(620, 320, scale=scale)
    big = dict(spacing=0.0, bounce=5.0, tilt=4.0, weight=5.0, white_band=7.0, edge_band=5.0)
    paint.lettering(canvas, "Picture", 146, (310, 100), RAINBOW, **big)
    paint.lettering(canvas, "Pairs", 146, (310, 232), RAINBOW[3:] + RAINBOW[:3], **big)
    img = canvas.image()
    cat, butterfly, rainbow, bunny, blossom = LOGO_EMOJI
    for char, centre, size, angle in ((bunny, (84, 238), 104, 10), (cat, (538, 238), 104, -10),
                                      (butterfly, (34, 40), 58, 14), (rainbow, (590, 36), 56, -10),
                                      (blossom, (170, 300), 36, 0), (blossom, (452, 300), 36, 0)):
        paint.paste_with_shadow(img, paint.emoji(char, size, scale), centre, offset=(0, 4), strength=0.3, blur=3.0,
                                angle=angle, scale=scale)
    return img


def select_level_heading(scale=1):
    canvas = Canvas(600, 150, scale=scale)
    colours = [hex_rgb(c) for c in ("#FF5C7A", "#FF9F1C", "#4CC95B", "#2FB5E8", "#7A63F0", "#F266C9")]
    paint.lettering(canvas, "Select Level", 92, (300, 74), colours, spacing=1.0, bounce=3.0, tilt=3.0, weight=2.5,
                    white_band=6.0, edge_band=4.5)
    return canvas.image()


def _star(canvas, cx, cy, size, rotation):
    mask = paint.rounded_star_mask(canvas, cx, cy, size, inner_ratio=0.52, rotation=rotation - 90.0)
    paint.sticker(canvas, mask, hex_rgb("#FFC928"), outline_width=5.0, outline=hex_rgb("#E08A12"),
                  shadow=(0.0, 4.0), gloss=0.35)


def level_complete(scale=1):
    w, h = 520, 420
    canvas = Canvas(w, h, scale=scale)
    m = 8.0
    card = canvas.mask(lambda d, s: d.rounded_rectangle([m * s, m * s, (w - m) * s, (h - m) * s], radius=48 * s,
                                                        fill=255))
    t = np.clip((canvas.y - m) / (h - 2 * m), 0.0, 1.0)[..., None]
    body = mix(hex_rgb("#FFF4D6"), hex_rgb("#FFFBF1"), smoothstep(0.0, 0.5, t))
    dist = paint.sticker(canvas, card, hex_rgb("#FFB84D"), outline_width=9.0, outline=hex_rgb("#F29A38"),
                         shadow=(0.0, 6.0), gloss=0.0, fill=body)
    inner = canvas.coverage(dist, 16.0) * (1.0 - canvas.coverage(dist, 20.0))
    canvas.over(hex_rgb("#FFD98A"), inner)
    # Headline and stars stay in the upper half: the next button covers the lower part.
    _star(canvas, 152, 86, 42, -14)
    _star(canvas, 368, 86, 42, 14)
    _star(canvas, 260, 74, 54, 0)
    colours = [hex_rgb(c) for c in ("#FF5C7A", "#FF9F1C", "#4CC95B", "#2FB5E8", "#7A63F0")]
    paint.lettering(canvas, "Well done!", 84, (260, 172), colours, spacing=1.0, bounce=3.0, tilt=3.0, weight=2.5,
                    white_band=6.0, edge_band=4.5)
    return canvas.image()


def popup_panel(scale=1):
    w, h = 640, 760
    canvas = Canvas(w, h, ss=2, scale=scale)
    outer = canvas.mask(lambda d, s: d.rounded_rectangle([0, 0, w * s - 1, h * s - 1], radius=70 * s, fill=255))
    dist = canvas.sdf(outer)
    edge = lighter(hex_rgb("#BFE3FF"), 0.3)
    canvas.over(edge, 0.5 * canvas.coverage(dist, 0.0, soft=1.0))
    canvas.over((1.0, 1.0, 1.0), 0.35 * canvas.coverage(dist, 10.0, soft=8.0))
    t = np.clip(canvas.y / h, 0.0, 1.0)[..., None]
    body = mix(hex_rgb("#FFFDF7"), hex_rgb("#FFF1F6"), t)
    canvas.over(body, 0.93 * canvas.coverage(dist, 28.0, soft=6.0))
    ring = canvas.coverage(dist, 28.0, soft=2.0) * (1.0 - canvas.coverage(dist, 33.0, soft=2.0))
    canvas.over(hex_rgb("#FFC9DC"), 0.8 * ring)
    return canvas.image()


def app_icon(scale=1):
    size = 256
    canvas = Canvas(size, size, scale=scale)
    tile = canvas.mask(lambda d, s: d.rounded_rectangle([4 * s, 4 * s, 252 * s, 252 * s], radius=56 * s, fill=255))
    t = np.clip(canvas.y / size, 0.0, 1.0)[..., None]
    sky = mix(hex_rgb("#8FD3FF"), hex_rgb("#FFE3C2"), smoothstep(0.0, 1.0, t))
    paint.sticker(canvas, tile, hex_rgb("#6CC0F5"), outline_width=7.0, shadow=None, gloss=0.0, fill=sky)
    img = canvas.image()
    face = card_face(ICON_EMOJI, scale)
    for centre, angle in (((86, 136), 9), ((172, 124), -9)):
        paint.paste_with_shadow(img, face.resize((110 * scale, 116 * scale), resample=Image.LANCZOS), centre,
                                offset=(0, 6), strength=0.35, blur=4.0, angle=angle, scale=scale)
    sparkle = Canvas(size, size, scale=scale)
    for cx, cy, r in ((42, 44, 16), (216, 218, 14), (212, 40, 11)):
        mask = paint.rounded_star_mask(sparkle, cx, cy, r, inner_ratio=0.45, roundness=0.1)
        paint.sticker(sparkle, mask, hex_rgb("#FFD23F"), outline_width=2.5, outline=hex_rgb("#E58E12"),
                      shadow=None, gloss=0.3)
    img.alpha_composite(sparkle.image())
    return img


def all_titles(scale=1):
    yield "kids.png", title_logo(scale)
    yield "select-level.png", select_level_heading(scale)
    yield "LevelComplt.png", level_complete(scale)
    yield "popup_bg.png", popup_panel(scale)
    yield "icon.png", app_icon(scale)
