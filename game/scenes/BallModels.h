#pragma once
// The twelve balls of the game scene (one per ball of the collection, in ball order): a glossy
// sphere in the ball's own colours (the first and last colour of its trail gradient), a soft light
// around it, and what the run needs on it: the "Ball" tag, a trigger sphere, a body without gravity
// until the run starts, Physics2 (disabled until then) and Character. The trail "Torch2" is built
// once per scene beside the ball.
#include <functional>
#include <vector>

#include "engine/core/Gradient.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BallModels {
  public:
    using Builder = std::function<engine::GameObject*(engine::Transform* parent)>;
    static constexpr int kBalls = 12;
    static constexpr float kRadius = 0.27f;  // world radius of the ball

    static engine::GameObject* Build(int ball, engine::Transform* parent);    // ball 0 .. 11
    static std::vector<Builder> Builders();                                   // one builder per ball
    static engine::GameObject* BuildTrail(const engine::Gradient& gradient);  // "Torch2" and its smoke
};
