#pragma once
// One frame of the engine, in its visible order:
//   advance time -> poll input -> main-thread tasks -> physics -> Start -> Update -> routines ->
//   LateUpdate -> draw and present -> deferred destroys -> scene swaps -> end of frame.
// Subsystems outside the core (input, physics, rendering, audio, storage) hook into their phase.
#include <functional>
#include <string>

namespace engine {

enum class FramePhase { Input, Physics, Draw, EndOfFrame };

class FrameLoop {
  public:
    static void AddHook(FramePhase phase, const std::string& name,
                        std::function<void()> hook);  // replaces same name
    static void RemoveHook(const std::string& name);
    static void Frame(double realDeltaSeconds);  // runs one frame
    static void ClearHooks();
};

}  // namespace engine
