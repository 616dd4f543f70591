"""Synthesised sounds: four short soft effects and a calm music loop.

The waves are made here with numpy; sox then evens out the loudness (and adds
a little room to the music) and lame encodes the MP3s the game loads."""

import os
import subprocess
import tempfile
import wave

import numpy as np
from scipy import signal

RATE = 44100
EFFECT_PEAK_DB = -6.0
MUSIC_PEAK_DB = -8.0


def _time(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def _edges(x, attack=0.002, release=0.03):
    """Starts and ends at exactly zero so nothing clicks."""
    n = len(x)
    a, r = int(attack * RATE), int(release * RATE)
    env = np.ones(n)
    if a:
        env[:a] = np.linspace(0.0, 1.0, a)
    if r:
        env[n - r:] = np.minimum(env[n - r:], np.linspace(1.0, 0.0, r))
    return x * env


def _stereo(left, right=None):
    right = left if right is None else right
    return np.stack([left, right], axis=1)


def _noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


def tap():
    t = _time(0.16)
    pitch = 700.0 + 500.0 * np.exp(-t / 0.012)
    tone = np.sin(2 * np.pi * np.cumsum(pitch) / RATE) * np.exp(-t / 0.03)
    body = 0.5 * np.sin(2 * np.pi * 320.0 * t) * np.exp(-t / 0.025)
    return _stereo(_edges(tone + body, 0.001))


def click():
    """A soft paper flip: two quick brushed ticks with a little wooden knock."""
    t = _time(0.14)
    b, a = signal.butter(2, [1400.0, 5200.0], btype="bandpass", fs=RATE)
    brush = signal.lfilter(b, a, _noise(len(t), 3))
    env = np.exp(-t / 0.012) + 0.6 * np.exp(-np.maximum(t - 0.045, 0.0) / 0.014) * (t >= 0.045)
    knock = 0.6 * np.sin(2 * np.pi * 540.0 * t) * np.exp(-t / 0.02)
    x = 0.8 * brush * env / np.max(np.abs(brush)) + knock
    return _stereo(_edges(x, 0.001))


def swish():
    """A rising airy swish with a sprinkle of little bells."""
    t = _time(0.45)
    noise = _noise(len(t), 5)
    # Sweep a band-pass upwards by filtering short overlapping slices.
    out = np.zeros_like(t)
    hop = 441
    window = np.hanning(2 * hop)
    for start in range(0, len(t) - 2 * hop, hop):
        centre = 900.0 * (8.0 ** (start / len(t)))
        b, a = signal.butter(2, [centre * 0.7, centre * 1.4], btype="bandpass", fs=RATE)
        out[start:start + 2 * hop] += signal.lfilter(b, a, noise[start:start + 2 * hop]) * window
    env = np.minimum(t / 0.14, 1.0) * np.exp(-np.maximum(t - 0.14, 0.0) / 0.1)
    air = 0.5 * out * env / np.max(np.abs(out))
    bells_l = np.zeros_like(t)
    bells_r = np.zeros_like(t)
    for i, (at, freq) in enumerate(((0.06, 2637.0), (0.11, 3136.0), (0.16, 3520.0), (0.21, 4186.0),
                                    (0.26, 4699.0), (0.31, 5274.0))):
        local = np.maximum(t - at, 0.0)
        ping = 0.22 * np.sin(2 * np.pi * freq * local) * np.exp(-local / 0.05) * (t >= at)
        pan = 0.3 + 0.4 * (i % 2)
        bells_l += ping * (1.0 - pan)
        bells_r += ping * pan
    return _stereo(_edges(air + bells_l), _edges(air + bells_r))


def chime():
    """A bright little rising arpeggio on a bell-like voice."""
    t = _time(0.48)
    x = np.zeros_like(t)
    for at, freq in ((0.0, 1046.5), (0.07, 1318.5), (0.14, 1568.0), (0.21, 2093.0)):
        local = np.maximum(t - at, 0.0)
        on = t >= at
        env = np.minimum(local / 0.003, 1.0) * np.exp(-local / 0.18) * on
        x += env * (np.sin(2 * np.pi * freq * local) + 0.25 * np.sin(2 * np.pi * 2.0 * freq * local)
                    + 0.08 * np.sin(2 * np.pi * 2.76 * freq * local))
    return _stereo(_edges(x, 0.001, 0.08))


# The music: 16 bars at 100 beats a minute, C major, a simple tune over broken chords.
BEAT = 0.6
CHORDS = {
    "C": (48, (60, 64, 67)), "G": (43, (59, 62, 67)), "Am": (45, (57, 60, 64)), "F": (41, (57, 60, 65)),
}
PROGRESSION = ["C", "G", "Am", "F", "C", "G", "F", "C", "Am", "F", "C", "G", "F", "G", "C", "C"]
# Per bar: (beat in bar, MIDI note, beats held).
MELODY = [
    [(0, 76, 1), (1, 79, 1), (2, 81, 1), (3, 79, 1)],
    [(0, 74, 2), (2, 71, 1), (3, 74, 1)],
    [(0, 72, 1), (1, 76, 1), (2, 81, 2)],
    [(0, 81, 1), (1, 79, 1), (2, 77, 2)],
    [(0, 76, 1), (1, 79, 1), (2, 84, 1), (3, 79, 1)],
    [(0, 74, 1), (1, 79, 1), (2, 74, 2)],
    [(0, 77, 1), (1, 76, 1), (2, 74, 1), (3, 72, 1)],
    [(0, 72, 3)],
    [(0, 76, 1), (1, 72, 1), (2, 69, 2)],
    [(0, 77, 1), (1, 76, 1), (2, 72, 2)],
    [(0, 79, 1), (1, 76, 1), (2, 79, 1), (3, 84, 1)],
    [(0, 83, 2), (2, 79, 2)],
    [(0, 81, 1), (1, 79, 1), (2, 77, 1), (3, 76, 1)],
    [(0, 74, 2), (2, 79, 2)],
    [(0, 76, 1), (1, 74, 1), (2, 72, 2)],
    [(0, 72, 2)],
]


def _hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def _note(buffer, start, length, freq, amp, decay, partials, release=0.12):
    """Adds one enveloped note into a mono buffer (seconds in, clipped at the end)."""
    n0 = int(start * RATE)
    n = min(int((length + release + 3 * decay) * RATE), len(buffer) - n0)
    if n <= 0:
        return
    t = np.arange(n) / RATE
    env = np.minimum(t / 0.008, 1.0) * np.exp(-t / decay)
    env *= np.clip(1.0 - (t - length) / release, 0.0, 1.0)
    wave_ = sum(w * np.sin(2 * np.pi * freq * k * t) for k, w in partials)
    buffer[n0:n0 + n] += amp * env * wave_


def music():
    bar = 4 * BEAT
    total = len(PROGRESSION) * bar
    left = np.zeros(int(round(total * RATE)))
    right = np.zeros_like(left)
    melody_voice = ((1, 1.0), (2, 0.22), (3, 0.06))
    box_voice = ((1, 1.0), (4, 0.12))
    bass_voice = ((1, 1.0), (2, 0.25))
    last = len(PROGRESSION) - 1
    for i, name in enumerate(PROGRESSION):
        root, tones = CHORDS[name]
        t0 = i * bar
        beats = (0,) if i == last else (0, 2)
        for beat in beats:
            for buf in (left, right):
                _note(buf, t0 + beat * BEAT, 1.6 * BEAT, _hz(root), 0.32, 0.9, bass_voice)
        steps = 4 if i == last else 8
        for step in range(steps):
            tone = tones[(0, 1, 2, 1)[step % 4]] + (12 if step in (2, 6) else 0)
            pan = 0.35 + 0.3 * (step % 2)
            start = t0 + step * BEAT / 2
            _note(left, start, BEAT / 2, _hz(tone), 0.11 * (1.0 - pan) * 2, 0.35, box_voice)
            _note(right, start, BEAT / 2, _hz(tone), 0.11 * pan * 2, 0.35, box_voice)
        for beat, midi, held in MELODY[i]:
            start = t0 + beat * BEAT
            _note(left, start, held * BEAT * 0.92, _hz(midi), 0.26, 0.7, melody_voice)
            _note(right, start, held * BEAT * 0.92, _hz(midi), 0.3, 0.7, melody_voice)
    return _stereo(_edges(left, 0.005, 0.6), _edges(right, 0.005, 0.6))


def _write_wav(path, samples):
    peak = np.max(np.abs(samples))
    pcm = np.round(samples / max(peak, 1e-9) * 0.9 * 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


# What each sound's content needs. The effects are short and bright (noise and bells up to
# about 6 kHz): a constant 96 kbit/s, VBR spends more on their noise. Every note of the music
# lies below 4 kHz, so half the sample rate loses nothing; variable bitrate quality 6 decodes
# to within about 30 dB of the synthesised wave.
EFFECT_ENCODING = ("--resample", "44.1", "-b", "96", "--cbr")
MUSIC_ENCODING = ("--resample", "22.05", "-V", "6")


def _encode(samples, target, peak_db, encoding, sox_effects=()):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        levelled = os.path.join(tmp, "levelled.wav")
        _write_wav(raw, samples)
        subprocess.run(["sox", "-R", raw, levelled, *sox_effects, "gain", "-n", str(peak_db)], check=True)
        subprocess.run(["lame", "--quiet", "--noreplaygain", *encoding, levelled, target], check=True)


def write_all(out_dir):
    effects = {"Tap_Sound.mp3": tap(), "Click.mp3": click(), "CleanSound.mp3": swish(), "Complete.mp3": chime()}
    for name, samples in effects.items():
        _encode(samples, os.path.join(out_dir, name), EFFECT_PEAK_DB, EFFECT_ENCODING)
    # A small room; the loop's own ends are already faded to silence, so the seam stays clean.
    _encode(music(), os.path.join(out_dir, "BGM.mp3"), MUSIC_PEAK_DB, MUSIC_ENCODING,
            ("reverb", "35", "50", "60", "80", "10", "-4", "fade", "t", "0", "-0", "0.05"))
    return list(effects) + ["BGM.mp3"]
