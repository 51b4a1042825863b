#pragma once
// Watches one run from its first tap to its end and sums it up in one JSON object: score, perfect
// landings, longest streak, stars, endless mode, diamonds, frames and seconds, peak memory, the
// game logic's time per frame, and how each accepted landing met the song's beat grid (startTime +
// k x 60 / bmp, counted afresh in each endless repetition).
//
// A run ends at the first of: the fall's game over (results or continue offer shown, 2 s after the
// fall), the end of the given number of endless repetitions, the launch failing, or no run starting
// within 30 s.
//
// Landing timing. The music time read at the landing's frame is off the exact beat by the frame's
// quantisation: under one frame of play, which is speed x 1/60 s of music once the game has sped up
// (landingErrorMaxFrames gives it in frames). The drift is taken without that quantisation: each
// landing's music time is moved to the instant the ball's beat clock scheduled the landing, and the
// drift is that error at a repetition's last landing minus that at its first (each endless
// repetition restarts the song); the largest over the repetitions is reported. The song's own
// figures are given apart (song...). Landings made while the music has not yet (re)started have
// no music time and are left out of these figures.
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class RunSummary {
  public:
    /* INSTALLING (one per process) */
    static void Install(int endlessRepetitions);  // the run ends after that many endless repetitions
    static void Uninstall();

    /* FED BY THE RUNNER */
    static void Observe();  // once per frame, after the game logic and before the audio clock
    static void AddFrameTime(double seconds);  // the frame's working time; kept while the run is live

    /* RESULT */
    static bool finished();
    static bool failed();  // the run never came about (song missing, not loaded, ...)
    static nlohmann::ordered_json ToJson();
    static long PeakMemoryKb();  // the process's peak resident memory

    /* THE BEAT GRID */
    static double GridError(double musicTime, double startTime, double beat);  // to the nearest beat

  private:
    struct Landing {
        double error = 0;      // music time at the landing's frame minus the nearest beat (s)
        double scheduled = 0;  // the same at the instant the beat clock scheduled the landing (s)
        double speed = 1;      // the game's speed factor, which the music follows
        bool heard = true;     // the music was playing (it waits a moment when a song starts very early)
        bool perfect = false;
        int repetition = 0;  // 0: the song itself, n: the n-th endless repetition
    };
    struct Timing {
        double maxError = 0, meanError = 0, maxFrames = 0, drift = 0;  // seconds; frames of play
    };
    static Timing TimingOf(int repetition);  // the landings of one repetition (0: the song), or all (-1)
    static void Finish(const std::string& result);
    static void Snapshot();

    static inline int endlessLimit_ = 2;
    static inline bool started_ = false, finished_ = false, wasLive_ = false;
    static inline std::string result_, error_, screen_;
    static inline int lastScore_ = 0;
    static inline std::vector<Landing> landings_;
    static inline std::vector<double> frameTimes_;
    static inline double startSeconds_ = 0, fallSeconds_ = -1, stopSeconds_ = -1;
    static inline double openedSeconds_ = -1;  // when the launch opened the game scene
    static inline float fallTileX_ = 0;
    static inline bool haveFallTile_ = false;
    static inline nlohmann::ordered_json snapshot_;  // the run's counters, taken while the scene lives
    static inline std::chrono::steady_clock::time_point wallStart_;
    static inline double wallSeconds_ = 0;
};
