#!/usr/bin/python3
"""Turns a file of sound recipes into WAV files. docs/content.md describes the recipes.

Usage: synthesise_sounds.py RECIPES OUTPUT_FOLDER
"""
import array
import math
import random
import re
import sys
import wave
from pathlib import Path

RATE = 22050
TURN = 2 * math.pi
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
OPTIONS = {"at": 0.0, "vol": 0.5, "attack": 0.004, "decay": 2.0, "hold": 1.0, "vibrato": 0.0,
           "soft": 0.0, "repeat": 1.0}

# Each takes the phase in turns. Noise is made apart, since it has a memory.
WAVES = {
    "sine": lambda p: math.sin(TURN * p),
    "triangle": lambda p: 4 * abs(p % 1 - 0.5) - 1,
    "square": lambda p: 0.6 if p % 1 < 0.5 else -0.6,
    "saw": lambda p: 1.4 * (p % 1 - 0.5),
    "bell": lambda p: 0.7 * math.sin(TURN * p) + 0.2 * math.sin(2 * TURN * p)
    + 0.1 * math.sin(4.01 * TURN * p),
    "noise": None,
}


def frequency(pitch):
    """Hertz for "440", "A4", "F#3" or "Bb5"."""
    note = re.fullmatch(r"([A-G])([#b]?)(\d)", pitch)
    if not note:
        return float(pitch)
    semitone = SEMITONES[note[1]] + {"#": 1, "b": -1, "": 0}[note[2]] + 12 * int(note[3])
    return 440 * 2 ** ((semitone - 57) / 12)


def tone(shape, pitch, seconds, options):
    """The samples of one note. A pitch "a>b" glides."""
    first, _, last = pitch.partition(">")
    start, end = frequency(first), frequency(last or first)
    count = round(seconds * RATE)
    noise = random.Random(pitch)
    samples, phase, held, smoothed = [], 0.0, 0.0, 0.0
    for index in range(count):
        done, time = index / count, index / RATE
        hertz = start * (end / start) ** done
        step = hertz * (1 + options["vibrato"] * math.sin(TURN * 6 * time)) / RATE
        if shape == "noise":
            held += min(1, TURN * step) * (noise.uniform(-1.6, 1.6) - held)
        else:
            held = WAVES[shape](phase)
        phase += step
        smoothed += (1 - options["soft"]) * (held - smoothed)
        envelope = min(1, time / options["attack"], (count - index) / 60)
        samples.append(smoothed * envelope * (1 - done) ** options["decay"] * options["vol"])
    return samples


def mix_layer(mix, words):
    """Adds one line, "WAVE SECONDS NOTE... OPTION=VALUE...", to the mix."""
    shape, beat = words[0], float(words[1])
    if shape not in WAVES:
        raise ValueError(f'"{shape}" is none of: {", ".join(WAVES)}')
    options = dict(OPTIONS)
    for name, _, value in (word.partition("=") for word in words[2:] if "=" in word):
        if name not in OPTIONS:
            raise ValueError(f'"{name}" is none of: {", ".join(OPTIONS)}')
        options[name] = float(value)

    notes = [word for word in words[2:] if "=" not in word and word != "|"]
    time, made = options["at"], {}
    for note in notes * int(options["repeat"]):
        pitch, _, beats = note.partition(":")
        seconds = beat * float(beats or 1)
        if note not in made:
            made[note] = [] if pitch == "-" else tone(shape, pitch, seconds * options["hold"], options)
        offset = round(time * RATE)
        time += seconds
        mix.extend([0.0] * (max(offset + len(made[note]), round(time * RATE)) - len(mix)))
        for index, sample in enumerate(made[note], offset):
            mix[index] += sample


def read_recipes(source):
    """The mix of each key."""
    mixes, mix = {}, None
    for number, line in enumerate(source.read_text().splitlines(), 1):
        words = line.split()
        try:
            if not words or words[0].startswith("#"):
                continue
            if not line[0].isspace():
                if words[0] in mixes:
                    raise ValueError(f'"{words[0]}" is here twice')
                mix = mixes[words[0]] = []
                words = words[1:]
            if words:
                mix_layer(mix, words)
        except (ValueError, IndexError, AttributeError, ZeroDivisionError) as error:
            sys.exit(f"{source}:{number}: {error}")
    return mixes


def main(source, folder):
    for key, mix in read_recipes(Path(source)).items():
        path = Path(folder, key + ".wav")
        path.parent.mkdir(parents=True, exist_ok=True)
        with wave.open(str(path), "wb") as file:
            file.setparams((1, 2, RATE, 0, "NONE", ""))
            file.writeframes(array.array("h", (int(32000 * math.tanh(s)) for s in mix)).tobytes())


if __name__ == "__main__":
    main(*sys.argv[1:])
