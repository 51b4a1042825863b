#pragma once
// The base of everything a canvas draws (Image, Text): a colour, a rendered alpha and whether the
// pointer can hit it. The renderer draws a graphic with colour.rgb and alpha = effectiveAlpha().
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    /* LOOK (plain fields) */
    Color color = Color::White();
    float renderedAlpha = 1.0f;  // the renderer's own alpha, separate from color.a (fades)
    bool raycastTarget = true;   // the pointer can hit it (and it blocks what lies behind)

    void SetAlpha(float a) { renderedAlpha = a; }  // rendered alpha
    float GetAlpha() const { return renderedAlpha; }

    /* COMPUTED */
    float effectiveAlpha() const;  // color.a x renderedAlpha x the canvas groups' alphas
    bool visible() const;          // active, enabled and effectiveAlpha() > 0
    RectTransform* rectTransform() const;
    Canvas* canvas() const;    // the nearest canvas above (or on) its object
    bool Raycastable() const;  // raycastTarget, active, enabled, groups block raycasts

    void Awake() override;  // adds a RectTransform when the object has none
};

}  // namespace engine
