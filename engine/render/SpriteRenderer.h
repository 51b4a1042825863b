#pragma once
// A sprite (or a plain coloured rectangle) drawn as a quad in the 3D scene, in its object's local XY
// plane facing -z, blended, unlit. Its size in world units is the sprite's pixels / pixelsPerUnit
// unless size is set.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    /* LOOK (plain fields) */
    std::shared_ptr<Sprite> sprite;  // null: a plain rectangle of size (or 1 x 1)
    Color color = Color::White();
    Vec2 size{0, 0};  // world units; 0: from the sprite
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false, flipY = false;
    bool billboard = false;  // turn to face the camera
    int sortingOrder = 0;    // higher is drawn later among equally far sprites

    Vec2 worldSize() const;

    /* LIFECYCLE */
    void OnEnable() override;
    void OnDisable() override;
    ~SpriteRenderer() override;
};

}  // namespace engine
