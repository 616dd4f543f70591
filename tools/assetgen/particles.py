"""The particle star picture and the two particle description files."""

import base64
import gzip
import io
import plistlib

import numpy as np

from . import paint
from .paint import Canvas

TEXTURE_NAME = "particle_star.png"


def star_texture(scale=1):
    """A white star with a faint glow, so the particle colours tint it freely."""
    canvas = Canvas(32, 32, ss=4, scale=scale)
    mask = paint.rounded_star_mask(canvas, 16, 16.5, 13.5, inner_ratio=0.5, roundness=0.2)
    dist = canvas.sdf(mask)
    canvas.over((1.0, 1.0, 1.0), 0.45 * np.exp(-np.maximum(dist, 0.0) / 1.6) * (dist > 0))
    shade = np.clip(-dist / 4.0, 0.0, 1.0)[..., None]
    canvas.over(paint.mix((0.86, 0.86, 0.86), (1.0, 1.0, 1.0), shade), canvas.coverage(dist))
    return canvas.image()


def _embedded(texture):
    png = io.BytesIO()
    texture.save(png, format="PNG", optimize=True)
    return base64.b64encode(gzip.compress(png.getvalue(), mtime=0)).decode("ascii")


def _typed(key, value):
    """Numbers are written as <real> the way particle editors do, blend factors as <integer>."""
    if isinstance(value, str):
        return value
    if key.startswith("blendFunc"):
        return int(value)
    return float(value)


def _plist(values, texture):
    body = {key: _typed(key, value) for key, value in values.items()}
    body["textureFileName"] = TEXTURE_NAME
    body["textureImageData"] = _embedded(texture)
    return plistlib.dumps(body, fmt=plistlib.FMT_XML, sort_keys=True)


def twinkle_background(texture):
    """Soft coloured stars drifting over the whole title screen, forever and cheaply."""
    return _plist({
        "maxParticles": 48, "duration": -1, "emitterType": 0,
        "particleLifespan": 5.0, "particleLifespanVariance": 1.5,
        "angle": 90, "angleVariance": 180,
        "speed": 10, "speedVariance": 6,
        "gravityx": 0, "gravityy": 2,
        "radialAcceleration": 0, "radialAccelVariance": 0,
        "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
        "sourcePositionVariancex": 400, "sourcePositionVariancey": 520,
        "startParticleSize": 14, "startParticleSizeVariance": 6,
        "finishParticleSize": 34, "finishParticleSizeVariance": 10,
        "rotationStart": 0, "rotationStartVariance": 180,
        "rotationEnd": 90, "rotationEndVariance": 90,
        "startColorRed": 0.9, "startColorGreen": 0.72, "startColorBlue": 0.7, "startColorAlpha": 0.85,
        "startColorVarianceRed": 0.1, "startColorVarianceGreen": 0.28, "startColorVarianceBlue": 0.3,
        "startColorVarianceAlpha": 0.15,
        "finishColorRed": 1.0, "finishColorGreen": 0.9, "finishColorBlue": 0.95, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0, "finishColorVarianceGreen": 0.1, "finishColorVarianceBlue": 0.05,
        "finishColorVarianceAlpha": 0,
        "blendFuncSource": 770, "blendFuncDestination": 771,
    }, texture)


def card_burst(texture):
    """A quick cheerful pop of warm stars, over in about a second."""
    return _plist({
        "maxParticles": 40, "duration": 0.3, "emitterType": 0,
        "particleLifespan": 0.6, "particleLifespanVariance": 0.15,
        "angle": 90, "angleVariance": 180,
        "speed": 190, "speedVariance": 60,
        "gravityx": 0, "gravityy": -260,
        "radialAcceleration": -60, "radialAccelVariance": 20,
        "tangentialAcceleration": 0, "tangentialAccelVariance": 30,
        "sourcePositionVariancex": 12, "sourcePositionVariancey": 12,
        "startParticleSize": 34, "startParticleSizeVariance": 10,
        "finishParticleSize": 12, "finishParticleSizeVariance": 6,
        "rotationStart": 0, "rotationStartVariance": 180,
        "rotationEnd": 360, "rotationEndVariance": 180,
        "startColorRed": 1.0, "startColorGreen": 0.8, "startColorBlue": 0.35, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0, "startColorVarianceGreen": 0.2, "startColorVarianceBlue": 0.35,
        "startColorVarianceAlpha": 0,
        "finishColorRed": 1.0, "finishColorGreen": 0.55, "finishColorBlue": 0.6, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0, "finishColorVarianceGreen": 0.15, "finishColorVarianceBlue": 0.2,
        "finishColorVarianceAlpha": 0,
        "blendFuncSource": 770, "blendFuncDestination": 771,
    }, texture)


def star_pictures(scale=1):
    yield TEXTURE_NAME, star_texture(scale)


def particle_files():
    """Both densities share these; the picture they embed is the 1x one."""
    texture = paint.halved(star_texture(scale=2))
    yield "star_color_bg.plist", twinkle_background(texture)
    yield "Star.plist", card_burst(texture)
