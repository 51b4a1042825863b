/*
 * Keeps the Transform's local x, y in step with the anchors, pivot and anchored offset. The last
 * place written is remembered, so a difference at the next sync means the Transform was moved
 * directly, and that move becomes the new offset. Reads in screen space first bring the chain of
 * parents up to date from the root down, since a child's place depends on its parent's size.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

RectTransform* ParentRect(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// A canvas nested under another rect fails this test and is laid out like an ordinary rect.
bool IsRootCanvas(const RectTransform& rt) {
    return rt.gameObject()->GetComponent<Canvas>() != nullptr && !ParentRect(*rt.gameObject());
}

}  // namespace

Vec2 RectTransform::ParentSize(const GameObject& object) {
    RectTransform* parent = ParentRect(object);
    // rect() asks for its own parent's size in turn, so the size comes from the fields of the
    // whole chain and needs no sync first.
    return parent ? parent->rect().size() : Vec2(0);
}

Vec2 RectTransform::ParentPivot(const GameObject& object) {
    RectTransform* parent = ParentRect(object);
    return parent ? parent->pivot : Vec2(0.5f);
}

Vec2 RectTransform::AnchorReference() {
    return AnchorReference(ParentSize(*gameObject()), ParentPivot(*gameObject()));
}

Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    Vec2 parentMin = -parentPivot * parentSize;
    // The object's pivot picks the point between the two anchors. With a parent 200 wide, parent
    // pivot 0.5, anchors 0..1 and own pivot 0.25, x is -100 + 200 * 0.25 = -50.
    return parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::SyncWithParent() {
    SyncWithParent(ParentSize(*gameObject()), ParentPivot(*gameObject()));
}

void RectTransform::SyncWithParent(Vec2 parentSize, Vec2 parentPivot) {
    if (IsRootCanvas(*this)) return;  // the canvas places itself on the screen
    SyncInside(parentSize, parentPivot);
}

void RectTransform::SyncInside(Vec2 parentSize, Vec2 parentPivot) {
    const Vec3 local = transform().localPosition();
    Vec2 reference = AnchorReference(parentSize, parentPivot);
    // Before the first write there is nothing to compare with, so a nonzero local place is taken
    // as the starting position.
    bool movedOutside = hasWritten_ ? (local.x != written_.x || local.y != written_.y)
                                    : (!anchoredSet_ && (local.x != 0 || local.y != 0));
    // If the anchors changed as well, the moved place wins and the offset takes up the difference.
    if (movedOutside) anchored_ = Vec2(local.x, local.y) - reference;
    Vec2 want = reference + anchored_;
    // An unchanged place is not written: that would make every world matrix below be worked out again.
    if (want.x != local.x || want.y != local.y) transform().SetLocalPosition({want.x, want.y, local.z});
    written_ = want;
    hasWritten_ = true;
}

void RectTransform::EnsureLayout() {
    if (RectTransform* parent = ParentRect(*gameObject()))
        parent->EnsureLayout();
    else if (Canvas* canvas = GetComponent<Canvas>())
        canvas->ApplyScreen();
    SyncWithParent();
}

Vec2 RectTransform::anchoredPosition() {
    EnsureLayout();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // The reference point depends on the parent's size, so the parent is synced first. This object
    // is not: a direct move of its Transform that no sync has picked up yet is overwritten below.
    if (RectTransform* parent = ParentRect(*gameObject())) parent->EnsureLayout();
    anchored_ = position;
    anchoredSet_ = true;
    hasWritten_ = false;
    Vec2 want = AnchorReference() + anchored_;
    Vec3 local = transform().localPosition();
    transform().SetLocalPosition({want.x, want.y, local.z});
    written_ = want;
    hasWritten_ = true;
}

Vec2 RectTransform::offsetMin() { return anchoredPosition() - sizeDelta * pivot; }

Vec2 RectTransform::offsetMax() { return anchoredPosition() + sizeDelta * (Vec2(1) - pivot); }

void RectTransform::SetOffsetMin(Vec2 offset) {
    // The opposite corner must be read before sizeDelta changes, as it is derived from it. With
    // pivot 0.5 and offsets 10..110, a new minimum of 30 gives size 80 and position 70, so the
    // maximum stays 110.
    Vec2 max = offsetMax();
    sizeDelta = max - offset;
    SetAnchoredPosition(offset + sizeDelta * pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 min = offsetMin();
    sizeDelta = offset - min;
    SetAnchoredPosition(offset - sizeDelta * (Vec2(1) - pivot));
}

void RectTransform::Stretch() {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    sizeDelta = Vec2(0);
    SetAnchoredPosition(Vec2(0));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 parentSize = ParentSize(*gameObject());
    // Takes off what the anchors already span: a width of 200 in a parent 300 wide with anchors
    // 0..1 needs a sizeDelta of -100.
    sizeDelta[axis] = size - parentSize[axis] * (anchorMax[axis] - anchorMin[axis]);
}

Rect RectTransform::rect() {
    Vec2 size = SizeIn(ParentSize(*gameObject()));
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) {
    EnsureLayout();
    Rect r = rect();
    Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::screenRect() {
    Vec3 c[4];
    GetWorldCorners(c);
    Vec2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vec2(c[i]));
        hi = glm::max(hi, Vec2(c[i]));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::canvasRect() {
    Rect r = screenRect();
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    float s = canvas ? canvas->scaleFactor() : 1.0f;
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

Vec2 RectTransform::ScreenToLocal(Vec2 pixels) {
    EnsureLayout();
    return Vec2(transform().InverseTransformPoint({pixels.x, pixels.y, 0}));
}

bool RectTransform::ContainsScreenPoint(Vec2 pixels) {
    Vec2 local = ScreenToLocal(pixels);
    return rect().Contains(local);
}

}  // namespace engine
