#pragma once
// The clip cache and its decode workers. A path is decoded at most once: a second load of a path that
// is loading or loaded gets the same AudioLoad. Decoding runs on worker threads; results are handed
// to the main thread and completed in Poll, once per frame. A failed load leaves the cache, so the
// file can be tried again once it exists (say, after a download).
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Mp3Decoder.h"

namespace engine {

class AudioLoad;

class AudioLoader {
  public:
    static AudioLoader& Instance();  // the process-wide loader
    ~AudioLoader();

    /* LOADING (main thread) */
    std::shared_ptr<AudioLoad> Load(const std::string& path);  // shared per path; starts a decode if new
    int Poll();                                                // completes finished loads; returns how many
    void WaitAndPoll();                                        // blocks until a decode finishes, then Poll
    int pendingCount() const;                                  // loads not yet completed
    void Forget(const std::string& path);                      // drops a path from the cache

    static constexpr int kWorkers = 2;

  private:
    AudioLoader();
    void WorkerLoop();
    static Mp3DecodeResult Decode(const std::string& path) noexcept;  // what went wrong becomes its error
    static std::string Key(const std::string& path);

    struct Finished {
        std::shared_ptr<AudioLoad> load;
        Mp3DecodeResult result;
    };

    std::map<std::string, std::shared_ptr<AudioLoad>> cache_;  // main thread only
    mutable std::mutex mutex_;
    std::condition_variable workCv_, doneCv_;
    std::deque<std::shared_ptr<AudioLoad>> jobs_;
    std::vector<Finished> finished_;
    int inFlight_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
