#pragma once
// Finds the tempo and first beat of one or more MP3 files on a worker thread, so an import never holds
// up a frame: each file is decoded once and handed to the tempo detector. The main thread polls
// progress() and done(); results() is complete once done() is true. A file that does not decode
// cleanly (not an MP3, cut short, empty), holds no beat or too few beats for a run gets an error in
// place of a tempo, so it is never imported. Destroying the job cancels it and waits for the detector to stop.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class TempoJob {
  public:
    struct Result {
        std::string path;
        float bpm = 0;         // beats per minute, within Item::kTempos when error is empty
        float startTime = 0;   // the first beat, seconds into the file
        std::string error;     // why the file has no tempo; "" when it has one
        bool tooShort = false;  // it plays, but too few beats for a run (Item::kMinBeats)
    };

    explicit TempoJob(std::vector<std::string> paths);  // starts at once
    ~TempoJob();
    TempoJob(const TempoJob&) = delete;
    TempoJob& operator=(const TempoJob&) = delete;

    /* POLLING (main thread) */
    bool done() const;
    float progress() const;                       // 0..1 over every file
    const std::vector<Result>& results() const;   // one per path, in order; empty until done

    static constexpr double kDecodeShare = 0.4;  // of a file's progress: its decoding, then detection

  private:
    struct State {
        std::vector<std::string> paths;
        std::vector<Result> results;
        std::atomic<float> progress{0};
        std::atomic<bool> cancelled{false}, done{false};
    };
    static void Run(State& state) noexcept;
    static Result Analyse(const std::string& path, State& state, size_t index);  // blocking

    std::shared_ptr<State> state_;
    std::thread thread_;
};
