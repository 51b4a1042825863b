#pragma once
// Renders one catalogue song: drums with a kick on every beat, bass, chords, a lead melody and an
// arpeggio, arranged as intro, build, drop, break, build, drop and outro, mixed to a fixed loudness.
// The notes are scheduled first, then every bus and effect runs a block at a time into the mix, so
// the mix is the only buffer that spans the song.

#include <string>
#include <vector>

#include "tools/content/lib/Catalogue.h"
#include "tools/content/lib/Dsp.h"

namespace content {

constexpr double kSongRmsDb = -16.0;  // loudness every song is normalised to (RMS over both channels)

struct SectionSpan {
    std::string name;  // "intro", "build", "drop", "break" or "outro"
    double start = 0;  // seconds
    double end = 0;    // seconds
};

struct RenderedSong {
    Stereo pcm;                         // 44.1 kHz stereo, sample 0 is the file's first sample
    std::vector<SectionSpan> sections;  // in time order
    int beats = 0;                      // kicks from startTime on, one per beat
};

// ---- Rendering ---------------------------------------------------------------------------------

int SongBeats(const SongSpec& recipe);       // number of beats the song holds (whole phrases)
double SongSeconds(const SongSpec& recipe);  // exact length: startTime + beats × 60 / bmp
std::vector<SectionSpan> SongSections(const SongSpec& recipe);  // the arrangement, without rendering
RenderedSong RenderSong(const SongSpec& recipe);                // the finished, loudness-normalised mix

}  // namespace content
