#!/usr/bin/env python3
"""Speaks every line of the chapters' string tables and writes the chapters' voice tables.

For each content/Locales/Locale<N>.json this renders line i of the first language with espeak-ng,
turns it into an 8 kHz, 8-bit mono WAV with sox (what the game's clip reader takes, and small) at
content/Audios/Clips/Chapter <N>/Chapter <N> line <i>.wav, and writes content/Audios/Audio <N>.json
listing those clips in line order. A clip's length is so the length of real speech, which is what
paces the typewriter and the scripts. Run from the repository root after changing a line:

    tools/make_voices.py            # every chapter
    tools/make_voices.py 0 2        # chapters 0 and 2
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

CONTENT = pathlib.Path("content")


def chapters(args):
    if args:
        return [int(a) for a in args]
    found = []
    for path in CONTENT.glob("Locales/Locale*.json"):
        match = re.fullmatch(r"Locale(\d+)\.json", path.name)
        if match:
            found.append(int(match.group(1)))
    return sorted(found)


def speak(text, out):
    with tempfile.NamedTemporaryFile(suffix=".wav") as raw:
        subprocess.run(["espeak-ng", "-v", "en-us+f3", "-s", "165", "-w", raw.name, text], check=True)
        subprocess.run(["sox", raw.name, "-r", "8000", "-c", "1", "-b", "8", "-e", "unsigned-integer",
                        str(out)], check=True)


def make(chapter):
    table = json.loads((CONTENT / f"Locales/Locale{chapter}.json").read_text())
    lines = table["data"]["stringList"][0]["strings"]
    folder = CONTENT / f"Audios/Clips/Chapter {chapter}"
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.wav"):
        old.unlink()
    clips = []
    for i, text in enumerate(lines):
        name = f"Chapter {chapter} line {i}.wav"
        speak(text, folder / name)
        clips.append(f"Audios/Clips/Chapter {chapter}/{name}")
    voices = {"type": "AudioSO", "data": {"clipList": [{"AudioClips": clips}]}}
    (CONTENT / f"Audios/Audio {chapter}.json").write_text(json.dumps(voices, indent=4) + "\n")
    print(f"chapter {chapter}: {len(clips)} lines")


if __name__ == "__main__":
    for n in chapters(sys.argv[1:]):
        make(n)
