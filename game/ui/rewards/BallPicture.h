#pragma once
// The picture of a ball in the rewards' screens: a shaded sphere in the ball's own colours (the
// first and last colour of its trail gradient), lit from the upper left. One picture per ball,
// drawn on first use and kept.
#include <memory>

namespace engine {
struct Sprite;
}

class BallPicture {
  public:
    static constexpr int kSize = 128;  // pixels of a side
    static std::shared_ptr<engine::Sprite> Of(int ball);  // white sphere for an unknown ball
};
