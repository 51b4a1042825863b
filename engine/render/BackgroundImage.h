#pragma once
// A full-screen picture drawn behind the 3D scene: a texture scaled to cover the screen, or a vertical
// two-colour gradient. alpha fades it (several backgrounds cross-fade by their alphas); backgrounds
// draw in ascending order.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine {

class BackgroundImage : public Component {
  public:
    /* LOOK (plain fields) */
    std::shared_ptr<Texture> texture;  // null: the gradient
    Color topColor = Color::White();
    Color bottomColor = Color::White();
    Color tint = Color::White();  // multiplies the texture or gradient
    float alpha = 1;              // the rendered alpha (fades)
    int order = 0;

    void SetAlpha(float a) { alpha = a; }
    float GetAlpha() const { return alpha; }

    /* LIFECYCLE */
    void OnEnable() override;
    void OnDisable() override;
    ~BackgroundImage() override;
};

}  // namespace engine
