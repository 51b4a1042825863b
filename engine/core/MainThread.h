#pragma once
// Hands work from worker threads to the main thread: Post from any thread, drained once per frame by
// the frame loop (before Update), in the order posted.
#include <functional>

namespace engine {

class MainThread {
  public:
    static void Post(std::function<void()> task);  // thread-safe; runs on the main thread next drain
    static void Drain();                           // runs every queued task (main thread only)
};

}  // namespace engine
