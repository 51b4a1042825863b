#pragma once
// A scroll view: drags move its content inside the viewport; released, the content glides on with
// its velocity (slowing by decelerationRate per second) and springs back when pulled past an end
// (elastic). Runs in LateUpdate on unscaled time, so it scrolls while the game is paused.
//
// Content bounds are the content rect as seen from the viewport; content smaller than the viewport
// counts as viewport-sized around its pivot. normalizedPosition: 0 = left / bottom, 1 = right / top.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /* SETTINGS (plain fields) */
    Ref<RectTransform> content;   // the moving child
    Ref<RectTransform> viewport;  // the visible window; null: this object's own rect
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back (smooth damp time)
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UiEvent<Vec2> onValueChanged;     // normalizedPosition, whenever the content moved

    /* STATE */
    Vec2 velocity{0, 0};  // canvas units per second; settable
    void StopMovement() { velocity = Vec2(0); }
    bool dragging() const { return dragging_; }
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
    Vec2 contentAnchoredPosition() { return content ? content->anchoredPosition() : Vec2(0); }
    void SetContentAnchoredPosition(Vec2 position);  // respects the enabled axes

    /* EVENTS AND LIFECYCLE */
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnDisable() override;
    void LateUpdate() override;
    void Tick(float deltaSeconds);  // one LateUpdate step of the given length

  private:
    RectTransform* view();
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetNormalizedAxis(float value, int axis);
    bool Usable();

    Rect viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_{0, 0};
    Vec2 pointerStartLocal_{0, 0};
    Vec2 contentStart_{0, 0};
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine
