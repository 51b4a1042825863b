#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent's
// rect), a pivot (fraction of its own rect), the pivot's offset from the anchors (anchoredPosition)
// and the size beyond the anchors' span (sizeDelta). Add it beside the object's Transform.
//
// Units: canvas units (720 x 1280 reference, see Canvas). The canvas maps them to pixels through
// its Transform, so the world space of every UI object is screen pixels from the bottom-left.
//
// The Transform's local x, y is kept equal to the pivot's place in the parent's rect (the parent's
// pivot at 0, 0): SetAnchoredPosition writes it at once; moving the Transform directly (tweens,
// game code) is picked up at the next layout as a new anchoredPosition. Changing anchors, pivot or
// sizeDelta moves the Transform at the next layout (Canvas::UpdateLayout, or any read below).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
  public:
    /* PLACEMENT (plain fields; read by the renderer through rect() and GetWorldCorners) */
    Vec2 anchorMin{0.5f, 0.5f};      // fraction of the parent rect, bottom-left anchor
    Vec2 anchorMax{0.5f, 0.5f};      // fraction of the parent rect, top-right anchor
    Vec2 pivot{0.5f, 0.5f};          // fraction of its own rect that sits at the position
    Vec2 sizeDelta{100.0f, 100.0f};  // size minus the anchors' span

    Vec2 anchoredPosition();                  // pivot's offset from the anchor reference point
    void SetAnchoredPosition(Vec2 position);  // moves the Transform at once
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
    Vec2 offsetMin();                // bottom-left corner relative to the bottom-left anchor
    Vec2 offsetMax();                // top-right corner relative to the top-right anchor
    void SetOffsetMin(Vec2 offset);  // keeps offsetMax
    void SetOffsetMax(Vec2 offset);  // keeps offsetMin
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch();                                        // anchors 0..1, offsets 0: fills the parent
    void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 = width, 1 = height

    /* COMPUTED */
    Rect rect();  // own rect relative to the pivot, canvas units
    Vec2 size() { return rect().size(); }
    void GetWorldCorners(Vec3 corners[4]);  // bottom-left, top-left, top-right, bottom-right; pixels
    Rect screenRect();                      // bounding box of the world corners, pixels from bottom-left
    Rect canvasRect();                      // screenRect in canvas units from the canvas' bottom-left
    bool ContainsScreenPoint(Vec2 pixels);  // inside the (possibly rotated or scaled) rect
    Vec2 ScreenToLocal(Vec2 pixels);        // a pixel in this rect's local space (pivot at 0, 0)

    /* LAYOUT (the canvas runs it; call to bring one object up to date) */
    void EnsureLayout();    // syncs this object and its ancestors, root first
    void SyncWithParent();  // recomputes the Transform from the fields (one object)
    void SyncWithParent(Vec2 parentSize, Vec2 parentPivot);  // the same, the parent's rect given
    void SyncInside(Vec2 parentSize, Vec2 parentPivot);      // the same, its parent known to be a rect
    Vec2 SizeIn(Vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }
    static Vec2 ParentSize(const GameObject& object);  // its parent's rect size, 0 without one
    static Vec2 ParentPivot(const GameObject& object);

  private:
    Vec2 AnchorReference();  // the anchor reference point in the parent's space
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 anchored_{0.0f, 0.0f};
    Vec2 written_{0.0f, 0.0f};  // the local x, y last written to the Transform
    bool hasWritten_ = false;
    bool anchoredSet_ = false;
};

}  // namespace engine
