#pragma once
// Frame time: scaled and unscaled, the time scale, the frame count and the target frame rate.
// The frame loop advances it once per frame from its clock (real in a window, fixed steps headless).
#include <cstdint>

namespace engine {

class Time {
  public:
    /* READ BY GAME CODE */
    static float deltaTime();                // scaled seconds of this frame (0 at time scale 0)
    static float unscaledDeltaTime();        // real seconds of this frame
    static double unscaledDeltaTimeExact();  // the same in double precision (audio clocks)
    static double time();                    // scaled seconds since start
    static double unscaledTime();            // real seconds since start
    static float timeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static int64_t frameCount();            // frames begun since start
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // <= 0 means unlimited

    /* DRIVEN BY THE FRAME LOOP */
    static void BeginFrame(double realDelta);               // advances every clock by one frame
    static void Reset();                                    // back to the start (tests)
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // longer real frames are clipped
};

}  // namespace engine
