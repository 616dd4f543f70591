"""The three full-screen backgrounds: sky gradient, clouds and rolling hills.

The game narrows them to 75 % on tall screens, so they use only shapes that
still look right squeezed: no sun, no circles that must stay round."""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from .paint import Canvas, darker, hex_rgb, lighter, mix, smoothstep

W, H = 768, 1024


def _sky(canvas, stops):
    t = canvas.y / H
    rgb = np.zeros(t.shape + (3,))
    positions = [p for p, _ in stops]
    for ch in range(3):
        rgb[..., ch] = np.interp(t, positions, [hex_rgb(c)[ch] for _, c in stops])
    canvas.over(rgb, np.ones_like(t))


def _clouds(canvas, clouds, colour=(1.0, 1.0, 1.0), strength=0.9, rng=None):
    """Puffy clouds: a flat-bottomed cluster of bumps, softened by a blur."""
    ss = canvas.ss
    img = Image.new("L", (W * ss, H * ss), 0)
    draw = ImageDraw.Draw(img)
    for cx, cy, width in clouds:
        bumps = 5
        for i in range(bumps):
            fx = (i + 0.5) / bumps
            r = width * (0.16 + 0.12 * np.sin(np.pi * fx)) * (0.9 + 0.2 * rng.random())
            x = cx - width / 2 + fx * width
            y = cy - r * 0.6
            draw.ellipse([(x - r) * ss, (y - r) * ss, (x + r) * ss, (y + r) * ss], fill=255)
        draw.rounded_rectangle([(cx - width / 2) * ss, (cy - width * 0.12) * ss, (cx + width / 2) * ss,
                                (cy + width * 0.1) * ss], radius=width * 0.1 * ss, fill=255)
    soft = np.asarray(img.filter(ImageFilter.GaussianBlur(2.0 * ss))) / 255.0
    shade = np.asarray(img.filter(ImageFilter.GaussianBlur(10.0 * ss))) / 255.0
    canvas.over(colour, strength * soft)
    # A faint blue-lilac underside gives the clouds body without hard lines.
    underside = np.clip(soft - np.roll(shade, -int(6 * ss), axis=0), 0.0, 1.0)
    canvas.over(hex_rgb("#D9DEF7"), 0.35 * underside * strength)


def _hill(canvas, base_y, amplitude, wavelength, phase, colour_hex, rim=True):
    x = canvas.x
    top = base_y - amplitude * (0.5 + 0.5 * np.sin(2 * np.pi * x / wavelength + phase)) \
        - 0.3 * amplitude * np.sin(2 * np.pi * x / (wavelength * 0.47) + phase * 1.7)
    depth = canvas.y - top
    colour = hex_rgb(colour_hex)
    inside = np.clip(depth * canvas.ss, 0.0, 1.0)
    body = mix(lighter(colour, 0.18), colour, smoothstep(0.0, 160.0, depth)[..., None])
    if rim:
        canvas.over(darker(colour, 0.22), inside)
        canvas.over(body, np.clip((depth - 5.0) * canvas.ss, 0.0, 1.0))
    else:
        canvas.over(body, inside)
    return top


def _sprinkles(canvas, rng, count, region, colours, strength):
    """Tiny soft dots (flowers and sparkles far away); small enough to survive squeezing."""
    x0, y0, x1, y1 = region
    for _ in range(count):
        cx, cy = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(2.5, 4.5)
        d = np.hypot(canvas.x - cx, canvas.y - cy)
        near = d < r + 2
        if not near.any():
            continue
        a = np.zeros_like(d)
        a[near] = np.clip((r - d[near]) * canvas.ss, 0.0, 1.0)
        canvas.over(hex_rgb(colours[rng.integers(len(colours))]), strength * a)


def main_background(scale=1):
    rng = np.random.default_rng(7)
    canvas = Canvas(W, H, ss=2, scale=scale)
    _sky(canvas, [(0.0, "#8CCFF7"), (0.45, "#BFE6FB"), (0.75, "#FFE9D6"), (1.0, "#FFE0C7")])
    _clouds(canvas, [(150, 150, 250), (600, 250, 220), (380, 430, 180), (120, 560, 150), (690, 600, 170)], rng=rng)
    _hill(canvas, 860, 70, 900, 0.6, "#B8E68F")
    _hill(canvas, 930, 60, 700, 2.4, "#8FD67A")
    _hill(canvas, 1000, 45, 560, 4.0, "#6DC46A")
    _sprinkles(canvas, rng, 45, (0, 880, W, H), ["#FFFFFF", "#FFD6E8", "#FFF3A6"], 0.85)
    return canvas.image()


def level_select_background(scale=1):
    rng = np.random.default_rng(11)
    canvas = Canvas(W, H, ss=2, scale=scale)
    _sky(canvas, [(0.0, "#C9B6F2"), (0.4, "#E8D2F5"), (0.7, "#FFDCE6"), (1.0, "#FFE6D2")])
    _clouds(canvas, [(630, 120, 230), (140, 300, 200), (560, 470, 170), (150, 720, 150), (660, 800, 160)], rng=rng)
    _hill(canvas, 900, 60, 820, 1.2, "#A9E3D0")
    _hill(canvas, 970, 55, 640, 3.1, "#7FD1B9")
    _hill(canvas, 1030, 40, 520, 5.0, "#5FC2A6")
    _sprinkles(canvas, rng, 40, (0, 920, W, H), ["#FFFFFF", "#FFF3A6", "#FFC4DE"], 0.85)
    return canvas.image()


def level_background(scale=1):
    """Kept quiet and low in contrast so the cards stand out."""
    rng = np.random.default_rng(5)
    canvas = Canvas(W, H, ss=2, scale=scale)
    _sky(canvas, [(0.0, "#D6EEF7"), (0.5, "#E9F6EE"), (1.0, "#FFF6E2")])
    _clouds(canvas, [(120, 110, 200), (640, 330, 190), (130, 640, 160), (650, 860, 170)], strength=0.45, rng=rng)
    _hill(canvas, 1000, 40, 900, 1.0, "#D3EDC2", rim=False)
    _hill(canvas, 1040, 30, 620, 3.0, "#C2E6B0", rim=False)
    return canvas.image()


def all_backgrounds(scale=1):
    yield "main_bg.png", main_background(scale)
    yield "bg.png", level_select_background(scale)
    yield "L1_bg.png", level_background(scale)
