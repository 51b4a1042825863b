#pragma once
// The shadow ring under a tile that plays when the tile is landed on without its sparkle.
#include "engine/core/Component.h"

class HitShadowAnim : public engine::Component {
  public:
    void ActiveAnim() { ++plays; }  // plays the ring once
    int plays = 0;                  // times it was played (tests)
};
