#pragma once
// Writes the whole content folder: catalogue, categories, language table, remote tunables, one MP3
// per song, a preview of each song and the sound effects, plus the copies the app builds in.

#include <string>
#include <vector>

#include "tools/content/lib/Analysis.h"
#include "tools/content/lib/SongSynth.h"

namespace content {

constexpr double kPreviewSeconds = 20.0;

struct BuildOptions {
    std::string outDir;    // created when missing; existing files of the same names are replaced
    std::string baseUrl;   // address the folder is served from; empty leaves the addresses out
    int songLimit = -1;    // build only the first songs of the catalogue (tests); -1: all
    int threads = 0;       // 0: one per core, at most 8
    bool analyse = false;  // fill the per-section statistics
};

struct SongReport {
    std::string path;
    double seconds = 0;  // length of the rendered song
    double rmsDb = 0;    // loudness of the whole song
    std::vector<SectionSpan> sections;
    std::vector<AudioStats> sectionStats;  // one per section when analysing
};

// ---- Building ----------------------------------------------------------------------------------

std::vector<SongSpec> SelectedSongs(int songLimit);                 // the catalogue, cut to the limit
std::vector<SongReport> BuildContent(const BuildOptions& options);  // throws std::runtime_error

}  // namespace content
