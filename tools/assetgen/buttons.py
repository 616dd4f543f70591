"""Round buttons with white symbols, level buttons, the tick badge and arrows."""

import numpy as np

from . import paint
from .paint import Canvas, darker, hex_rgb

WHITE = (1.0, 1.0, 1.0)


def _circle(canvas, cx, cy, r):
    return canvas.mask(lambda d, s: d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], fill=255))


def _round_button(size, colour_hex, margin=4.0, scale=1):
    """Canvas with a glossy round button drawn on it; returns (canvas, centre, radius, colour)."""
    canvas = Canvas(size, size, scale=scale)
    colour = hex_rgb(colour_hex)
    r = size / 2.0 - margin
    cx, cy = size / 2.0, size / 2.0 - 2.0
    paint.sticker(canvas, _circle(canvas, cx, cy, r), colour, outline_width=max(4.0, size * 0.045),
                  shadow=(0.0, 3.0 + size * 0.01))
    return canvas, (cx, cy), r, colour


def _polygon(canvas, points):
    return canvas.mask(lambda d, s: d.polygon([(x * s, y * s) for x, y in points], fill=255))


def _rounded(canvas, mask, radius):
    """Rounds a symbol's corners: shrink, then grow back with round ends."""
    dist = canvas.sdf(mask)
    core = dist <= -radius
    return canvas.sdf(core) <= radius


def _stroke(canvas, points, width):
    def draw(d, s):
        d.line([(x * s, y * s) for x, y in points], fill=255, width=int(width * s), joint="curve")
        for x, y in (points[0], points[-1]):
            d.ellipse([(x - width / 2) * s, (y - width / 2) * s, (x + width / 2) * s, (y + width / 2) * s], fill=255)
    return canvas.mask(draw)


def play_button(scale=1):
    canvas, (cx, cy), r, colour = _round_button(230, "#FF8A3D", margin=6.0, scale=scale)
    ring = _circle(canvas, cx, cy, r - 20.0)
    ring_dist = canvas.sdf(ring)
    canvas.over(WHITE, 0.35 * canvas.coverage(ring_dist, 0.0) * (1.0 - canvas.coverage(ring_dist, 5.0)))
    h = r * 0.62
    tri = [(cx - h * 0.5 + 8, cy - h), (cx - h * 0.5 + 8, cy + h), (cx + h * 0.95 + 8, cy)]
    paint.glyph(canvas, _rounded(canvas, _polygon(canvas, tri), 12.0), shadow_colour=darker(colour, 0.5),
                shadow=(0.0, 4.0))
    return canvas.image()


def home_button(scale=1):
    canvas, (cx, cy), r, colour = _round_button(110, "#38A8F0", scale=scale)
    roof = [(cx - 30, cy - 2), (cx, cy - 29), (cx + 30, cy - 2)]
    body = [(cx - 21, cy - 6), (cx + 21, cy - 6), (cx + 21, cy + 25), (cx - 21, cy + 25)]
    house = _rounded(canvas, _polygon(canvas, roof) | _polygon(canvas, body), 4.0)
    door = canvas.mask(lambda d, s: d.rounded_rectangle(
        [(cx - 7) * s, (cy + 6) * s, (cx + 7) * s, (cy + 26) * s], radius=6 * s, fill=255))
    paint.glyph(canvas, house & ~door, shadow_colour=darker(colour, 0.5))
    return canvas.image()


def _speaker(canvas, cx, cy):
    box = [(cx - 28, cy - 10), (cx - 14, cy - 10), (cx - 14, cy + 10), (cx - 28, cy + 10)]
    cone = [(cx - 18, cy - 10), (cx + 2, cy - 26), (cx + 2, cy + 26), (cx - 18, cy + 10)]
    return _rounded(canvas, _polygon(canvas, box) | _polygon(canvas, cone), 4.0)


def sound_button(on, scale=1):
    canvas, (cx, cy), r, colour = _round_button(110, "#38A8F0", scale=scale)
    shape = _speaker(canvas, cx - 4, cy)
    if on:
        for radius in (13.0, 25.0):
            angles = np.radians(np.linspace(-45, 45, 24))
            pts = [(cx + 1 + radius * np.cos(a), cy + radius * np.sin(a)) for a in angles]
            shape |= _stroke(canvas, pts, 6.5)
    else:
        shape |= _stroke(canvas, [(cx + 8, cy - 12), (cx + 30, cy + 12)], 7.5)
        shape |= _stroke(canvas, [(cx + 8, cy + 12), (cx + 30, cy - 12)], 7.5)
    paint.glyph(canvas, shape, shadow_colour=darker(colour, 0.5))
    return canvas.image()


LEVEL_COLOURS = ["#FF5C7A", "#FFB21E", "#4F7DF0"]


def level_button(number, scale=1):
    colour_hex = LEVEL_COLOURS[number - 1]
    canvas, (cx, cy), r, colour = _round_button(150, colour_hex, margin=6.0, scale=scale)
    paint.lettering(canvas, str(number), 96, (cx, cy + 2), [WHITE], weight=3.0, white_band=0.0, edge_band=5.0,
                    edge=darker(colour, 0.55), shadow=(0.0, 4.0))
    return canvas.image()


def tick_badge(scale=1):
    """Button-sized and transparent but for a tick in the top-right corner."""
    canvas = Canvas(150, 150, scale=scale)
    cx, cy, r = 116.0, 33.0, 28.0
    paint.sticker(canvas, _circle(canvas, cx, cy, r + 4.0), np.array((1.0, 1.0, 1.0)), outline_width=0.0,
                  outline=np.array((1.0, 1.0, 1.0)), shadow=(0.0, 3.0), gloss=0.0)
    green = hex_rgb("#2FBF4F")
    paint.sticker(canvas, _circle(canvas, cx, cy, r), green, outline_width=3.5, shadow=None, gloss=0.25)
    tick = _stroke(canvas, [(cx - 13, cy + 1), (cx - 4, cy + 11), (cx + 14, cy - 10)], 8.0)
    paint.glyph(canvas, tick, shadow_colour=darker(green, 0.5), shadow=(0.0, 2.0))
    return canvas.image()


def _arrow_canvas(pointing_right, scale):
    canvas = Canvas(100, 120, scale=scale)
    colour = hex_rgb("#FFA826")
    pts = [(18, 12), (18, 106), (90, 59)]
    if not pointing_right:
        pts = [(100 - x, y) for x, y in pts]
    shape = _rounded(canvas, _polygon(canvas, pts), 14.0)
    paint.sticker(canvas, shape, colour, outline_width=5.0, shadow=(0.0, 4.0), gloss=0.3)
    return canvas.image()


def next_arrow(scale=1):
    return _arrow_canvas(True, scale)


def back_arrow(scale=1):
    return _arrow_canvas(False, scale)


def next_pill(scale=1):
    canvas = Canvas(200, 90, scale=scale)
    colour = hex_rgb("#3CC45A")
    pill = canvas.mask(lambda d, s: d.rounded_rectangle([4 * s, 4 * s, 196 * s, 82 * s], radius=39 * s, fill=255))
    paint.sticker(canvas, pill, colour, outline_width=5.0, shadow=(0.0, 4.0))
    cx, cy = 100.0, 43.0
    shaft = _stroke(canvas, [(cx - 36, cy), (cx + 14, cy)], 14.0)
    head = _rounded(canvas, _polygon(canvas, [(cx + 2, cy - 26), (cx + 40, cy), (cx + 2, cy + 26)]), 5.0)
    paint.glyph(canvas, shaft | head, shadow_colour=darker(colour, 0.5))
    return canvas.image()


def all_buttons(scale=1):
    yield "play.png", play_button(scale)
    yield "home.png", home_button(scale)
    yield "sound_on.png", sound_button(True, scale)
    yield "sound_off.png", sound_button(False, scale)
    for number in (1, 2, 3):
        yield f"{number:02d}.png", level_button(number, scale)
    yield "right_small.png", tick_badge(scale)
    yield "next.png", next_arrow(scale)
    yield "back.png", back_arrow(scale)
    yield "NextBtn.png", next_pill(scale)
