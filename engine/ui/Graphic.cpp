/*
 * Works out a graphic's alpha, visibility and hit eligibility on demand from its own fields and
 * its canvas groups, and gives it a RectTransform on waking.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Graphic::effectiveAlpha() const {
    return color.a * renderedAlpha * CanvasGroup::AlphaAt(*gameObject());
}

bool Graphic::visible() const { return isActiveAndEnabled() && effectiveAlpha() > 0.0f; }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::Raycastable() const {
    // Alpha plays no part here: a fully transparent graphic can still be hit.
    return raycastTarget && isActiveAndEnabled() && CanvasGroup::BlocksRaycastsAt(*gameObject());
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
