#pragma once
// Finds the tempo and the first beat of a piece of music. The onset strength of the sound (spectral
// flux) gives the tempo by autocorrelation under a prior that favours moderate tempi; a grid of evenly
// spaced beats is then fitted to the onsets of the whole piece, so its tempo is precise enough to stay
// on the beats to the end; the first beat is the grid's first beat at the music's first clear onset,
// or the earliest of the soft beats heard just before it (a quiet or fading-in start).
// Blocking and thread safe: run it on a worker thread. Never throws: every failure ends as an error.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One tempo the piece could be heard at, as a multiple of the detected one.
struct TempoCandidate {
    double ratio = 1;  // 1, 1/2, 2, 2/3 or 3/2 of the detected tempo
    double bpm = 0;    // beats per minute
    double score = 0;  // evidence for this tempo in the music, 0..1 (1: the strongest of them)
};

struct TempoResult {
    double bpm = 0;                          // detected tempo, beats per minute
    double firstBeatSec = 0;                 // time of the first beat of the music, seconds
    std::vector<TempoCandidate> candidates;  // ratios 1, 1/2, 2, 2/3, 3/2 in that order; empty on error
    std::string error;                       // why there is no tempo; "" on success
    bool cancelled = false;                  // stopped by the cancel flag (error says so too)
    bool ok() const { return error.empty(); }
};

// How a caller follows and stops a detection. Both are used from the detecting thread.
struct TempoHooks {
    std::function<void(double)> progress;     // 0..1, rising; a few hundred times at most
    const std::atomic<bool>* cancel = nullptr;  // set it to stop soon with a cancelled result
};

class TempoDetector {
  public:
    /* DETECTION */
    static TempoResult DetectFile(const std::string& path, const TempoHooks& hooks = {});  // an MP3 file
    static TempoResult DetectPcm(const std::vector<int16_t>& interleaved, int sampleRate, int channels,
                                 const TempoHooks& hooks = {});  // decoded 16-bit PCM

    /* RULES */
    static constexpr double kMinBpm = 50;        // slowest tempo reported
    static constexpr double kMaxBpm = 240;       // fastest tempo reported
    static constexpr double kMinSeconds = 3;     // shorter music has too few beats to tell a tempo
};

}  // namespace engine
