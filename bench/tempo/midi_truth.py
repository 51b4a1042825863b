"""Reads a Standard MIDI File and gives what a tempo detector should find in its rendering: the
tempo of its beat (the quarter note but for a compound metre, below), the first beat (the first quarter-note grid line at or after the first note)
and the time of every beat up to the last note, all in seconds from the start of the file.

Some files play every note a fixed number of ticks after their own bar grid (a whole track set
late): there the music's beat is where the notes are, so the grid is moved by the offset that most
notes share against the sixteenth-note grid.

Some files write a compound metre in plain quarter notes: the notes group in threes of eighths
(dotted quarters) and every other dotted quarter starts between two quarter-note lines, so about a
third of the quarter-note lines never sound while nearly every dotted-quarter line does. There the
beat a listener follows is the dotted quarter, and the tempo is 2/3 of the quarter-note tempo."""

import bisect
import collections
import struct

# A grid the music carries sounds on nearly all of its lines; a quarter-note grid that leaves this
# many of them silent while the dotted-quarter grid sounds on nearly all is not the music's beat.
COMPOUND_QUARTER_SOUNDED = 0.75
COMPOUND_DOTTED_SOUNDED = 0.95


def _varlen(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def _events(track):
    """Yields (tick, kind, payload): kind "tempo" (microseconds per quarter) or "note" (channel)."""
    pos, tick, status = 0, 0, 0
    while pos < len(track):
        delta, pos = _varlen(track, pos)
        tick += delta
        byte = track[pos]
        if byte == 0xFF:
            kind = track[pos + 1]
            length, pos = _varlen(track, pos + 2)
            if kind == 0x51 and length == 3:
                yield tick, "tempo", int.from_bytes(track[pos:pos + 3], "big")
            pos += length
            if kind == 0x2F:
                return
            continue
        if byte in (0xF0, 0xF7):
            length, pos = _varlen(track, pos + 1)
            pos += length
            continue
        if byte & 0x80:
            status = byte
            pos += 1
        high = status & 0xF0
        size = 1 if high in (0xC0, 0xD0) else 2
        data = track[pos:pos + size]
        pos += size
        if high == 0x90 and len(data) == 2 and data[1] > 0:
            yield tick, "note", status & 0x0F


class MidiTruth:
    def __init__(self, path):
        data = open(path, "rb").read()
        if data[:4] != b"MThd":
            raise ValueError("not a MIDI file")
        length = struct.unpack(">I", data[4:8])[0]
        _, tracks, division = struct.unpack(">HHH", data[8:14])
        if division & 0x8000:
            raise ValueError("SMPTE time division")
        self.ppq = division
        pos = 8 + length
        tempos, notes = [], []
        for _ in range(tracks):
            if data[pos:pos + 4] != b"MTrk":
                break
            size = struct.unpack(">I", data[pos + 4:pos + 8])[0]
            for tick, kind, payload in _events(data[pos + 8:pos + 8 + size]):
                (tempos if kind == "tempo" else notes).append((tick, payload))
            pos += 8 + size
        if not notes:
            raise ValueError("no notes")
        tempos.sort()
        self.tempo_map = [(0, 500000)] + [t for t in tempos]  # 120 bpm until the first tempo event
        self.first_note = min(t for t, _ in notes)
        self.last_note = max(t for t, _ in notes)
        self.shift = self._grid_shift([t for t, _ in notes])
        self.note_ticks = sorted({t for t, _ in notes})
        self.beat = self.ppq * 3 / 2 if self._compound() else self.ppq  # ticks per beat

    def _sounded(self, step):
        """The share of the grid lines `step` ticks apart from the first beat on that a note starts on
        (give or take a 24th of a quarter, for played-in timing)."""
        tolerance, lines, sounded, line = max(1, self.ppq // 24), 0, 0, self.first_beat_tick()
        while line <= self.last_note:
            i = bisect.bisect_left(self.note_ticks, line - tolerance)
            lines += 1
            sounded += i < len(self.note_ticks) and self.note_ticks[i] <= line + tolerance
            line += step
        return sounded / lines

    def _compound(self):
        return (self._sounded(self.ppq) < COMPOUND_QUARTER_SOUNDED
                and self._sounded(self.ppq * 3 / 2) >= COMPOUND_DOTTED_SOUNDED)

    def _grid_shift(self, ticks):
        """Ticks by which the notes sit after the sixteenth-note grid: the offset within a sixteenth
        that the most notes share (give or take a 96th of a beat, for played-in timing), averaged."""
        sixteenth = max(1, self.ppq // 4)
        counts = collections.Counter(t % sixteenth for t in ticks)
        spread = max(1, self.ppq // 96)
        near = lambda o: sum(counts[(o + d) % sixteenth] for d in range(-spread, spread + 1))
        best = max(range(sixteenth), key=near)
        mean = sum(d * counts[(best + d) % sixteenth] for d in range(-spread, spread + 1)) / near(best)
        shift = best + mean
        return shift - sixteenth if shift >= sixteenth / 2 else shift

    def seconds(self, tick):
        time, at, tempo = 0.0, 0, 500000
        for change, value in self.tempo_map:
            if change >= tick:
                break
            time += (change - at) * tempo / 1e6 / self.ppq
            at, tempo = change, value
        return time + (tick - at) * tempo / 1e6 / self.ppq

    def tempo_at(self, tick):
        """Beats per minute: quarter notes, or dotted quarters in a compound metre."""
        tempo = 500000
        for change, value in self.tempo_map:
            if change > tick:
                break
            tempo = value
        return 60e6 / tempo * self.ppq / self.beat

    def first_beat_tick(self):
        # A note a little before a grid line (played early) is on that line; otherwise it is a
        # pickup and the first beat is the next line.
        # The grid line, moved by the notes' common offset.
        first = self.first_note - self.shift
        below = first - first % self.ppq
        return (below if first - below <= self.ppq // 8 else below + self.ppq) + self.shift

    def beats(self):
        first = self.first_beat_tick()
        return [self.seconds(first + k * self.beat) for k in range(int((self.last_note - first) // self.beat) + 1)]

    def tempi_in_music(self):
        """The tempi in force while notes play, with the seconds each lasts."""
        spans, ticks = {}, [self.first_note] + [c for c, _ in self.tempo_map
                                               if self.first_note < c < self.last_note] + [self.last_note]
        for a, b in zip(ticks, ticks[1:]):
            bpm = round(self.tempo_at(a), 3)
            spans[bpm] = spans.get(bpm, 0) + self.seconds(b) - self.seconds(a)
        return spans

    def summary(self):
        spans = self.tempi_in_music()
        main = max(spans, key=spans.get)
        return {
            "bpm": main,
            "constant": max(spans) / min(spans) <= 1.001,
            "firstBeatSec": self.seconds(self.first_beat_tick()),
            "firstNoteSec": self.seconds(self.first_note),
            "gridShiftSec": self.seconds(self.first_beat_tick()) - self.seconds(self.first_beat_tick() - self.shift),
            "beats": self.beats(),
        }
