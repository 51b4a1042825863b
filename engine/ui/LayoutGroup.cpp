/*
 * Lays out the active children in two steps: their sizes are summed into an extent, then a cursor
 * walks along the list and places each one. The group's own rect is read in between, after any
 * resizing, so placement uses the new size.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    bool vertical = direction == Direction::Vertical;
    std::vector<RectTransform*> items;
    for (Transform* child : transform().children()) {
        GameObject* o = child->gameObject();
        if (!o->activeSelf()) continue;
        if (auto* rt = o->GetComponent<RectTransform>()) items.push_back(rt);
    }
    float extent = vertical ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    for (size_t i = 0; i < items.size(); ++i) {
        Vec2 s = items[i]->sizeDelta;
        // Spacing goes only between items: three heights of 50 with spacing 10 and padding 5 + 5
        // give 150 + 20 + 10 = 180.
        extent += (vertical ? s.y : s.x) + (i > 0 ? spacing : 0);
    }
    if (fitContent) self->sizeDelta[vertical ? 1 : 0] = extent;

    Rect r = self->rect();
    float cursor = vertical ? r.y + r.height - paddingTop : r.x + paddingLeft;
    for (RectTransform* rt : items) {
        // Items are anchored at a point so their sizeDelta is their size.
        Vec2 size = rt->sizeDelta;
        Vec2 anchor = vertical ? Vec2(childAlignment, 1) : Vec2(0, childAlignment);
        rt->anchorMin = rt->anchorMax = anchor;
        Vec2 reference = -self->pivot * r.size() + r.size() * anchor;  // anchor point in own space
        Vec2 centre;
        if (vertical) {
            float across =
                r.x + paddingLeft + (r.width - paddingLeft - paddingRight - size.x) * childAlignment;
            // This is the place of the item's pivot. The cursor is its top edge, so a 40 high item
            // with pivot 0.5 sits 20 below it.
            centre = {across + size.x * rt->pivot.x, cursor - size.y * (1 - rt->pivot.y)};
            cursor -= size.y + spacing;
        } else {
            float across =
                r.y + paddingBottom + (r.height - paddingBottom - paddingTop - size.y) * childAlignment;
            centre = {cursor + size.x * rt->pivot.x, across + size.y * rt->pivot.y};
            cursor += size.x + spacing;
        }
        rt->SetAnchoredPosition(centre - reference);
    }
}

}  // namespace engine
