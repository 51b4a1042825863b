#pragma once
// The track's layout mode: one tile per hop, or two or three tiles side by side (decoy stretches).
#include <cstdint>

enum class GAME_PLAY : int32_t {
    NORMAL = 0,  // one tile per jump
    GRID2 = 1,   // two tiles side by side per jump
    GRID3 = 2,   // three tiles side by side per jump
};
