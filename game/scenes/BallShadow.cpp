#include "game/scenes/BallShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GAMETAG.h"
#include "game/scenes/BallModels.h"

namespace {

constexpr float kAboveTop = 0.012f;  // just above the tile's top face, under its centre mark
constexpr int kMaxSkips = 4;        // diamonds and centre marks between the ball and the tile

float Rise01(float rise, float riseHeight) { return std::clamp(rise / std::max(riseHeight, 0.01f), 0.0f, 1.0f); }

}  // namespace

float BallShadow::SizeAt(float rise) const { return restSize + (highSize - restSize) * Rise01(rise, riseHeight); }

float BallShadow::AlphaAt(float rise) const {
    return restAlpha + (highAlpha - restAlpha) * Rise01(rise, riseHeight);
}

void BallShadow::LateUpdate() {
    if (!blob) return;
    Character* ball = Character::b;
    engine::RaycastHit hit;
    bool onTile = false;
    if (ball && ball->gameObject()->activeInHierarchy()) {
        // A ray starting inside a collider passes through it, so the ball's own sphere is skipped;
        // other things on the way (a diamond, a tile's centre mark) are stepped into and passed.
        engine::Vec3 from = ball->transform().position();
        for (int i = 0; i <= kMaxSkips && engine::Physics::Raycast(from, {0, -1, 0}, &hit, 40); ++i) {
            const std::string& tag = hit.collider->gameObject()->tag;
            if (tag == GAMETAG::Block || tag == GAMETAG::BlockClone) {
                onTile = true;
                break;
            }
            from = hit.point + engine::Vec3(0, -0.001f, 0);
        }
    }
    blob->SetEnabled(onTile);
    if (!onTile) return;
    const engine::Vec3 ballAt = ball->transform().position();
    const float rise = ballAt.y - BallModels::kRadius - hit.point.y;
    transform().SetPosition({ballAt.x, hit.point.y + kAboveTop, ballAt.z});
    blob->size = engine::Vec2(SizeAt(rise));
    blob->color.a = AlphaAt(rise);
}
