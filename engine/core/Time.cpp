/*
 * Keeps the frame clocks in one shared state, which BeginFrame advances once and the getters read.
 * Because the scaled delta is worked out there, a time scale set during a frame first affects the
 * next one.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct TimeState {
    double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0;
    float scale = 1;
    int64_t frames = 0;
    int targetFps = 60;
};
TimeState& S() {
    static TimeState state;
    return state;
}
}  // namespace

float Time::deltaTime() { return static_cast<float>(S().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDelta); }
double Time::unscaledDeltaTimeExact() { return S().unscaledDelta; }
double Time::time() { return S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
float Time::timeScale() { return S().scale; }
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return S().frames; }
int Time::targetFrameRate() { return S().targetFps; }
void Time::SetTargetFrameRate(int fps) { S().targetFps = fps; }

void Time::BeginFrame(double realDelta) {
    TimeState& s = S();
    // A stall of 2 s counts as 1/3 s on both clocks, and a clock running backwards counts as 0.
    s.unscaledDelta = std::clamp(realDelta, 0.0, kMaximumDeltaTime);
    s.delta = s.unscaledDelta * s.scale;
    s.unscaledTime += s.unscaledDelta;
    s.time += s.delta;
    ++s.frames;
}

void Time::Reset() { S() = TimeState{}; }

}  // namespace engine
