/*
 * Works in the view's local space: the view rect and the content's box are cached there, and the
 * shift needed to close a gap at an edge is worked out from them. A drag places the content
 * relative to the point where it began; after release, each tick moves it by spring, velocity or
 * clamping. The cached bounds go stale when the content moves, so they are refreshed after a move
 * and before they are relied on. The tick also measures the velocity during a drag and reports
 * changes to listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Turns a pull past the edge into a smaller visible one that approaches viewSize however far the
// pull goes. A pull of 100 in a view of 400 gives (1 - 1 / 1.1375) * 400, about 48. The sign
// follows the pull.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (the usual game-engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step went past the target, from either side, so it stops there with no speed left. The
    // division needs dt above 0, which Tick checks before calling.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::view() {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Usable() {
    return isActiveAndEnabled() && content && view() && CanvasGroup::InteractableAt(*gameObject());
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = view();
    if (!v || !content) return;
    viewBounds_ = v->rect();
    Vec3 c[4];
    content->GetWorldCorners(c);
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (auto& corner : c) {
        Vec2 p(v->transform().InverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec2 size = hi - lo;
    // Content smaller than the view behaves as if view-sized, grown around its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float diff = viewBounds_.size()[axis] - size[axis];
        if (diff > 0) {
            // The pivot decides which side the extra room goes to. For a view 400 high and content
            // 300 high with pivot y 1, all 100 go below, so the content stays at the top.
            lo[axis] -= diff * content->pivot[axis];
            hi[axis] += diff * (1 - content->pivot[axis]);
        }
    }
    contentBounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Gives the shift that would close the gap left after moving the content by delta, or 0 if there
// is none. With the view at 0..400 and content at -600..400, a delta y of -50 brings the top to
// 350, so the offset is 50. The bounds are at least view-sized, so only one side of an axis can
// show a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds_.min(), max = contentBounds_.max();
    Vec2 vmin = viewBounds_.min(), vmax = viewBounds_.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > vmin.x)
            offset.x = vmin.x - min.x;
        else if (max.x < vmax.x)
            offset.x = vmax.x - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < vmax.y)
            offset.y = vmax.y - max.y;
        else if (min.y > vmin.y)
            offset.y = vmin.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    if (!content) return;
    Vec2 now = content->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 out(0);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
        if (hidden <= 0) {
            // Nothing is hidden, so there is no range to divide by and the result is just one end
            // or the other.
            out[axis] = viewBounds_.min()[axis] > contentBounds_.min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        // With a view of 400 and content of 1000, 600 are hidden; a content bottom 150 below the
        // view's gives 0.25.
        out[axis] = (viewBounds_.min()[axis] - contentBounds_.min()[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    if (!content) return;
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of normalizedPosition: finds where the content's lower edge must be, then shifts
    // the anchored position by the difference.
    float targetMin = viewBounds_.min()[axis] - value * hidden;
    Vec2 position = content->anchoredPosition();
    float moved = position[axis] + targetMin - contentBounds_.min()[axis];
    if (std::fabs(moved - position[axis]) > 0.01f) {
        position[axis] = moved;
        content->SetAnchoredPosition(position);
        velocity[axis] = 0;
        UpdateBounds();
    }
}

// A press alone stops a glide, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = Vec2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!Usable()) return;
    UpdateBounds();
    // Both starting points are kept so that OnDrag works from the whole movement since the start,
    // and no error builds up over many events.
    pointerStartLocal_ = view()->ScreenToLocal(data.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !Usable()) return;
    UpdateBounds();
    Vec2 local = view()->ScreenToLocal(data.position);
    Vec2 position = contentStart_ + (local - pointerStartLocal_);
    // The bounds were measured at the content's present place, so the delta must be relative to
    // that and not to contentStart_.
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge. In elastic mode the lines below then let it back
    // out by the damped amount.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = Vec2(0);
}

void ScrollRect::LateUpdate() { Tick(Time::unscaledDeltaTime()); }

void ScrollRect::Tick(float dt) {
    if (!content) return;
    UpdateBounds();
    Vec2 offset = CalculateOffset(Vec2(0));
    Vec2 current = content->anchoredPosition();
    if (!dragging_ && dt > 0 && (offset != Vec2(0) || velocity != Vec2(0))) {
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                position[axis] =
                    SmoothDamp(current[axis], current[axis] + offset[axis], speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowing independent of frame rate: with 0.135,
                // two steps of half a second keep about 0.367 each, 0.135 together.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The gap is measured again at the new position, so a fast glide ends at the edge and
            // not beyond it.
            offset = CalculateOffset(position - current);
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    Vec2 now = content->anchoredPosition();
    if (dragging_ && inertia && dt > 0) {
        Vec2 fresh = (now - prevPosition_) / dt;
        // Blends in the newest speed by dt * 10, so a frame of 0.02 s counts for a fifth and one
        // uneven frame hardly changes the release speed.
        velocity = glm::mix(velocity, fresh, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        now != prevPosition_) {
        // The first tick only records the state. A listener that moves the content causes another
        // report at the next tick, because `now` was read before the call.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = now;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrev_ = true;
    }
}

}  // namespace engine
