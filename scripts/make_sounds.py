#!/usr/bin/env python3
"""Synthesises the game's sound clips into content/Audio/ as 22,050 Hz mono 16-bit WAV files.

The clips are made rather than recorded so that the repository holds no third-party audio and anyone
can rebuild them byte for byte: the noise comes from a fixed-seed generator of our own, so the output
does not depend on the Python version. Run from anywhere:

    python3 scripts/make_sounds.py [OUTPUT_DIR]

Each sound key of the sound manager gets <key>_<n>.wav; music tracks are music_<n>.wav and loop
seamlessly; the finish line's own sources use slap_0.wav and footsteps_0.wav.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi


class Noise:
    """A linear congruential generator: white noise that is the same on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def frames(seconds):
    return int(round(seconds * RATE))


def tone(freq_start, freq_end, seconds, shape="sine", vibrato=0.0, vibrato_rate=6.0):
    """A tone gliding exponentially from freq_start to freq_end, phase-continuous."""
    count = frames(seconds)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / max(count - 1, 1)
        freq = freq_start * (freq_end / freq_start) ** t
        freq *= 1.0 + vibrato * math.sin(TWO_PI * vibrato_rate * i / RATE)
        phase += TWO_PI * freq / RATE
        if shape == "sine":
            value = math.sin(phase)
        elif shape == "square":
            # A softened square: rich enough to read as a game blip without harsh aliasing.
            value = math.tanh(4.0 * math.sin(phase))
        elif shape == "triangle":
            value = 2.0 / math.pi * math.asin(math.sin(phase))
        else:
            raise ValueError(shape)
        out.append(value)
    return out


def noise(seconds, seed, smoothing=0.0):
    """White noise through a one-pole low-pass; smoothing 0 keeps it white, near 1 makes it dull."""
    source = Noise(seed)
    out = []
    last = 0.0
    for _ in range(frames(seconds)):
        last = smoothing * last + (1.0 - smoothing) * source.next()
        out.append(last)
    return out


def envelope(samples, attack, decay_rate=0.0, release=0.01):
    """Linear attack, exponential decay (per second) and a short linear release so clips end at 0."""
    count = len(samples)
    attack_frames = max(frames(attack), 1)
    release_frames = max(frames(release), 1)
    out = []
    for i, value in enumerate(samples):
        gain = min(1.0, i / attack_frames)
        gain *= math.exp(-decay_rate * i / RATE)
        gain *= min(1.0, (count - 1 - i) / release_frames)
        out.append(value * gain)
    return out


def mix(*tracks):
    length = max(len(track) for track in tracks)
    out = [0.0] * length
    for track in tracks:
        for i, value in enumerate(track):
            out[i] += value
    return out


def scale(samples, gain):
    return [value * gain for value in samples]


def place(length_seconds, events):
    """Lays (start seconds, samples) events onto a silent track of the given length."""
    out = [0.0] * frames(length_seconds)
    for start, samples in events:
        offset = frames(start)
        for i, value in enumerate(samples):
            if offset + i < len(out):
                out[offset + i] += value
    return out


def normalise(samples, peak=0.85):
    loudest = max(abs(value) for value in samples) or 1.0
    return [value * peak / loudest for value in samples]


def write_wav(directory, name, samples):
    path = os.path.join(directory, name + ".wav")
    data = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)
    return path


# --- Sound effects ------------------------------------------------------------------------------


def death():
    # A heavy fall: a sinking low thump under a dull burst of noise.
    body = envelope(tone(110.0, 38.0, 0.45), 0.004, 9.0, 0.05)
    dust = envelope(noise(0.45, 11, smoothing=0.92), 0.002, 14.0, 0.05)
    return normalise(mix(scale(body, 1.0), scale(dust, 0.9)))


def yay():
    # A cheer: a rising chirp with a little vibrato and a fifth above it.
    voice = tone(420.0, 1150.0, 0.5, "triangle", vibrato=0.02, vibrato_rate=9.0)
    fifth = tone(630.0, 1725.0, 0.5, "sine", vibrato=0.02, vibrato_rate=9.0)
    return normalise(envelope(mix(voice, scale(fifth, 0.35)), 0.03, 2.5, 0.08))


def coffee_sip():
    # A slurp: breathy noise whose brightness rises, then a small gulp.
    slurp = noise(0.28, 23, smoothing=0.75)
    slurp = [value * (0.3 + 0.7 * i / len(slurp)) for i, value in enumerate(slurp)]
    slurp = envelope(slurp, 0.04, 1.0, 0.04)
    gulp = envelope(tone(260.0, 140.0, 0.08), 0.005, 20.0, 0.02)
    return normalise(place(0.38, [(0.0, slurp), (0.29, scale(gulp, 0.8))]))


def spank(variant):
    # A slap: a sharp crack of bright noise over a short skin-coloured knock; variants differ in
    # pitch and length so that repeated spanks do not sound identical.
    knock_pitch = (220.0, 185.0, 250.0)[variant]
    length = (0.16, 0.2, 0.13)[variant]
    crack = envelope(noise(length, 101 + variant, smoothing=0.2 + 0.1 * variant), 0.001, 38.0, 0.02)
    knock = envelope(tone(knock_pitch, knock_pitch * 0.6, length), 0.001, 30.0, 0.02)
    return normalise(mix(crack, scale(knock, 0.7)))


def win():
    # A short fanfare: a rising major arpeggio ending on a held octave chord.
    notes = [(0.0, 523.25), (0.1, 659.25), (0.2, 783.99)]
    events = [(start, envelope(tone(f, f, 0.14, "square"), 0.005, 6.0, 0.03)) for start, f in notes]
    chord = mix(tone(1046.5, 1046.5, 0.3, "square"), scale(tone(783.99, 783.99, 0.3, "square"), 0.6))
    events.append((0.3, envelope(chord, 0.005, 4.0, 0.08)))
    return normalise(place(0.6, events))


def kiss():
    # A kiss: a quick pop followed by a falling "mwah" glide.
    pop = envelope(noise(0.02, 57, smoothing=0.5), 0.001, 80.0, 0.005)
    glide = envelope(tone(1400.0, 600.0, 0.18, "sine", vibrato=0.03, vibrato_rate=30.0), 0.01, 8.0, 0.04)
    return normalise(place(0.24, [(0.0, pop), (0.03, glide)]))


def coin(variant):
    # A pickup blip: two quick notes a fourth apart, each variant a step higher.
    base = (987.77, 1046.5, 1174.66)[variant]
    first = envelope(tone(base, base, 0.06, "square"), 0.002, 10.0, 0.01)
    second = envelope(tone(base * 4 / 3, base * 4 / 3, 0.14, "square"), 0.002, 14.0, 0.03)
    return normalise(place(0.21, [(0.0, first), (0.065, second)]), 0.7)


def slap():
    # The girls' slap on the runner at the finish: lighter than a spank.
    crack = envelope(noise(0.1, 211, smoothing=0.1), 0.001, 50.0, 0.01)
    return normalise(crack, 0.7)


def footsteps():
    # A loop of two soft steps, for a racer's walking source.
    thud = mix(noise(0.07, 307, smoothing=0.85), scale(tone(140.0, 90.0, 0.07), 0.6))
    step = envelope(thud, 0.002, 40.0, 0.01)
    return normalise(place(0.6, [(0.0, step), (0.3, step)]), 0.6)


# --- Music --------------------------------------------------------------------------------------


def note_frequency(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def music(roots, melody, seed):
    """A four-second loop at 120 beats per minute, two beats per chord: a bass note per beat, an
    arpeggiated melody on the eighths and a hi-hat tick. Every note decays to silence within its
    slot, so the loop is seamless."""
    beat = 0.5
    length = 2 * beat * len(roots)
    events = []
    for chord, root in enumerate(roots):
        for b in range(2):
            bass_pitch = note_frequency(root - 24)
            bass = envelope(tone(bass_pitch, bass_pitch, beat * 0.9, "triangle"), 0.005, 3.0, 0.04)
            events.append(((chord * 2 + b) * beat, scale(bass, 0.9)))
        for e in range(4):
            pitch = note_frequency(root + melody[(chord * 4 + e) % len(melody)])
            lead = envelope(tone(pitch, pitch, beat * 0.45, "square"), 0.004, 7.0, 0.02)
            events.append((chord * 2 * beat + e * beat / 2, scale(lead, 0.3)))
    for tick in range(int(round(length / (beat / 2)))):
        hat = envelope(noise(0.03, seed + tick), 0.001, 120.0, 0.005)
        events.append((tick * beat / 2, scale(hat, 0.15 if tick % 2 else 0.25)))
    return normalise(place(length, events), 0.6)


# Roots are semitones from A4; melodies are offsets above the root.
MUSIC = [
    ([3, -2, 0, -4], [0, 4, 7, 12, 7, 4, 0, 7], 401),  # C G A F, a bright pop loop
    ([0, -4, 3, -2], [0, 3, 7, 10, 12, 10, 7, 3], 409),  # A F C G, a minor chase loop
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Audio")
    os.makedirs(directory, exist_ok=True)
    clips = {
        "death_0": death(),
        "yay_0": yay(),
        "coffee_sip_0": coffee_sip(),
        "win_0": win(),
        "kiss_0": kiss(),
        "slap_0": slap(),
        "footsteps_0": footsteps(),
    }
    for variant in range(3):
        clips["spank_%d" % variant] = spank(variant)
        clips["coin_%d" % variant] = coin(variant)
    for number, (roots, melody, seed) in enumerate(MUSIC):
        clips["music_%d" % number] = music(roots, melody, seed)
    for name in sorted(clips):
        print(write_wav(directory, name, clips[name]))


if __name__ == "__main__":
    main()
