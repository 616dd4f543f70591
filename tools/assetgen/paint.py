"""Drawing core: a supersampled premultiplied canvas, shape masks and
signed-distance styling, so every outline, shadow and gloss in the pack is
drawn the same soft way.

Every drawing is laid out in the 1x pack's pixels ("units"); `scale` is how
many output pixels a unit gets. The pack is drawn at 2 for assets/2x/ and each
1x picture in assets/ is its 2x twin halved, so both packs are one artwork."""

import io
import json
import os
import subprocess

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont
from scipy import ndimage

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
LETTER_FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
EMOJI_NATIVE_SIZE = 109  # the only size the bitmap emoji font renders at
# The same Noto artwork as SVG, from npm (tools/package.json): the pack's emoji and the large app icons.
EMOJI_SVG_SET = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "node_modules",
                             "@iconify-json", "noto", "icons.json")
EMOJI_SVG_OVERSIZE = 4  # rendered this much larger than needed, then cropped and scaled down

SUPERSAMPLE = 3


def hex_rgb(code):
    code = code.lstrip("#")
    return np.array([int(code[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def mix(a, b, t):
    return np.asarray(a) * (1.0 - t) + np.asarray(b) * t


def lighter(rgb, t):
    return mix(rgb, (1.0, 1.0, 1.0), t)


def darker(rgb, t):
    """Shade towards a deep violet instead of black, which keeps outlines soft."""
    return mix(rgb, (0.16, 0.10, 0.26), t)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


class Canvas:
    """RGBA picture of width x height units, worked on at `ss` samples per output pixel.

    The picture comes out at `scale` pixels per unit; `self.ss` is the samples per unit that
    every mask, distance and blur is measured in."""

    def __init__(self, width, height, ss=SUPERSAMPLE, scale=1):
        self.width, self.height, self.scale = width, height, scale
        self.samples = ss
        self.ss = ss * scale
        self.premul = np.zeros((height * self.ss, width * self.ss, 3))
        self.alpha = np.zeros((height * self.ss, width * self.ss))
        ys = (np.arange(height * self.ss) + 0.5) / self.ss
        xs = (np.arange(width * self.ss) + 0.5) / self.ss
        self.x, self.y = np.meshgrid(xs, ys)

    def over(self, rgb, coverage):
        """Paints colour rgb (a triple or a per-pixel array) with the given coverage."""
        a = np.clip(coverage, 0.0, 1.0)
        rgb = np.asarray(rgb, dtype=float)
        self.premul = rgb * a[..., None] + self.premul * (1.0 - a[..., None])
        self.alpha = a + self.alpha * (1.0 - a)

    def mask(self, draw_fn):
        """Boolean mask from a PIL drawing; draw_fn(draw, s) draws with coordinates scaled by s."""
        img = Image.new("L", (self.width * self.ss, self.height * self.ss), 0)
        draw_fn(ImageDraw.Draw(img), self.ss)
        return np.asarray(img) > 127

    def sdf(self, mask):
        """Signed distance to the mask edge in units, negative inside."""
        if not mask.any():
            return np.full(mask.shape, 1e6)
        # A False frame makes the picture's own border count as outside.
        framed = np.pad(mask, 1)
        outside = ndimage.distance_transform_edt(~framed)[1:-1, 1:-1]
        inside = ndimage.distance_transform_edt(framed)[1:-1, 1:-1]
        return np.where(mask, -(inside - 0.5), outside - 0.5) / self.ss

    def coverage(self, dist, inset=0.0, soft=0.0):
        """Antialiased inside-ness of dist <= -inset, blurred over `soft` extra pixels."""
        width = 1.0 / self.ss + soft
        return np.clip(0.5 - (dist + inset) / width, 0.0, 1.0)

    def image(self):
        h, w = self.height * self.scale, self.width * self.scale
        return _area_averaged(self.premul, self.alpha, h, w)


def _area_averaged(premul, alpha, height, width):
    """The premultiplied picture reduced to height x width by averaging whole blocks of pixels,
    as an 8-bit RGBA picture. Averaging premultiplied colour keeps the colour of transparent
    pixels out of the edges."""
    block = premul.shape[0] // height
    premul = premul.reshape(height, block, width, block, 3).mean(axis=(1, 3))
    alpha = alpha.reshape(height, block, width, block).mean(axis=(1, 3))
    rgb = np.where(alpha[..., None] > 1e-6, premul / np.maximum(alpha[..., None], 1e-6), 0.0)
    out = np.dstack([rgb, alpha])
    return Image.fromarray(np.round(np.clip(out, 0.0, 1.0) * 255).astype(np.uint8), "RGBA")


def halved(picture):
    """The picture at exactly half its size, each pixel the mean of the four it covers: how every
    1x picture is made from its 2x twin, so both packs show one artwork at two sharpnesses."""
    if picture.width % 2 or picture.height % 2:
        raise ValueError(f"a {picture.width}x{picture.height} picture has no exact half")
    rgba = np.asarray(picture.convert("RGBA"), dtype=float) / 255.0
    alpha = rgba[..., 3]
    return _area_averaged(rgba[..., :3] * alpha[..., None], alpha, picture.height // 2, picture.width // 2)


def shifted(dist, dx, dy, ss):
    """The distance field moved by (dx, dy) units, for drop shadows."""
    sx, sy = int(round(dx * ss)), int(round(dy * ss))
    out = np.full_like(dist, 1e6)
    h, w = dist.shape
    ys = slice(max(sy, 0), h + min(sy, 0))
    xs = slice(max(sx, 0), w + min(sx, 0))
    yd = slice(max(-sy, 0), h + min(-sy, 0))
    xd = slice(max(-sx, 0), w + min(-sx, 0))
    out[ys, xs] = dist[yd, xd]
    return out


def sticker(canvas, mask, base, outline_width=5.0, outline=None, shadow=(0.0, 4.0), gloss=0.28,
            fill=None):
    """A tappable shape: soft shadow, thick darker outline, top-lit fill and a gloss.

    `fill` may replace the plain gradient with a per-pixel colour array (patterns).
    Returns the distance field so callers can add inner details.
    """
    base = np.asarray(base, dtype=float)
    outline = darker(base, 0.45) if outline is None else np.asarray(outline, dtype=float)
    dist = canvas.sdf(mask)
    if shadow is not None:
        shadow_dist = shifted(dist, shadow[0], shadow[1], canvas.ss)
        canvas.over(darker(base, 0.8), 0.28 * canvas.coverage(shadow_dist, -1.5, soft=4.0))
    canvas.over(outline, canvas.coverage(dist))
    rows = np.where(mask.any(axis=1))[0]
    top, bottom = rows[0] / canvas.ss, rows[-1] / canvas.ss
    t = np.clip((canvas.y - top) / max(bottom - top, 1.0), 0.0, 1.0)
    body = fill if fill is not None else mix(lighter(base, 0.28), base, smoothstep(0.0, 0.75, t)[..., None])
    canvas.over(body, canvas.coverage(dist, outline_width, soft=0.8))
    rim = smoothstep(0.55, 1.0, t) * (1.0 - smoothstep(outline_width, outline_width + 7.0, -dist))
    canvas.over(darker(base, 0.25), 0.35 * rim * canvas.coverage(dist, outline_width))
    if gloss > 0:
        upper = 1.0 - smoothstep(0.05, 0.42, t)
        canvas.over((1.0, 1.0, 1.0), gloss * upper * canvas.coverage(dist, outline_width + 4.0, soft=3.0))
    return dist


def glyph(canvas, mask, colour=(1.0, 1.0, 1.0), shadow_colour=None, shadow=(0.0, 3.0), grow=0.0):
    """A white symbol on a button: slightly rounded, with a soft shadow under it."""
    dist = canvas.sdf(mask) - grow
    if shadow_colour is not None:
        canvas.over(shadow_colour, 0.45 * canvas.coverage(shifted(dist, shadow[0], shadow[1], canvas.ss), 0.0, 2.5))
    canvas.over(colour, canvas.coverage(dist))
    return dist


def letter_font(size_px, ss=SUPERSAMPLE):
    return ImageFont.truetype(LETTER_FONT, int(round(size_px * ss)))


def lettering_masks(canvas, text, size_px, centre, spacing=0.0, bounce=0.0, tilt=0.0):
    """One mask per visible letter, laid out along a baseline centred at `centre`.

    `bounce` lifts every other letter by that many pixels and `tilt` turns them
    alternately by that many degrees, which reads as playful hand lettering.
    """
    ss = canvas.ss
    font = letter_font(size_px, ss)
    advances = [font.getlength(ch) + spacing * ss for ch in text]
    total = sum(advances) - spacing * ss
    ascent, descent = font.getmetrics()
    x = centre[0] * ss - total / 2.0
    baseline = centre[1] * ss + (ascent - descent) / 2.0 * 0.72
    masks = []
    visible = 0
    for ch, adv in zip(text, advances):
        if ch.strip():
            img = Image.new("L", (canvas.width * ss, canvas.height * ss), 0)
            draw = ImageDraw.Draw(img)
            lift = bounce * ss * (1 if visible % 2 else -1)
            draw.text((x, baseline + lift), ch, font=font, fill=255, anchor="ls")
            if tilt:
                bbox = img.getbbox()
                if bbox:
                    cx, cy = (bbox[0] + bbox[2]) / 2.0, (bbox[1] + bbox[3]) / 2.0
                    angle = tilt * (1 if visible % 2 else -1)
                    img = img.rotate(angle, resample=Image.BICUBIC, center=(cx, cy))
            masks.append(np.asarray(img) > 127)
            visible += 1
        x += adv
    return masks


def lettering(canvas, text, size_px, centre, colours, spacing=0.0, bounce=0.0, tilt=0.0, weight=2.0,
              white_band=6.0, edge_band=4.0, edge=None, shadow=(0.0, 5.0)):
    """Chunky picture-book letters: coloured fill, white band, soft dark edge, drop shadow."""
    masks = lettering_masks(canvas, text, size_px, centre, spacing, bounce, tilt)
    union = np.zeros_like(masks[0])
    for m in masks:
        union |= m
    dist = canvas.sdf(union) - weight
    edge = hex_rgb("#4B3A78") if edge is None else np.asarray(edge)
    outer = white_band + edge_band
    if shadow is not None:
        canvas.over(edge, 0.3 * canvas.coverage(shifted(dist, shadow[0], shadow[1], canvas.ss), -outer, soft=4.0))
    canvas.over(edge, canvas.coverage(dist, -outer, soft=0.6))
    canvas.over((1.0, 1.0, 1.0), canvas.coverage(dist, -white_band, soft=0.6))
    rows = np.where(union.any(axis=1))[0]
    top, bottom = rows[0] / canvas.ss, rows[-1] / canvas.ss
    t = np.clip((canvas.y - top) / max(bottom - top, 1.0), 0.0, 1.0)[..., None]
    for i, m in enumerate(masks):
        colour = np.asarray(colours[i % len(colours)], dtype=float)
        letter_dist = canvas.sdf(m) - weight
        body = mix(lighter(colour, 0.3), colour, smoothstep(0.0, 0.7, t))
        canvas.over(body, canvas.coverage(letter_dist, 0.0, soft=0.5))
        shine = (1.0 - smoothstep(0.1, 0.45, t[..., 0])) * canvas.coverage(letter_dist, 3.0, soft=2.0)
        canvas.over((1.0, 1.0, 1.0), 0.22 * shine)
    return union


_emoji_font = None
_emoji_svgs = None


def _font_emoji(char):
    """The emoji from the colour font's bitmaps, at the font's own size."""
    global _emoji_font  # one loaded font reused by every call in this run
    if _emoji_font is None:
        _emoji_font = ImageFont.truetype(EMOJI_FONT, EMOJI_NATIVE_SIZE)
    img = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((100, 100), char, font=_emoji_font, embedded_color=True, anchor="mm")
    return img


def _svg_emoji(char, size_px):
    """The emoji's vector artwork rendered by rsvg-convert, comfortably larger than size_px."""
    global _emoji_svgs  # the icon set is one large JSON file, read once per run
    if _emoji_svgs is None:
        with open(EMOJI_SVG_SET, encoding="utf-8") as f:
            _emoji_svgs = json.load(f)
        with open(os.path.join(os.path.dirname(EMOJI_SVG_SET), "chars.json"), encoding="utf-8") as f:
            _emoji_svgs["chars"] = json.load(f)
    key = "-".join(f"{ord(c):x}" for c in char)
    name = _emoji_svgs["chars"].get(key) or _emoji_svgs["chars"].get(key + "-fe0f")
    if name in _emoji_svgs.get("aliases", {}):
        name = _emoji_svgs["aliases"][name]["parent"]
    if name not in _emoji_svgs["icons"]:
        raise ValueError(f"emoji {key} is not in {EMOJI_SVG_SET}")
    icon = _emoji_svgs["icons"][name]
    width, height = icon.get("width", _emoji_svgs["width"]), icon.get("height", _emoji_svgs["height"])
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'viewBox="{icon.get("left", 0)} {icon.get("top", 0)} {width} {height}">{icon["body"]}</svg>')
    side = str(size_px * EMOJI_SVG_OVERSIZE)
    png = subprocess.run(["rsvg-convert", "-w", side, "-h", side, "-f", "png"], input=svg.encode("utf-8"),
                         capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def emoji(char, size_px, scale=1, vector=True):
    """The emoji as an RGBA picture whose larger side is size_px units, tightly cropped.

    The pack's pictures take the vector artwork; `vector=False` takes the font's bitmap instead
    (the small app icons, where the bitmap is large enough)."""
    target = size_px * scale
    img = _svg_emoji(char, target) if vector else _font_emoji(char)
    bbox = img.getbbox()
    if bbox is None:
        raise ValueError(f"emoji U+{ord(char[0]):04X} did not render")
    img = img.crop(bbox)
    ratio = target / max(img.size)
    return img.resize((max(1, round(img.width * ratio)), max(1, round(img.height * ratio))), Image.LANCZOS)


def paste_with_shadow(target, picture, centre, offset=(0, 4), strength=0.22, blur=3.0, angle=0.0, scale=1):
    """Composites picture centred at `centre` with a soft shadow, onto an RGBA target.

    Positions, offset and blur are in units of a target drawn at `scale` pixels per unit."""
    if angle:
        picture = picture.rotate(angle, resample=Image.BICUBIC, expand=True)
    offset = (offset[0] * scale, offset[1] * scale)
    blur = blur * scale
    x = int(round(centre[0] * scale - picture.width / 2.0))
    y = int(round(centre[1] * scale - picture.height / 2.0))
    pad = int(blur * 3) + max(abs(offset[0]), abs(offset[1]))
    shadow = Image.new("RGBA", (picture.width + 2 * pad, picture.height + 2 * pad), (0, 0, 0, 0))
    alpha = picture.getchannel("A").point(lambda v: int(v * strength))
    tint = Image.new("RGBA", picture.size, (60, 40, 90, 255))
    tint.putalpha(alpha)
    shadow.alpha_composite(tint, (pad, pad))
    shadow = shadow.filter(ImageFilter.GaussianBlur(blur))
    target.alpha_composite(_placed(target.size, shadow, x - pad + offset[0], y - pad + offset[1]))
    target.alpha_composite(_placed(target.size, picture, x, y))


def _placed(size, picture, x, y):
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    layer.paste(picture, (x, y))
    return layer


def star_points(cx, cy, outer, inner_ratio=0.5, points=5, rotation=-90.0):
    angles = np.radians(rotation + np.arange(points * 2) * 180.0 / points)
    radii = np.where(np.arange(points * 2) % 2 == 0, outer, outer * inner_ratio)
    return [(cx + r * np.cos(a), cy + r * np.sin(a)) for r, a in zip(radii, angles)]


def rounded_star_mask(canvas, cx, cy, outer, inner_ratio=0.5, roundness=0.18, rotation=-90.0):
    """A five-point star whose tips are rounded by growing a smaller star."""
    r = outer * roundness
    pts = star_points(cx, cy, outer - r * 1.6, inner_ratio, rotation=rotation)
    core = canvas.mask(lambda d, s: d.polygon([(px * s, py * s) for px, py in pts], fill=255))
    return canvas.sdf(core) <= r
