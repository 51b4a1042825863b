"""Renders every MIDI file under a folder to MP3 with a silence in front and writes truth.json.
Pieces whose main tempo lies outside 60..200 beats per minute are left out."""

import json
import os
import subprocess
import sys
import wave

from midi_truth import MidiTruth

SILENCES = [0.0, 0.35, 1.0, 2.2, 0.6, 3.7, 1.45, 5.0, 0.1, 2.9]  # seconds in front, by piece


def render(midi, mp3, silence, soundfont, work):
    raw = os.path.join(work, "raw.wav")
    padded = os.path.join(work, "padded.wav")
    subprocess.run(["fluidsynth", "-ni", "-q", "-r", "44100", "-F", raw, soundfont, midi],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with wave.open(raw) as r:
        params, frames = r.getparams(), r.readframes(r.getnframes())
    with wave.open(padded, "wb") as w:
        w.setparams(params)
        w.writeframes(b"\0" * int(silence * params.framerate) * params.nchannels * params.sampwidth + frames)
    subprocess.run(["lame", "--quiet", "-b", "160", padded, mp3], check=True)


def main(source, out, soundfont):
    midis = sorted(os.path.join(d, f) for d, _, fs in os.walk(source) for f in fs if f.lower().endswith(".mid"))
    truth = {}
    for midi in midis:
        name = os.path.splitext(os.path.basename(midi))[0]
        try:
            t = MidiTruth(midi).summary()
        except (ValueError, IndexError) as ex:
            print(f"skip {name}: {ex}", file=sys.stderr)
            continue
        if not 60 <= t["bpm"] <= 200:
            print(f"skip {name}: {t['bpm']:.1f} bpm", file=sys.stderr)
            continue
        silence = SILENCES[len(truth) % len(SILENCES)]
        mp3 = os.path.join(out, name + ".mp3")
        if not os.path.exists(mp3):
            render(midi, mp3, silence, soundfont, out)
        shift = lambda s: round(s + silence, 6)
        truth[name + ".mp3"] = {
            "source": os.path.relpath(midi, source), "bpm": t["bpm"], "constant": t["constant"],
            "silenceSec": silence, "firstBeatSec": shift(t["firstBeatSec"]),
            "firstNoteSec": shift(t["firstNoteSec"]), "gridShiftSec": round(t["gridShiftSec"], 6),
            "beats": [shift(b) for b in t["beats"]],
        }
        print(f"{name}: {t['bpm']:.2f} bpm, first beat {truth[name + '.mp3']['firstBeatSec']:.3f} s"
              f"{'' if t['constant'] else ', tempo changes'}")
    for f in ("raw.wav", "padded.wav"):
        if os.path.exists(os.path.join(out, f)):
            os.remove(os.path.join(out, f))
    with open(os.path.join(out, "truth.json"), "w") as f:
        json.dump(truth, f, indent=1)
    print(f"{len(truth)} pieces in {out}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
