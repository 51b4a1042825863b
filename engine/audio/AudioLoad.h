#pragma once
// An asynchronous clip load, polled from the main thread once per frame. The decode runs on a worker
// thread; the result becomes visible only on the main thread, in Audio::PollLoads (or Wait).
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioLoad {
  public:
    explicit AudioLoad(std::string path) : path_(std::move(path)) {}

    /* POLLING (main thread) */
    bool isDone() const { return done_; }                      // finished, with a clip or an error
    const std::string& error() const { return error_; }        // empty on success
    std::shared_ptr<AudioClip> clip() const { return clip_; }  // null until done, or on error
    const std::string& path() const { return path_; }
    void Wait();  // blocks until done (tests, tools)

    /* COMPLETION (the loader, main thread) */
    void Complete(std::shared_ptr<AudioClip> clip, std::string error);

  private:
    std::string path_;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<AudioClip> clip_;
};

}  // namespace engine
