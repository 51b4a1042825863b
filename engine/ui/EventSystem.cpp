/*
 * Runs one pointer gesture at a time. Update turns mouse input into PointerDown, PointerMove and
 * PointerUp: a press hit-tests the canvases and walks up from the hit to pick a press owner and a
 * drag owner, moves reach the drag owner once past the threshold, and the release decides on the
 * click. The gesture's objects live in G(), shared by all instances, while data_ and held_ belong
 * to one; Refresh must copy the former into data_ before handlers see it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}

// Objects kept across frames of one gesture; raw pointers in PointerEventData are refreshed from them.
struct Gesture {
    Ref<GameObject> press, drag, enter;
};

Gesture& G() {
    static Gesture gesture;
    return gesture;
}

void Refresh(PointerEventData& data) {
    data.pointerPress = G().press.get();
    data.pointerDrag = G().drag.get();
    data.pointerEnter = G().enter.get();
}

// To every active and enabled handler on the object, in component order.
template <typename H, typename Call>
void Send(GameObject* target, Call call) {
    if (!target) return;
    // Collected first as Refs: a handler may add or destroy components, which would upset a loop
    // over components(), and one that is gone by its turn is skipped.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.get()) call(*dynamic_cast<H*>(c));
}

}  // namespace

EventSystem* EventSystem::current() { return Current().get(); }

EventSystem* EventSystem::Ensure() {
    if (EventSystem* live = Current().get(); live && !live->destroying() && !live->gameObject()->destroying())
        return live;
    GameObject* object = GameObject::Create("EventSystem");
    DontDestroyOnLoad(object);
    auto* system = object->AddComponent<EventSystem>();
    // Needed although Awake registers too: Awake leaves an occupied slot alone, and a dying system
    // may still hold it.
    Current() = system;
    return system;
}

void EventSystem::Awake() {
    if (!Current()) Current() = this;
}

void EventSystem::OnDestroy() {
    // Clears only its own registration, so an old system destroyed after Ensure made a new one
    // does not remove the replacement.
    if (Current().get() == this) Current() = nullptr;
}

void EventSystem::OnDisable() { Cancel(); }

void EventSystem::OnApplicationPause(bool paused) {
    if (paused) Cancel();
}

/* HIT-TESTING */

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 pixels) {
    std::vector<Graphic*> hits;
    std::vector<Canvas*> canvases = Canvas::AllSorted();
    for (Canvas* c : canvases) c->UpdateLayout();
    for (Canvas* c : canvases) {
        std::vector<Graphic*> graphics;
        c->CollectGraphics(graphics);
        for (Graphic* g : graphics) {
            if (!g->Raycastable()) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt || !rt->ContainsScreenPoint(pixels)) continue;
            if (!RectMask::PointVisible(*g->gameObject(), pixels)) continue;
            hits.push_back(g);
        }
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::Raycast(Vec2 pixels) {
    auto hits = RaycastAll(pixels);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

/* POINTER */

void EventSystem::PointerDown(Vec2 pixels) {
    // A press while still held first finishes the old gesture at its last position, possibly with
    // a click, before data_ is reset.
    if (held_) PointerUp(data_.position);
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = pixels;
    data_.eligibleForClick = true;
    data_.clickTime = Time::unscaledTime();
    held_ = true;
    lastClickHandled_ = false;

    GameObject* hit = Raycast(pixels);
    G().enter = hit;
    GameObject* pressOwner = nullptr;
    if (FindHandler<IPointerDownHandler>(hit, &pressOwner)) {
        G().press = pressOwner;
        Refresh(data_);
        Send<IPointerDownHandler>(pressOwner, [&](auto& h) { h.OnPointerDown(data_); });
    } else {
        // Without a press handler, the click handler's object owns the press, or null if there is
        // none. PointerUp compares this owner with the click owner, so a press handler on a child
        // and a click handler on its parent give no click.
        FindHandler<IPointerClickHandler>(hit, &pressOwner);
        G().press = pressOwner;
    }
    GameObject* dragOwner = nullptr;
    FindHandler<IDragHandler>(hit, &dragOwner);
    G().drag = dragOwner;
    Refresh(data_);
    if (dragOwner)
        Send<IInitializePotentialDragHandler>(dragOwner,
                                              [&](auto& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::PointerMove(Vec2 pixels) {
    if (!held_) {
        data_.position = pixels;
        return;
    }
    data_.delta = pixels - data_.position;
    data_.position = pixels;
    Refresh(data_);
    GameObject* drag = data_.pointerDrag;
    if (!drag) return;
    if (!data_.dragging) {
        float threshold = dragThreshold * Screen::dpiScale();
        // Measured from the press point, not the last move: with dragThreshold 10 and a dpiScale
        // of 2, 19 pixels away is still a press and 20 starts the drag.
        if (glm::length(pixels - data_.pressPosition) < threshold) return;
        data_.dragging = true;
        Send<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data_); });
        // A drag taken by something other than the pressed object cancels the press.
        if (GameObject* press = G().press.get(); press && press != drag) {
            // The release goes out now, and clearing press below keeps PointerUp from sending it
            // again. An object that owns both press and drag skips this and can still be clicked
            // after dragging.
            Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            G().press = nullptr;
            Refresh(data_);
        }
    }
    if (data_.delta != Vec2(0)) Send<IDragHandler>(drag, [&](auto& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 pixels) {
    if (!held_) return;
    // A release at a new position counts as a last move, so it can still cross the threshold and
    // start a drag.
    if (pixels != data_.position) PointerMove(pixels);
    // Cleared before the handlers below run, so one that disables this component finds Cancel
    // doing nothing and no second release is sent.
    held_ = false;
    Refresh(data_);
    GameObject* press = data_.pointerPress;
    if (press) Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data_); });

    GameObject* hit = Raycast(pixels);
    G().enter = hit;
    GameObject* clickOwner = nullptr;
    FindHandler<IPointerClickHandler>(hit, &clickOwner);
    Refresh(data_);
    if (clickOwner && clickOwner == press && data_.eligibleForClick) {
        Send<IPointerClickHandler>(clickOwner, [&](auto& h) { h.OnPointerClick(data_); });
        lastClickHandled_ = true;
    }
    // dragging stays set through the click, so a click handler can tell that a drag came first.
    if (data_.dragging)
        if (GameObject* drag = G().drag.get())
            Send<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.eligibleForClick = false;
    G().press = G().drag = nullptr;
    Refresh(data_);
}

bool EventSystem::Click(Vec2 pixels) {
    if (held_) Cancel();
    PointerDown(pixels);
    PointerUp(pixels);
    return lastClickHandled_;
}

void EventSystem::Cancel() {
    if (!held_) return;
    Refresh(data_);
    if (data_.pointerPress)
        Send<IPointerUpHandler>(data_.pointerPress, [&](auto& h) { h.OnPointerUp(data_); });
    if (data_.dragging && data_.pointerDrag)
        Send<IEndDragHandler>(data_.pointerDrag, [&](auto& h) { h.OnEndDrag(data_); });
    held_ = false;
    data_.dragging = false;
    G().press = G().drag = nullptr;
    Refresh(data_);
}

void EventSystem::Update() {
    if (!readInput) return;
    Vec2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0))
        PointerDown(p);
    else if (held_ && Input::GetMouseButton(0))
        PointerMove(p);
    // Not an else of the press above: a press and release within one frame run both, in that
    // order.
    if (Input::GetMouseButtonUp(0))
        PointerUp(p);
    else if (!held_)
        data_.position = p;
}

}  // namespace engine
