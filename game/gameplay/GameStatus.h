#pragma once
// The state of the run.
#include <cstdint>

enum class GameStatus : int32_t {
    DIE = 0,    // no run in progress: waiting for the first tap, or the fall sequence has begun
    P_DIE = 1,  // the ball struck an obstacle and bounces back while the fall sequence runs
    LIVE = 2,   // the run is in progress
};
